/*
 * Draws a full-screen ad and a banner strip on one canvas that survives scene loads. The widgets
 * are created once, both parts hidden; the event methods then only switch them on or off and
 * rewrite their texts, and Show turns the state of the ad into countdown, progress bar and close
 * button. A tap on the close button hides nothing by itself: it sets a flag that ClosePressed
 * hands over once, and the ad stays up until FullScreenAdClosed is called.
 */
#include "platform/DrawnAdOverlayPresenter.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Widgets.h"

#include <cmath>

namespace platform {

namespace {
using engine::ui::Rgb;
using engine::ui::TextAnchor;
using engine::ui::Widgets;

// The stand-in's one advertised game, in its own colours rather than the game's palette, as a
// network's creative would be.
constexpr unsigned kCreativeTop = 0x2C7BE5;
constexpr unsigned kCreativeBottom = 0x134A9A;
constexpr unsigned kInstall = 0x2FBF71;
constexpr unsigned kBadge = 0xFFC531;
constexpr unsigned kBannerBack = 0xF5F2EA;
// Also the colour of the "Ad" mark's text, on the full-screen ad as well as on the banner.
constexpr unsigned kBannerText = 0x1B2430;
// Sets both the strip's height and how far below the edge its slide begins, so the two stay equal.
constexpr float kBannerHeight = 84.0f;

// Creates a text and places it in one step. The anchor is a fraction of the parent, {0, 0} being
// its lower left corner and {1, 1} its upper right, and the position is an offset from there. The
// returned pointer lets Build keep the texts that change later.
engine::ui::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, float size, const glm::vec4& color,
                        bool bold, const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& box,
                        TextAnchor alignment = TextAnchor::MiddleCenter) {
    engine::ui::Text* t = Widgets::CreateLabel(parent, name, text, size, color, bold, alignment);
    t->rectTransform()->Place(anchor, position, box);
    return t;
}

// The small yellow "Ad" mark every ad carries.
void Badge(engine::Object* parent, const glm::vec2& anchor, const glm::vec2& position) {
    engine::ui::Image* badge = Widgets::CreatePanel(parent, "AdBadge", Rgb(kBadge), 8.0f);
    badge->rectTransform()->Place(anchor, position, {52.0f, 30.0f});
    Widgets::CreateLabel(badge->gameObject(), "Label", "Ad", 20.0f, Rgb(kBannerText), true);
}
} // namespace

void DrawnAdOverlayPresenter::Build() {
    // Makes Build harmless to repeat, so the event methods can call it first without knowing
    // whether another one already has.
    if (_root) return;
    engine::ui::Canvas* canvas = Widgets::CreateCanvas("AdOverlay", nullptr, SortingOrder);
    engine::Object* root = canvas->gameObject();
    engine::Object::DontDestroyOnLoad(root);
    _root.Reset(root);

    // The banner strip along the bottom edge, under any full-screen ad.
    engine::ui::Image* banner = Widgets::CreatePanel(root, "Banner", Rgb(kBannerBack), 0.0f, true);
    // Anchored to both lower corners, the strip takes its width from the parent: a size delta of 0
    // across means exactly as wide. The pivot on the bottom edge makes y = 0 rest on that edge,
    // which the slide in BannerChanged relies on.
    banner->rectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    banner->rectTransform()->SetPivot({0.5f, 0.0f});
    banner->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
    banner->rectTransform()->SetSizeDelta({0.0f, kBannerHeight});
    engine::Object* b = banner->gameObject();
    _banner.Reset(b);
    Badge(b, {0.0f, 0.5f}, {24.0f, 0.0f});
    engine::ui::Image* icon = Widgets::CreatePanel(b, "Icon", Rgb(kCreativeTop), 14.0f);
    icon->rectTransform()->Place({0.0f, 0.5f}, {100.0f, 0.0f}, {64.0f, 64.0f});
    engine::ui::Image* iconGem = Widgets::CreatePanel(icon->gameObject(), "Gem", Rgb(0x61E3F2), 10.0f);
    iconGem->rectTransform()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {32.0f, 32.0f});
    Label(b, "Title", "Crystal Harbor", 22.0f, Rgb(kBannerText), true, {0.0f, 0.5f}, {188.0f, 12.0f}, {200.0f, 30.0f},
          TextAnchor::MiddleLeft);
    // Left empty here; BannerChanged fills in the network's name.
    _bannerNetwork.Reset(Label(b, "Network", "", 16.0f, Rgb(0x6B7585), false, {0.0f, 0.5f}, {188.0f, -16.0f}, {200.0f, 24.0f},
                               TextAnchor::MiddleLeft));
    engine::ui::Image* get = Widgets::CreatePanel(b, "Get", Rgb(kInstall), 24.0f);
    get->rectTransform()->Place({1.0f, 0.5f}, {-24.0f, 0.0f}, {112.0f, 52.0f});
    Widgets::CreateLabel(get->gameObject(), "Label", "GET", 24.0f, Rgb(0xFFFFFF), true);
    b->SetActive(false);
    // Full-screen ad: it takes every touch while it is up.
    engine::ui::Image* screen = Widgets::CreateBlocker(root, "FullScreenAd", Rgb(0x0A0F1C));
    _fullScreen.Reset(screen->gameObject());
    engine::Object* fs = screen->gameObject();
    Badge(fs, {0.0f, 1.0f}, {24.0f, -24.0f});
    _network.Reset(Label(fs, "Network", "", 20.0f, Rgb(0x9AA6B8), false, {0.5f, 1.0f}, {0.0f, -30.0f}, {300.0f, 30.0f}));

    engine::ui::Image* creative = Widgets::CreatePanel(fs, "Creative", Rgb(kCreativeBottom), 32.0f, true);
    creative->rectTransform()->Place({0.5f, 0.5f}, {0.0f, 40.0f}, {460.0f, 600.0f});
    engine::Object* cr = creative->gameObject();
    engine::ui::Image* sky = Widgets::CreatePanel(cr, "Sky", Rgb(kCreativeTop), 32.0f);
    sky->rectTransform()->Stretch(0.0f, 260.0f, 0.0f, 0.0f);
    engine::ui::Image* sun = Widgets::CreatePanel(cr, "Sun", Rgb(0xFFD45C), 45.0f);
    sun->rectTransform()->Place({0.0f, 1.0f}, {60.0f, -50.0f}, {90.0f, 90.0f});
    engine::ui::Image* gem = Widgets::CreatePanel(cr, "Gem", Rgb(0x61E3F2), 28.0f, true);
    gem->rectTransform()->Place({0.5f, 1.0f}, {0.0f, -120.0f}, {124.0f, 124.0f});
    engine::ui::Image* shine = Widgets::CreatePanel(gem->gameObject(), "Shine", Rgb(0xE6FCFF), 14.0f);
    shine->rectTransform()->Place({0.0f, 1.0f}, {18.0f, -18.0f}, {36.0f, 36.0f});
    Label(cr, "Title", "CRYSTAL HARBOR", 44.0f, Rgb(0xFFFFFF), true, {0.5f, 0.0f}, {0.0f, 220.0f}, {420.0f, 60.0f})
        ->SetShadow(true);
    Label(cr, "Tagline", "Match gems. Build a harbour town.", 24.0f, Rgb(0xDCE8FF), false, {0.5f, 0.0f}, {0.0f, 168.0f},
          {420.0f, 36.0f});
    Label(cr, "Rating", "\u2605\u2605\u2605\u2605\u2605  4.8", 24.0f, Rgb(kBadge), true, {0.5f, 0.0f}, {0.0f, 128.0f},
          {300.0f, 34.0f});
    engine::ui::Image* install = Widgets::CreatePanel(cr, "Install", Rgb(kInstall), 36.0f, true);
    install->rectTransform()->Place({0.5f, 0.0f}, {0.0f, 60.0f}, {260.0f, 72.0f});
    Widgets::CreateLabel(install->gameObject(), "Label", "INSTALL", 30.0f, Rgb(0xFFFFFF), true);

    engine::ui::Image* track = Widgets::CreatePanel(fs, "ProgressTrack", Rgb(0x243047), 7.0f);
    track->rectTransform()->Place({0.5f, 0.5f}, {0.0f, -290.0f}, {460.0f, 14.0f});
    engine::ui::Image* fill = Widgets::CreatePanel(track->gameObject(), "Fill", Rgb(kBadge), 7.0f);
    fill->rectTransform()->Stretch();
    // The fill covers the whole track, and Show reveals a share of it through the fill amount
    // instead of resizing it.
    fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    _progress.Reset(fill);
    _rewardNote.Reset(Label(fs, "RewardNote", "", 24.0f, Rgb(0xE8ECF4), true, {0.5f, 0.5f}, {0.0f, -330.0f}, {480.0f, 40.0f}));

    // This position is only a start value: Show sets it anew for either kind of ad.
    _countdown.Reset(Label(fs, "Countdown", "", 26.0f, Rgb(0xFFFFFF), true, {1.0f, 1.0f}, {-60.0f, -52.0f}, {200.0f, 56.0f},
                           TextAnchor::MiddleRight));
    engine::ui::Button* close = Widgets::CreateIconButton(fs, "Close", "\u2715", 64.0f);
    close->GetComponent<engine::ui::RectTransform>()->Place({1.0f, 1.0f}, {-24.0f, -24.0f}, {64.0f, 64.0f});
    if (auto* bg = dynamic_cast<engine::ui::Image*>(close->TargetGraphic())) bg->SetColor(Rgb(0x3A4458));
    // Only records the tap. Hiding the ad here would take it away before the caller had learned of
    // the tap through ClosePressed.
    close->Clicked.Subscribe([this] { _closePressed = true; });
    _close.Reset(close);
    fs->SetActive(false);

}

void DrawnAdOverlayPresenter::FullScreenAdOpened(const FullScreenAdView& ad) {
    Build();
    // A tap left over from an earlier ad must not close this one.
    _closePressed = false;
    _network->SetText("Served by " + ad.network);
    _fullScreen->SetActive(true);
    // Fills in the countdown and buttons at once, so the ad doesn't appear with the texts of the
    // one before.
    Show(ad);
}

void DrawnAdOverlayPresenter::FullScreenAdUpdated(const FullScreenAdView& ad) {
    // Creates the widgets Show needs even if no ad was opened before, but leaves the full-screen
    // part hidden; only FullScreenAdOpened switches it on.
    Build();
    Show(ad);
}

void DrawnAdOverlayPresenter::Show(const FullScreenAdView& ad) {
    const bool rewarded = ad.kind == FullScreenAdView::Kind::Rewarded;
    // Whole seconds still to go; frame times are float sums, so a hair over a second is not one more.
    const int secondsLeft = static_cast<int>(std::ceil(ad.SecondsLeft() - 0.001f));
    _close->gameObject()->SetActive(ad.CloseAvailable());
    // The parent of the fill is its track, so this hides or shows the whole bar, not just its
    // coloured part.
    _progress->gameObject()->Parent()->SetActive(rewarded);
    _rewardNote->gameObject()->SetActive(rewarded);
    if (rewarded) {
        // With 12 of 30 seconds elapsed the bar is 0.4 full. A duration of zero shows a full bar
        // and avoids the division.
        _progress->SetFillAmount(ad.durationSeconds > 0.0f ? ad.elapsedSeconds / ad.durationSeconds : 1.0f);
        _rewardNote->SetText(ad.RewardEarned() ? "Reward earned! Close to collect it." : "Watch to the end to earn your reward");
        _countdown->SetText(ad.RewardEarned() ? "" : "Reward in " + std::to_string(secondsLeft) + " s");
        // Sits 80 units further from the right edge than in the other branch, which is more than
        // the 64-unit width of the close button in that corner.
        _countdown->rectTransform()->SetAnchoredPosition({-104.0f, -52.0f});
    } else {
        _countdown->SetText(ad.CountdownOver() ? "" : "Close in " + std::to_string(secondsLeft));
        _countdown->rectTransform()->SetAnchoredPosition({-24.0f, -52.0f});
    }
}

// Reading clears the flag, so one tap is reported once. The ad passed in is not looked at: the
// flag belongs to whichever ad is up.
bool DrawnAdOverlayPresenter::ClosePressed(const FullScreenAdView&) {
    const bool pressed = _closePressed;
    _closePressed = false;
    return pressed;
}

void DrawnAdOverlayPresenter::PressClose() {
    // The button's own active state isn't enough, since it can stay on while the full-screen ad
    // around it is hidden. Pressing the button itself keeps this on the same path as a real tap.
    if (_close && _close->gameObject()->ActiveInHierarchy()) _close->Press();
}

void DrawnAdOverlayPresenter::FullScreenAdClosed() {
    // Nothing may have been built yet, in which case there is nothing to hide.
    if (_fullScreen) _fullScreen->SetActive(false);
    _closePressed = false;
}

void DrawnAdOverlayPresenter::BannerChanged(const BannerView* banner) {
    // Without a banner to show or widgets to hide, the overlay isn't created just to stay empty.
    if (!banner && !_root) return;
    Build();
    // Has to be read before SetActive below changes it. It is true only when a hidden banner comes
    // up, so swapping one visible banner for another changes the network's name without repeating
    // the slide.
    const bool appears = banner && !_banner->ActiveSelf();
    if (banner) _bannerNetwork->SetText("Ad by " + banner->network);
    _banner->SetActive(banner != nullptr);
    if (appears) {
        // Up from below the screen's edge.
        auto* rt = _banner->GetComponent<engine::ui::RectTransform>();
        // Moves from y = -84, its full height below the edge, to 0 in 0.2 seconds of real time, so
        // a paused game doesn't hold it up.
        rt->SetAnchoredPosition({0.0f, -kBannerHeight});
        engine::ui::UITweens::AnchorPos(*rt, {0.0f, 0.0f}, 0.2f)->SetEase(engine::Ease::OutCubic).SetUpdate(engine::TweenTime::Real);
    }
}

bool DrawnAdOverlayPresenter::FullScreenShown() const { return _fullScreen && _fullScreen->ActiveSelf(); }
bool DrawnAdOverlayPresenter::BannerShown() const { return _banner && _banner->ActiveSelf(); }
// Gives the last text set, even after the ad has been hidden, and an empty one before the first
// build.
std::string DrawnAdOverlayPresenter::CountdownText() const { return _countdown ? _countdown->Value() : ""; }
bool DrawnAdOverlayPresenter::CloseButtonShown() const { return _close && _close->gameObject()->ActiveInHierarchy(); }

} // namespace platform
