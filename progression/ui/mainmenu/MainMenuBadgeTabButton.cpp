/*
 * Shows or hides a tab button's badge by asking the subclass's condition in each Update, and runs
 * an endless pulse on the badges that want one. The subclasses put the question to their own
 * manager, and a missing manager means no badge.
 */
#include "progression/ui/mainmenu/MainMenuBadgeTabButton.h"

#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "progression/perks/PerkManager.h"
#include "progression/shop/ShopManager.h"
#include "progression/upgrades/UpgradeManager.h"

namespace varnok {

void MainMenuBadgeTabButton::OnEnable() {
    engine::Object* badge = _badge.Get();
    if (!badge || !PulsesBadge()) return;
    engine::Tweens::KillTweensOf(&badge->transform());
    if (_badgeTween) _badgeTween->Kill();
    // A pulse killed half-way leaves the badge at, say, 1.1; without this the next one would swing
    // from there instead of from 1.
    badge->transform().SetLocalScale(glm::vec3(1.0f));
    _badgeTween = engine::Tweens::Scale(badge->transform(), 1.2f, 1.0f);
    // Minus one repeats without end, so the tween has to be killed, on the next enable or in
    // OnDestroy.
    _badgeTween->SetLoops(-1, engine::LoopType::Yoyo);
}

void MainMenuBadgeTabButton::Update() {
    engine::Object* badge = _badge.Get();
    if (!badge) return;
    const bool shown = BadgeShown();
    // Only a change touches the badge, so its motion is never restarted by the check.
    if (badge->ActiveSelf() != shown) badge->SetActive(shown);
}

void MainMenuBadgeTabButton::OnDestroy() {
    if (_badgeTween) _badgeTween->Kill();
    _badgeTween.reset();
    MainMenuTabButton::OnDestroy();
}

bool MainMenuInventoryTabButton::BadgeShown() const {
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    return upgrades && upgrades->AnyUpgradeAvailable();
}

bool MainMenuShopTabButton::BadgeShown() const {
    const ShopManager* shop = ShopManager::Instance();
    return shop && shop->AnyFreeOrRewardedStockAvailable();
}

bool MainMenuPerkTabButton::BadgeShown() const {
    const PerkManager* perks = PerkManager::Instance();
    return perks && perks->IsThereAnyUnlockablePerk();
}

} // namespace varnok
