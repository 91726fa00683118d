/*
 * Drives two battle controls against their booted managers: the button that uses a skill and the
 * offer to upgrade a tower for a rewarded ad. The first test writes a skill's cooldown and reads
 * the button after a frame. The second raises the manager's show and hide events, presses the
 * offer, and follows the request through the ads controller to the used chance.
 */
#include "support/ScreensFixture.h"

#include "battle/rewarded/InGameRewardedAdManager.h"
#include "battle/skills/SkillManager.h"
#include "battle/ui/UpgradeTowerRewardedButton.h"
#include "battle/ui/UseSkillElement.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace varnok;

namespace {

class BattleControlsTest : public testsupport::ScreensFixture {
protected:
    // Boot has to come before Instance is asked for the manager; if the assertion fails here, the
    // test body does not run.
    void SetUp() override {
        ScreensFixture::SetUp();
        Boot({"SkillManager", "InGameRewardedAdManager"});
        skills = SkillManager::Instance();
        ASSERT_NE(skills, nullptr);
    }
    SkillManager* skills = nullptr;
    const SkillId lightning{"RainLightningStrikesOnArea"};
};

TEST_F(BattleControlsTest, ASkillButtonFillsAsItLoadsAndIsPressableFromNinetyNinePercent) {
    UseSkillElement* button = UseSkillElement::Build(ui->gameObject(), "Skill");
    std::vector<std::string> used;
    button->Activate(lightning, [&](const SkillId& id) { used.push_back(id.ToString()); });
    SkillManager::SkillCooldown& cooldown = skills->GetCooldown(lightning);
    // The fill amount is the share still to wait, so it falls from 1 to 0 as the skill loads. At
    // 0.011 the skill is 98.9 percent ready and still locked, at 0.009 it is 99.1 percent ready
    // and open.
    const struct {
        float remainingShare;
        bool pressable;
    } cases[] = {{1.0f, false}, {0.5f, false}, {0.011f, false}, {0.009f, true}, {0.0f, true}};
    for (const auto& c : cases) {
        cooldown.RemainingTimeToUse = cooldown.CooldownInSeconds * c.remainingShare;
        Frames(1);
        EXPECT_NEAR(button->_fillImage->FillAmount(), c.remainingShare, 1e-4f) << c.remainingShare;
        EXPECT_EQ(button->_selfButton->Interactable(), c.pressable) << c.remainingShare;
    }
    // Activated twice, it still answers a press once; deactivated, not at all.
    button->Activate(lightning, [&](const SkillId&) { used.push_back("second"); });
    // The last case left no cooldown, so the press counts. Only the first callback answers: the
    // second Activate neither replaces it nor adds to it.
    button->_selfButton->Press();
    EXPECT_EQ(used, std::vector<std::string>{"RainLightningStrikesOnArea"});
    button->DeActivate();
    button->_selfButton->Press();
    EXPECT_EQ(used.size(), 1u);
}

TEST_F(BattleControlsTest, TheTowerUpgradeOfferStandsFromItsRequestToItsRewardOrItsHiding) {
    InGameRewardedAdManager* chances = InGameRewardedAdManager::Instance();
    ASSERT_NE(chances, nullptr);
    UpgradeTowerRewardedButton* offer = UpgradeTowerRewardedButton::Build(ui->gameObject());
    offer->OnPanelOpening();
    EXPECT_FALSE(offer->Offered());
    chances->ShowTowerUpgradePopupRequested.Raise(nullptr);
    EXPECT_TRUE(offer->Offered());
    chances->HideTowerUpgradePopupRequested.Raise();
    EXPECT_FALSE(offer->Offered());

    chances->ShowTowerUpgradePopupRequested.Raise(nullptr);
    std::string reason;
    // Subscribed before the press so the request is caught; declared after reason, the link is
    // destroyed first and cannot write to a dead string.
    engine::ScopedConnection link = ads->RewardedAdController().RewardedAdRequested.Subscribe([&](const std::string& r) { reason = r; });
    const int used = chances->UsedUpgradeTowerChanceCount;
    offer->Press();
    // Gives the ad time to run its course, after which one more chance is used and the offer is
    // gone.
    Frames(150);
    EXPECT_EQ(reason, "InGameTowerUpgrade");
    EXPECT_EQ(chances->UsedUpgradeTowerChanceCount, used + 1);
    EXPECT_FALSE(offer->Offered());

    // Closed with the panel, it no longer hears the requests.
    offer->OnPanelClosing();
    chances->ShowTowerUpgradePopupRequested.Raise(nullptr);
    EXPECT_FALSE(offer->Offered());
}

} // namespace
