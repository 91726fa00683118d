/*
 * Lays out a wave banner as a tree of UI objects and plays it as one tween sequence. The layout is
 * built first, its parts are then found again by child name, and the resting height must be stored
 * before the first play. Each kind's Play goes through the same routine, which resets the scales,
 * runs the sequence and, on completion, puts the ribbon back at its stored height and hides it.
 */
#include "battle/ui/WaveBannerElement.h"

#include "battle/ui/BattleCompletedElement.h"
#include "battle/ui/BattleStartedElement.h"
#include "battle/ui/ChallengeStartedElement.h"
#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Widgets.h"

#include <fmt/format.h>

namespace varnok {

using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

// Needs Bind to have run and the ribbon to be at rest, at 120 in the built layout. If this is
// skipped the stored height stays 0, and from the second play on the ribbon stands 120 units too
// low.
void WaveBannerElement::Initialize() {
    if (RectTransform* banner = _banner.Get()) _initialYAnchorPos = banner->AnchoredPosition().y;
    gameObject()->SetActive(false);
}

bool WaveBannerElement::Playing() const { return _playSequence && _playSequence->IsActive(); }

// For a banner with a title this gives 0.6 + 0.5 + 0.5 + 1.0 + 0.25 = 2.85 s when the icon follows
// the title, and 2.35 s when it comes with the title or is absent.
float WaveBannerElement::PlayDuration() const {
    const bool icon = _armorIcon.Get() != nullptr;
    return UnrollDuration + TitleDuration + (icon && IconAfterTitle() ? IconDuration : 0.0f) + HoldDuration + LeaveDuration;
}

void WaveBannerElement::PlayBanner(const std::string* countText) {
    RectTransform* banner = _banner.Get();
    if (!banner) return;
    if (countText) {
        if (Text* count = _countText.Get()) count->SetText(*countText);
    }
    banner->gameObject()->transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    Text* title = _titleText.Get();
    Image* icon = _armorIcon.Get();
    if (title) title->gameObject()->transform().SetLocalScale(glm::vec3(0.0f));
    if (icon) icon->gameObject()->transform().SetLocalScale(glm::vec3(0.0f));
    gameObject()->SetActive(true);
    // An earlier play still running would drive the same scales and position as the new one.
    if (_playSequence) _playSequence->Kill();

    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::Tweens::Scale(banner->gameObject()->transform(), glm::vec3(1.0f), UnrollDuration)->SetEase(engine::Ease::Linear).Ptr());
    if (title) {
        sequence->Append(engine::Tweens::Scale(title->gameObject()->transform(), glm::vec3(1.0f), TitleDuration)->SetEase(engine::Ease::Linear).Ptr());
    }
    if (icon) {
        auto iconTween = engine::Tweens::Scale(icon->gameObject()->transform(), glm::vec3(1.0f), IconDuration)->SetEase(engine::Ease::Linear).Ptr();
        // A joined tween runs alongside the last appended one, here the title's, and adds no time
        // as both take 0.5 s. Without a title it would join the unrolling instead, so the icon is
        // then appended.
        if (IconAfterTitle() || !title) sequence->Append(iconTween);
        else sequence->Join(iconTween);
    }
    sequence->AppendInterval(HoldDuration);
    sequence->Append(engine::ui::UITweens::AnchorPos(*banner, {banner->AnchoredPosition().x, LeaveAnchoredY}, LeaveDuration));
    engine::Ref<RectTransform> ref(banner);
    sequence->SetLink(this).OnComplete([this, ref] {
        // Undoes the flight to 200 in the same callback that hides the banner, so the jump back
        // down is not seen.
        if (RectTransform* b = ref.Get()) b->SetAnchoredPosition({b->AnchoredPosition().x, _initialYAnchorPos});
        gameObject()->SetActive(false);
    });
    _playSequence = sequence;
}

void WaveBannerElement::OnDestroy() {
    // The completion callback holds a plain pointer to this element, so the sequence must not run
    // on after it.
    if (_playSequence) _playSequence->Kill();
}

void BattleStartedElement::Play(int waveNumber) {
    const std::string count = fmt::format("{}", waveNumber);
    // The address of a local is enough, since the text is used before PlayBanner returns.
    PlayBanner(&count);
}

void BattleCompletedElement::Play(int waveNumber) {
    const std::string count = fmt::format("{}", waveNumber);
    PlayBanner(&count);
}

void ChallengeStartedElement::Play() { PlayBanner(nullptr); }

engine::Object* WaveBannerElement::BuildLayout(engine::Object* parent, const std::string& name, const std::string& title,
                                               const std::string& iconGlyph, bool hasCount) {
    const engine::ui::UITheme& theme = engine::ui::UITheme::Current();
    RectTransform* rt = engine::ui::Widgets::CreateRect(parent, name);
    rt->Stretch();
    engine::Object* root = rt->gameObject();
    root->SetActive(false);
    Image* ribbon = engine::ui::Widgets::CreatePanel(root, "Banner", theme.panel, 24.0f, true);
    ribbon->rectTransform()->Place({0.5f, 0.5f}, {0.0f, 120.0f}, {470.0f, 96.0f});
    ribbon->SetOutline(theme.accent, 4.0f);
    ribbon->SetRaycastTarget(false);
    engine::Object* band = ribbon->gameObject();
    // The title's left inset, which grows from 28 to 100 to clear the 68 wide badge.
    float left = 28.0f;
    if (hasCount) {
        Image* badge = engine::ui::Widgets::CreatePanel(band, "CountBadge", theme.accent, 34.0f, true);
        badge->rectTransform()->Place({0.0f, 0.5f}, {20.0f, 0.0f}, {68.0f, 68.0f});
        badge->SetRaycastTarget(false);
        Text* count = engine::ui::Widgets::CreateLabel(badge->gameObject(), "Count", "", 34.0f, theme.field, true);
        count->SetBestFit(true, 16.0f);
        left = 100.0f;
    }
    Text* label = engine::ui::Widgets::CreateLabel(band, "Title", title, 36.0f, theme.text, true, engine::ui::TextAnchor::MiddleLeft);
    label->rectTransform()->Stretch(left, 0.0f, 90.0f, 0.0f);
    label->SetWrap(false);
    // With wrapping off, a long title shrinks, down to size 18, instead of breaking into a second
    // line.
    label->SetBestFit(true, 18.0f);
    label->SetShadow(true, theme.panelShadow, 2.0f);
    // Without a glyph no icon object exists, so Bind leaves the reference empty, and both the
    // sequence and its duration leave the icon out.
    if (!iconGlyph.empty()) {
        RectTransform* iconRt = engine::ui::Widgets::CreateRect(band, "Icon");
        iconRt->Place({1.0f, 0.5f}, {-18.0f, 0.0f}, {68.0f, 68.0f});
        Image* icon = iconRt->gameObject()->AddComponent<Image>();
        icon->SetIcon(iconGlyph, 0.85f);
        icon->SetColor(theme.accent);
        icon->SetRaycastTarget(false);
    }
    return root;
}

// The names must match those given in BuildLayout. A part that isn't found is skipped without an
// error, and if that part is the ribbon, PlayBanner returns at once.
void WaveBannerElement::Bind(engine::Object* root) {
    if (engine::Object* band = root->FindChild("Banner")) {
        _banner.Reset(band->GetComponent<RectTransform>());
        if (engine::Object* t = band->FindChild("Title")) _titleText.Reset(t->GetComponent<Text>());
        if (engine::Object* i = band->FindChild("Icon")) _armorIcon.Reset(i->GetComponent<Image>());
        if (engine::Object* badge = band->FindChild("CountBadge")) {
            if (engine::Object* c = badge->FindChild("Count")) _countText.Reset(c->GetComponent<Text>());
        }
    }
}

} // namespace varnok
