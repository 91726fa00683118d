#pragma once

#include "engine/Ref.h"
#include "platform/AdOverlayPresenter.h"

namespace engine {
class Object;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace platform {

// The mediation stand-in's ads drawn over the game: a full-screen ad with its network, a
// countdown and a close button, and a banner strip along the bottom edge. Built on first use
// and kept across scene loads.
class DrawnAdOverlayPresenter : public AdOverlayPresenter {
public:
    // Above every screen of the game, below nothing.
    static constexpr int SortingOrder = 1000;

    void FullScreenAdOpened(const FullScreenAdView& ad) override;
    void FullScreenAdUpdated(const FullScreenAdView& ad) override;
    bool ClosePressed(const FullScreenAdView& ad) override;
    void FullScreenAdClosed() override;
    void BannerChanged(const BannerView* banner) override;

    // What the overlay shows now (tests).
    bool FullScreenShown() const;
    bool BannerShown() const;
    std::string CountdownText() const;
    bool CloseButtonShown() const;
    // As the player's tap on the close button.
    void PressClose();

private:
    void Build();
    void Show(const FullScreenAdView& ad);

    engine::Ref<engine::Object> _root;
    engine::Ref<engine::Object> _fullScreen;
    engine::Ref<engine::Object> _banner;
    engine::Ref<engine::ui::Text> _network;
    engine::Ref<engine::ui::Text> _countdown;
    engine::Ref<engine::ui::Text> _rewardNote;
    engine::Ref<engine::ui::Image> _progress;
    engine::Ref<engine::ui::Button> _close;
    engine::Ref<engine::ui::Text> _bannerNetwork;
    bool _closePressed = false;
};

} // namespace platform
