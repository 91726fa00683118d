/*
 * Announces a newly unlocked world with its picture, name and promotion text, then reveals a stamp
 * and the button that closes the popup. DoBeforeOpening takes the parameters, fills the view and
 * starts the turning shine; DoAfterOpening plays the reveal, or closes the popup if no world was
 * found. The reveal counts on the hidden starting state that ResetFrame sets. Closing stops the
 * reveal first, and the shine once the popup has gone.
 */
#include "progression/ui/popups/NewLevelUnlockedPopup.h"

#include "core/logger/TvkLogger.h"
#include "core/ui/TvkFrameRegistry.h"
#include "data/config/GameConfiguration.h"
#include "engine/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/parameters/NewLevelUnlockedPopupParams.h"
#include "progression/ui/popups/MenuPopupLook.h"

namespace varnok {

namespace {
const TvkFrameRegistration registration("NewLevelUnlockedPopup", TvkFrameRegistry::Kind::Popup, 126, &NewLevelUnlockedPopup::Build);

void SetActive(const engine::Ref<engine::ui::Image>& image, bool on) {
    if (engine::ui::Image* i = image.Get()) i->gameObject()->SetActive(on);
}
} // namespace

void NewLevelUnlockedPopup::Initialize() {
    TvkPopupBase::Initialize();
    if (auto* b = _returnToMainMenuButton.Get()) _returnConnection = b->Clicked.Subscribe([this] { Close(); });
}

void NewLevelUnlockedPopup::ResetFrame() {
    SetActive(_newLevelStampIcon, false);
    if (auto* b = _returnToMainMenuButton.Get()) b->gameObject()->SetActive(false);
    // Scaled to nothing rather than switched off, because the opening sequence grows it back to 1.
    if (engine::ui::Image* shadow = _levelShadowIcon.Get()) shadow->gameObject()->transform().SetLocalScale(glm::vec3(0.0f));
}

void NewLevelUnlockedPopup::DoBeforeOpening() {
    TvkPopupBase::DoBeforeOpening();
    _newLevelUnlockedPopupParams = ParametersAs<NewLevelUnlockedPopupParams>();
    // Kept for DoAfterOpening, which closes the popup if this failed; the opening under way is
    // allowed to finish first.
    _hasWorld = UpdateView();
    if (_hasWorld) ToggleShineRotationTween(true);
}

// Fills the texts and pictures from the world named by the parameters. It returns false, with the
// view untouched and an error logged, when there are no parameters or the name matches no world; a
// configuration that is not loaded counts as no match.
bool NewLevelUnlockedPopup::UpdateView() {
    const GameConfiguration* config = GameConfiguration::Instance();
    if (!_newLevelUnlockedPopupParams) {
        TvkLogger::LogError("NewLevelUnlockedPopup was opened without its NewLevelUnlockedPopupParams; it closes.");
        return false;
    }
    const WorldSpecification* world =
        config && config->IsLoaded() ? config->LevelConfiguration().FindWorld(_newLevelUnlockedPopupParams->LevelName()) : nullptr;
    if (!world) {
        TvkLogger::LogError("NewLevelUnlockedPopup was opened for " + _newLevelUnlockedPopupParams->LevelName() +
                            ", which is no world of the level configuration; it closes.");
        return false;
    }
    if (auto* t = _levelName.Get()) t->SetText(world->LevelName);
    if (auto* t = _levelPromotionText.Get()) t->SetText(world->LevelPromotionText);
    MenuLook::ShowLevelPicture(_levelIcon.Get(), _levelShadowIcon.Get(), world->LevelImage);
    return true;
}

void NewLevelUnlockedPopup::DoAfterOpening() {
    TvkPopupBase::DoAfterOpening();
    if (!_hasWorld) {
        Close();
        return;
    }
    PlayOpeningSequence();
}

// Plays in a fixed order: the shadow grows to full size, the stamp appears at once, and after
// ReturnButtonDelay the button follows. Any earlier run is killed first, so two sequences never
// drive the same pieces.
void NewLevelUnlockedPopup::PlayOpeningSequence() {
    KillSequence();
    engine::ui::Image* shadow = _levelShadowIcon.Get();
    if (!shadow) return;
    auto sequence = engine::Tweens::NewSequence();
    auto grow = engine::Tweens::Scale(shadow->gameObject()->transform(), 1.0f, ShadowScaleSeconds);
    grow->SetEase(engine::Ease::Linear);
    sequence->Append(grow);
    sequence->AppendCallback([this] { SetActive(_newLevelStampIcon, true); });
    sequence->AppendInterval(ReturnButtonDelay);
    sequence->AppendCallback([this] {
        if (auto* b = _returnToMainMenuButton.Get()) b->gameObject()->SetActive(true);
    });
    // The callbacks capture this, so the sequence is tied to the popup's object and must not
    // outlive it; KillSequence on closing and in OnDestroy ends it as well.
    sequence->SetLink(gameObject());
    _openingSequence = sequence;
}

void NewLevelUnlockedPopup::DoBeforeClosing() {
    TvkPopupBase::DoBeforeClosing();
    // Stopped before the closing starts, so the stamp and button cannot pop up while the popup is
    // shrinking away.
    KillSequence();
}

void NewLevelUnlockedPopup::DoAfterClosing() {
    TvkPopupBase::DoAfterClosing();
    // The shine turns on through the closing and stops only now, when it can no longer be seen to
    // freeze.
    ToggleShineRotationTween(false);
    _newLevelUnlockedPopupParams.reset();
    // The record is spent: opened again without one, the popup closes instead of showing it.
    _frameParameters.reset();
}

// Any running turn is killed before a new one starts, so switching on twice leaves a single tween
// on the image. Without a shine image it only stops.
void NewLevelUnlockedPopup::ToggleShineRotationTween(bool isEnabled) {
    if (_shineImageRotateTween) _shineImageRotateTween->Kill();
    _shineImageRotateTween.reset();
    engine::ui::Image* shine = _shineImage.Get();
    if (!isEnabled || !shine) return;
    _shineImageRotateTween = engine::Tweens::LocalRotate(shine->gameObject()->transform(), {0.0f, 0.0f, 360.0f}, ShineTurnSeconds);
    // Each loop carries on from where the last one ended, 0 to 360, then 360 to 720, and the
    // linear ease keeps the speed even, so no seam shows between turns.
    _shineImageRotateTween->SetRelative(true).SetEase(engine::Ease::Linear).SetLoops(engine::Tween::InfiniteLoops, engine::LoopType::Incremental);
}

bool NewLevelUnlockedPopup::Shining() const { return _shineImageRotateTween && _shineImageRotateTween->IsActive(); }

void NewLevelUnlockedPopup::KillSequence() {
    if (_openingSequence) _openingSequence->Kill();
    _openingSequence.reset();
}

void NewLevelUnlockedPopup::OnDestroy() {
    KillSequence();
    ToggleShineRotationTween(false);
}

engine::Object* NewLevelUnlockedPopup::Build(engine::Object* parent) {
    auto* popup = MenuPopupLook::Create<NewLevelUnlockedPopup>(parent, "NewLevelUnlockedPopup", {480.0f, 640.0f}, "New Chapter!");
    engine::Object* root = popup->gameObject();
    // Only its button closes it, once the opening has played.
    popup->SetUseBackgroundClose(false);
    // A square of light behind the picture whose corners turn out past its edges.
    engine::ui::Image* shine = engine::ui::Widgets::CreatePanel(root, "Shine", engine::ui::Rgb(0xFFD54A, 0.4f), 24.0f);
    // The square reaches 125 from its centre when upright, less than the picture's half width of
    // 150, but its corners reach nearly 177 when turned by 45 degrees. Its centre lies 320 - 140 =
    // 180 under the card's top, level with the middle of the picture at 70 + 110.
    shine->rectTransform()->Place({0.5f, 0.5f}, {0.0f, 140.0f}, {250.0f, 250.0f});
    shine->SetRaycastTarget(false);
    popup->_shineImage.Reset(shine);
    const MenuLook::LevelPicture picture = MenuLook::LevelPictureWithShadow(root, {0.0f, -70.0f}, {300.0f, 220.0f}, {8.0f, -8.0f});
    popup->_levelShadowIcon.Reset(picture.shadow);
    popup->_levelIcon.Reset(picture.icon);
    engine::ui::Image* stamp = engine::ui::Widgets::CreatePanel(root, "NewLevelStampIcon", MenuLook::BadColor(), MenuLook::SmallRadius, true);
    stamp->rectTransform()->Place({0.5f, 1.0f}, {120.0f, -66.0f}, {110.0f, 54.0f});
    // Tilts the whole stamp; the label is its child and leans with it.
    stamp->gameObject()->transform().SetLocalEulerAngles({0.0f, 0.0f, -12.0f});
    stamp->SetRaycastTarget(false);
    MenuLook::Label(stamp->gameObject(), "Label", "NEW", 30.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 48.0f}, MenuLook::TextColor());
    popup->_newLevelStampIcon.Reset(stamp);
    popup->_levelName.Reset(MenuLook::Label(root, "LevelName", "", 40.0f, {0.5f, 1.0f}, {0.0f, -306.0f}, {420.0f, 54.0f}, MenuLook::AccentColor()));
    engine::ui::Text* promotion =
        MenuLook::Label(root, "LevelPromotionText", "", 22.0f, {0.5f, 1.0f}, {0.0f, -366.0f}, {420.0f, 110.0f}, MenuLook::TextColor());
    // Wrapping keeps a long text within the 420 wide box. That box ends 366 + 110 = 476 below the
    // top, and the button begins at 640 - 36 - 84 = 520, which leaves 44 units between them.
    promotion->SetWrap(true);
    popup->_levelPromotionText.Reset(promotion);
    popup->_returnToMainMenuButton.Reset(MenuLook::ColorButton(root, "ReturnToMainMenuButton", "Continue", {0.5f, 0.0f}, {0.0f, 36.0f},
                                                               {260.0f, 84.0f}, MenuLook::GoodColor(), 32.0f));
    return root;
}

} // namespace varnok
