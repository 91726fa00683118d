#pragma once

#include "progression/ui/mainmenu/MainMenuTabButton.h"

namespace varnok {

// A tab button with a badge that is shown, checked every frame, while its tab has something
// for the player. The hint kind pulses (scale 1.2 and back over 1 s) from the moment the button
// shows; a notification badge bobs by itself.
class MainMenuBadgeTabButton : public MainMenuTabButton {
public:
    engine::Ref<engine::Object> _badge;
    void Update() override;

protected:
    virtual bool BadgeShown() const = 0;
    virtual bool PulsesBadge() const { return true; }
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Tweener> _badgeTween;
};

// Its badge (`_upgradeHint`) says a deck card can be upgraded.
class MainMenuInventoryTabButton : public MainMenuBadgeTabButton {
public:
    std::string TypeName() const override { return "MainMenuInventoryTabButton"; }

protected:
    bool BadgeShown() const override;
};

// Its badge (`_notificationIndicator`) says a free or rewarded shop stock is waiting.
class MainMenuShopTabButton : public MainMenuBadgeTabButton {
public:
    std::string TypeName() const override { return "MainMenuShopTabButton"; }

protected:
    bool BadgeShown() const override;
    bool PulsesBadge() const override { return false; }
};

// Its badge (`_upgradeHint`) says a perk can be bought.
class MainMenuPerkTabButton : public MainMenuBadgeTabButton {
public:
    std::string TypeName() const override { return "MainMenuPerkTabButton"; }

protected:
    bool BadgeShown() const override;
};

} // namespace varnok
