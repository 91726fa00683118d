#pragma once

#include "battle/ui/BattleLevelPanelBase.h"

namespace engine::ui {
class Image;
}

namespace varnok {

class ChallengeStartedElement;
class VarnokDailyChallengeLevelBehaviour;

// The battle screen of the daily challenge: no waves on screen, but the challenge's experience
// bar and level; each level-up brings a new card row while the enemies keep coming.
class DailyChallengeLevelPanel : public BattleLevelPanelBase {
public:
    engine::Ref<engine::ui::Image> _experienceBar;
    engine::Ref<ChallengeStartedElement> _challengeStartedElement;

    std::string ContextKey() const override { return "DailyChallengeLevelPanel"; }
    void Initialize() override;
    void DoAfterOpening() override;

    VarnokDailyChallengeLevelBehaviour* ChallengeLevel() const { return _challengeLevel.Get(); }
    float Experience() const;

    std::string TypeName() const override { return "DailyChallengeLevelPanel"; }
    static engine::Object* Build(engine::Object* parent);

protected:
    bool PlaysBoostSound() const override { return false; }
    bool SubscribeToLevel(VarnokLevelBehaviour* level) override;
    void UnsubscribeFromLevel() override;
    void CompleteCardSelectionStage() override;

private:
    engine::Ref<VarnokDailyChallengeLevelBehaviour> _challengeLevel;
    engine::ConnectionList _levelConnections;
};

} // namespace varnok
