#pragma once

#include "core/ui/TvkPopupBase.h"
#include "data/config/quests/QuestRecords.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "progression/ui/widgets/ItemIndicatorSet.h"

#include <array>
#include <optional>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace varnok {

class WaveRewardElement;

// The rewards for reaching waves, one at a time in the configured order: the previous, the
// current (its contents, and its claim once the wave is reached) and the next.
class WaveRewardsPopup : public TvkPopupBase {
public:
    static constexpr const char* ClaimInfoFormat = "Clear <color=green>{0}</color> - <color=yellow>Wave {1}</color> to claim";
    static constexpr const char* AllClaimedMessage = "Every wave reward is claimed!";

    std::array<engine::Ref<WaveRewardElement>, 3> _waveRewardElements;
    engine::Ref<engine::ui::Button> _claimButton;
    engine::Ref<engine::ui::Button> _backButton;
    engine::Ref<engine::Object> _rewardItemsParent;
    engine::Ref<engine::ui::Text> _claimInfoText;

    std::string ContextKey() const override { return "WaveRewardsPopup"; }
    std::string TypeName() const override { return "WaveRewardsPopup"; }
    void Initialize() override;
    void DoBeforeOpening() override;
    void RefreshUI();
    void OnClaimButtonClicked();
    const std::optional<WaveReachRewardSpecification>& SelectedWaveReward() const { return _selectedWaveReward; }
    const ItemIndicatorSet& SpawnedItemIndicators() const { return _spawnedItemIndicators; }

    static engine::Object* Build(engine::Object* parent);

private:
    void ShowAllClaimed();

    ItemIndicatorSet _spawnedItemIndicators;
    std::optional<WaveReachRewardSpecification> _selectedWaveReward;
    engine::ConnectionList _buttons;
};

} // namespace varnok
