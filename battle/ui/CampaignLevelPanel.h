/*
 * Declares a battle panel that holds the wave number it shows, a reference to the campaign level
 * it follows and the connections made to that level. The base class reaches it through the
 * protected overrides, while the public references are the widgets it works on. The level
 * behaviour and most widget types are just forward-declared here, so code that calls into them
 * needs their own headers.
 */
#pragma once

#include "battle/ui/BattleLevelPanelBase.h"
#include "data/ids/SkillId.h"

#include <vector>

namespace engine::ui {
class Slider;
class Image;
}

namespace varnok {

class BattleCompletedElement;
class BattleStartedElement;
class RefreshCardsButton;
class UpgradeTowerRewardedButton;
class UseSkillElement;
class VarnokCampaignLevelBehaviour;

// The battle screen of the campaign worlds and the tutorial: the wave counter and its kill
// progress, the boss marker, and a banner when a battle stage starts and when a wave is won.
class CampaignLevelPanel : public BattleLevelPanelBase {
public:
    engine::Ref<engine::ui::Text> _waveText;
    engine::Ref<engine::ui::Image> _waveProgressIndicator;
    engine::Ref<BattleStartedElement> _battleStartedElement;
    engine::Ref<BattleCompletedElement> _battleCompletedElement;
    engine::Ref<engine::Object> _bossWaveIndicatorContainer;
    engine::Ref<engine::Object> _refreshCardsButton;
    std::vector<engine::Ref<UseSkillElement>> _useSkillElements;
    engine::Ref<UpgradeTowerRewardedButton> _upgradeTowerRewardedButton;

    std::string ContextKey() const override { return "CampaignLevelPanel"; }
    void Initialize() override;
    void DoBeforeOpening() override;
    void DoBeforeClosing() override;

    // Can be null, when no level has been set or the level is gone; check the result before use.
    VarnokCampaignLevelBehaviour* CampaignLevel() const { return _campaignLevel.Get(); }
    int WaveNumber() const { return _waveNumber; }
    float WaveProgress() const;

    std::string TypeName() const override { return "CampaignLevelPanel"; }
    static engine::Object* Build(engine::Object* parent);

protected:
    bool PlaysBoostSound() const override { return true; }
    bool SubscribeToLevel(VarnokLevelBehaviour* level) override;
    void UnsubscribeFromLevel() override;
    void CompleteCardSelectionStage() override;
    void OnSkillTargetingEnded() override;
    void CatchUpWithLevel(VarnokLevelBehaviour& level) override;
    void OnStageShown(bool cardStage) override;

private:
    void ActivateSkillButtons();
    void DeActivateSkillButtons();
    void OnSkillButtonClicked(const SkillId& skillId);
    void OnWaveStarted(int waveNumber);
    void OnWaveCompleted(int waveNumber);

    engine::Ref<VarnokCampaignLevelBehaviour> _campaignLevel;
    // Starts at 1, so WaveNumber() gives a usable first wave until another number is set.
    int _waveNumber = 1;
    // Kept as a list so that several subscriptions can be dropped together.
    engine::ConnectionList _levelConnections;
};

} // namespace varnok
