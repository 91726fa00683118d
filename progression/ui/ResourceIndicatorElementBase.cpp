/*
 * Shows one currency of the player as an icon with a number and animates its changes. The number
 * comes from the save when the counter is enabled and from each currency update after that; images
 * flown to the icon can add to it on landing. _amount is the value on screen, also in the middle
 * of a count, and _ownAmountsTaken counts how often the save's amount was taken, so that a landing
 * image knows whether its coins are already included. The coin, gem and energy counters add their
 * own sprites and sounds, and energy also a maximum and a countdown.
 */
#include "progression/ui/ResourceIndicatorElementBase.h"

#include "battle/ui/FloatingUiObjectsController.h"
#include "core/sound/SoundController.h"
#include "core/ui/UiSprites.h"
#include "core/utils/IntegerExtensions.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Widgets.h"
#include "progression/energy/EnergyManager.h"

#include <cmath>
#include <fmt/format.h>

namespace varnok {

using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {

PlayerDataController* Data() { return PlayerDataController::Instance(); }

// Null means that there is no controller or that the inventory has no currencies; the counter then
// leaves its number as it is.
const ResourceContainer* Currencies() {
    PlayerDataController* data = Data();
    if (!data || !data->GetPlayerData().Inventory.HasCurrencies()) return nullptr;
    return &data->GetPlayerData().Inventory.Currencies();
}

} // namespace

void ResourceIndicatorElementBase::Awake() { RememberIconScale(); }

void ResourceIndicatorElementBase::RememberIconScale() {
    // The resting scale is read only once. A later reading could catch the icon in the middle of a
    // pulse and take the enlarged scale for the normal one. OnEnable tries again in case the icon
    // was not yet set in Awake.
    if (_iconScaleTaken) return;
    if (Image* icon = Icon.Get()) {
        _iconOriginalScale = icon->gameObject()->transform().LocalScale();
        _iconScaleTaken = true;
    }
}

void ResourceIndicatorElementBase::OnEnable() {
    RememberIconScale();
    if (const ResourceContainer* currencies = Currencies()) {
        int amount = 0;
        if (currencies->TryGetAmount(DataType(), amount)) {
            ++_ownAmountsTaken;
            // The first amount is shown at once, without a count; only later updates are animated.
            _amount = amount;
            SetAmountText(_amount);
        }
        PlayerDataController* data = Data();
        _currenciesUpdated = data->Inventory().Currencies().Updated.Subscribe([this] {
            const ResourceContainer* now = Currencies();
            int value = 0;
            if (!now || !now->TryGetAmount(DataType(), value)) return;
            ++_ownAmountsTaken;
            OnResourceAmountChanged(value);
        });
    }
}

// The subscription's callback uses this counter, so it is dropped while the counter is disabled;
// OnEnable reads the amount afresh and subscribes again.
void ResourceIndicatorElementBase::OnDisable() { _currenciesUpdated = {}; }

void ResourceIndicatorElementBase::OnDestroy() {
    // The images waiting in the queue belong to the screens they were flown in; the queue lets
    // go of them, and skips any that were destroyed with their counter.
    _movingCurrencyPool.Clear();
    // The pulse loops without end and, unlike the count, is not linked to this counter, so it is
    // ended here.
    KillTweens();
}

void ResourceIndicatorElementBase::KillTweens() {
    if (_scaleTween) _scaleTween->Kill();
    if (_moneyChangeTween) _moneyChangeTween->Kill();
    // Clearing the pointers makes Counting and Pulsing answer false straight away.
    _scaleTween.reset();
    _moneyChangeTween.reset();
}

bool ResourceIndicatorElementBase::Counting() const { return _moneyChangeTween && _moneyChangeTween->IsActive(); }
bool ResourceIndicatorElementBase::Pulsing() const { return _scaleTween && _scaleTween->IsActive(); }

void ResourceIndicatorElementBase::SetAmountText(int amount) {
    Text* text = _collectibleAmountText.Get();
    if (!text) return;
    text->SetText(_showWithAbbrevation ? IntegerExtensions::AsAbbreviated(amount) : std::to_string(amount));
}

// Restarts both animations: the icon pulses for as long as the number counts towards newValue. The
// scale is put back before the new pulse begins, because the previous one may have been stopped at
// any size and the pulses would otherwise start from there.
void ResourceIndicatorElementBase::OnResourceAmountChanged(int newValue) {
    KillTweens();
    Image* icon = Icon.Get();
    if (icon) {
        engine::Transform& t = icon->gameObject()->transform();
        t.SetLocalScale(_iconOriginalScale);
        _scaleTween = engine::Tweens::Scale(t, _iconOriginalScale * PulseScale, PulseDuration)
                          ->SetLoops(engine::Tween::InfiniteLoops, engine::LoopType::Yoyo)
                          .SetUpdate(engine::TweenTime::Real)
                          .Ptr();
    }
    // Counted in double precision from where the count stands, so that a second change
    // within the count goes on from the value shown.
    const double from = _amount;
    const double to = newValue;
    // Shared ownership keeps the progress alive after this method returns, since both the getter
    // and the setter of the tween need it on every step.
    auto progress = std::make_shared<float>(0.0f);
    _moneyChangeTween = engine::Tweens::To([progress] { return *progress; },
                                           [this, progress, from, to](float p) {
                                               *progress = p;
                                               // Progress runs from 0 to 1 and the amount is
                                               // rounded at each step. From 100 to 300, p = 0.25
                                               // shows 150; a change to 400 at that moment counts
                                               // on from 150. At p = 1 the result is exactly the
                                               // target.
                                               _amount = static_cast<int>(std::llround(from + (to - from) * p));
                                               SetAmountText(_amount);
                                           },
                                           1.0f, CountDuration)
                            ->SetEase(engine::Ease::Linear)
                            .SetUpdate(engine::TweenTime::Real)
                            .SetLink(this)
                            .OnComplete([this] {
                                // The pulse has no end of its own, so the finished count stops it.
                                // It may stop at any point of its swing, hence the scale is
                                // restored by hand.
                                if (_scaleTween) _scaleTween->Kill();
                                _scaleTween.reset();
                                if (Image* i = Icon.Get()) i->gameObject()->transform().SetLocalScale(_iconOriginalScale);
                            })
                            .Ptr();
}

void ResourceIndicatorElementBase::OnACoinCollected(int amountToAdd) {
    PlayCollectSound();
    OnResourceAmountChanged(_amount + amountToAdd);
}

void ResourceIndicatorElementBase::OnACoinReached(int amountToAdd) { OnResourceAmountChanged(_amount + amountToAdd); }

// Takes a waiting image from the queue or, when the queue gives none, builds a new one without a
// parent; the caller attaches it. Raycasts are off so that a flying image never swallows a touch,
// and ignoreLayout keeps it from pushing aside the other children of a layout group.
Image* ResourceIndicatorElementBase::GetFromPool() {
    Image* image = _movingCurrencyPool.Dequeue();
    if (!image) {
        RectTransform* rt = engine::ui::Widgets::CreateRect(nullptr, "MovingCurrency");
        image = rt->gameObject()->AddComponent<Image>();
        image->SetRaycastTarget(false);
        rt->gameObject()->AddComponent<engine::ui::LayoutElement>()->ignoreLayout = true;
    }
    image->gameObject()->SetActive(true);
    return image;
}

void ResourceIndicatorElementBase::Release(Image* image) {
    // The image may have been destroyed along with its screen during the flight, and such an image
    // must not go back into the queue.
    if (!image || !image->gameObject()->IsAlive()) return;
    image->gameObject()->SetActive(false);
    _movingCurrencyPool.Enqueue(image);
}

void ResourceIndicatorElementBase::SpawnCollectibleImageAt(const glm::vec3& spawnPosition, int amountToAdd) {
    Image* icon = Icon.Get();
    if (!icon) {
        // With no icon there is no target to fly to, so the amount is counted straight away.
        OnACoinCollected(amountToAdd);
        return;
    }
    RectTransform* iconRt = icon->rectTransform();
    // The flight starts at the projected world position, or at the icon itself when there is no
    // main camera.
    glm::vec2 screen = engine::ui::RectTransformUtility::PivotScreenPoint(*iconRt);
    if (engine::Camera* camera = engine::Camera::Main()) {
        const glm::vec3 p = camera->WorldToScreenPoint(spawnPosition);
        screen = {p.x, p.y};
    }
    Image* image = GetFromPool();
    image->SetIcon(icon->Icon(), 0.8f);
    image->SetSprite(icon->Sprite());
    image->SetColor(icon->Color());
    RectTransform* rt = image->rectTransform();
    // The image joins the icon's parent and copies its anchors, pivot and size, so that the icon's
    // anchored position means the same place for both. This has to come before the screen position
    // is set, because that position is converted within this frame.
    rt->gameObject()->transform().SetParent(icon->gameObject()->Parent() ? &icon->gameObject()->Parent()->transform() : nullptr, false);
    rt->SetAnchors(iconRt->AnchorMin(), iconRt->AnchorMax());
    rt->SetPivot(iconRt->Pivot());
    rt->SetSizeDelta(iconRt->SizeDelta());
    // Uses the remembered scale, as the icon itself may be pulsing at this moment.
    rt->gameObject()->transform().SetLocalScale(_iconOriginalScale);
    engine::ui::RectTransformUtility::SetScreenPosition(*rt, screen);
    engine::Ref<Image> flying(image);
    // Remembered for the landing. If this is 4 and a currency update raises the counter to 5
    // during the flight, the landing adds nothing, because the new total is the one to show; if it
    // is still 4, amountToAdd is counted on top.
    const int takenAtStart = _ownAmountsTaken;
    // Tied to this counter: a counter destroyed mid-flight takes its flight with it.
    engine::ui::UITweens::AnchorPos(*rt, iconRt->AnchoredPosition(), FlightDuration)
        ->SetLink(this)
        .OnComplete([this, flying, amountToAdd, takenAtStart] {
            Release(flying.Get());
            PlayCollectSound();
            // The player's amount taken since they set off is the one to show: at a battle's end
            // it holds the coins collected until then, these among them.
            if (_ownAmountsTaken == takenAtStart) OnResourceAmountChanged(_amount + amountToAdd);
        });
}

// Only starts the particle effect towards the icon; the number shown does not change here.
void ResourceIndicatorElementBase::SpawnParticle(int amount) {
    FloatingUiObjectsController* floating = FloatingUiObjectsController::Instance();
    Image* icon = Icon.Get();
    if (!floating || !icon) return;
    floating->FloatingParticleSpawnController().SpawnResourceParticle(icon->rectTransform(), ParticleSprite(), amount,
                                                                      _uiParticleTrailerColor);
}

void ResourceIndicatorElementBase::UpdateOwnCurrency() {
    const ResourceContainer* currencies = Currencies();
    int amount = 0;
    if (!currencies || !currencies->TryGetAmount(DataType(), amount)) return;
    // Jumps to the save's amount without a count. A count still running would overwrite _amount on
    // its next step, so it is stopped first; raising _ownAmountsTaken keeps images in flight from
    // adding their coins a second time.
    KillTweens();
    ++_ownAmountsTaken;
    _amount = amount;
    SetAmountText(_amount);
}

// All measures follow the height: at 56 the corners have a radius of 28, the icon is 64.4 wide,
// the text is 30.8 high and starts 58.8 from the left, clear of the icon.
engine::Object* ResourceIndicatorElementBase::BuildLayout(engine::Object* parent, const std::string& name, const glm::vec2& size) {
    const engine::ui::UITheme& theme = engine::ui::UITheme::Current();
    Image* pill = engine::ui::Widgets::CreatePanel(parent, name, glm::vec4(0.05f, 0.07f, 0.12f, 0.78f), size.y * 0.5f, true);
    pill->rectTransform()->SetSizeDelta(size);
    pill->SetRaycastTarget(false);
    engine::Object* root = pill->gameObject();
    // The root is returned inactive, so components added to it are not enabled before the caller
    // has set them up and switches it on.
    root->SetActive(false);
    RectTransform* iconRt = engine::ui::Widgets::CreateRect(root, "Icon");
    iconRt->Place({0.0f, 0.5f}, {-4.0f, 0.0f}, glm::vec2(size.y * 1.15f));
    auto* icon = iconRt->gameObject()->AddComponent<Image>();
    icon->SetRaycastTarget(false);
    Text* amount = engine::ui::Widgets::CreateLabel(root, "Amount", "0", size.y * 0.55f, theme.text, true, engine::ui::TextAnchor::MiddleCenter);
    amount->rectTransform()->Stretch(size.y * 1.05f, 0.0f, 12.0f, 0.0f);
    amount->SetWrap(false);
    amount->SetBestFit(true, 12.0f);
    amount->SetShadow(true, {0.0f, 0.0f, 0.0f, 0.5f}, 1.5f);
    return root;
}

Image* ResourceIndicatorElementBase::FindIcon(engine::Object* root) {
    // This name and "Amount" below must match the ones BuildLayout gives its children; otherwise
    // the lookup returns null.
    engine::Object* o = root->FindChild("Icon");
    return o ? o->GetComponent<Image>() : nullptr;
}

Text* ResourceIndicatorElementBase::FindAmountText(engine::Object* root) {
    engine::Object* o = root->FindChild("Amount");
    return o ? o->GetComponent<Text>() : nullptr;
}

void ResourceIndicatorElementBase::ApplyLayout(engine::Object*) {
    GameConfiguration* config = GameConfiguration::Instance();
    Image* icon = Icon.Get();
    if (!config || !icon) return;
    // The sprite is chosen by the counter's resource type, so the Icon reference has to be set
    // before this is called.
    UiSprites::Apply(*icon, config->UiContentConfiguration().GetResourceUIData(DataType()).Icon);
}

std::string CoinIndicatorElement::ParticleSprite() const {
    GameConfiguration* config = GameConfiguration::Instance();
    // Without a configuration the sprite name is empty; the gem and energy counters do the same.
    return config ? config->UiContentConfiguration().CoinParticleSprite : std::string();
}

void CoinIndicatorElement::PlayCollectSound() {
    if (SoundController* sound = SoundController::Instance()) sound->PlayCoinPickedSound();
}

std::string GemIndicatorElement::ParticleSprite() const {
    GameConfiguration* config = GameConfiguration::Instance();
    return config ? config->UiContentConfiguration().GemParticleSprite : std::string();
}

void GemIndicatorElement::PlayCollectSound() {
    if (SoundController* sound = SoundController::Instance()) sound->PlayGemPickedSound();
}

std::string EnergyIndicatorElement::ParticleSprite() const {
    GameConfiguration* config = GameConfiguration::Instance();
    return config ? config->UiContentConfiguration().EnergyParticleSprite : std::string();
}

void EnergyIndicatorElement::SetAmountText(int amount) {
    Text* text = _collectibleAmountText.Get();
    if (!text) return;
    GameConfiguration* config = GameConfiguration::Instance();
    // The maximum is read at every write, so it follows the configuration. An amount of 12 with a
    // maximum of 30 shows "12/30"; without a configuration the maximum shown is 0.
    const int max = config ? config->EnergyConfiguration().MaxEnergyAmount : 0;
    text->SetText(fmt::format("{}/{}", amount, max));
}

std::string EnergyIndicatorElement::FormatCountdown(int seconds) {
    // Nothing to wait for gives an empty text. Otherwise minutes and seconds have two digits each:
    // 125 seconds become "02.05".
    if (seconds <= 0) return {};
    return fmt::format("{:02}.{:02}", (seconds / 60) % 60, seconds % 60);
}

void EnergyIndicatorElement::Update() {
    Text* text = _rechargeRemainingTimeText.Get();
    if (!text) return;
    // A full bar gains nothing by waiting, so it shows no time to a next point.
    const GameConfiguration* config = GameConfiguration::Instance();
    const ResourceContainer* currencies = Currencies();
    int energy = 0;
    // Energy above the maximum also counts as full. Without a configuration or currencies the bar
    // is treated as not full.
    const bool full = config && currencies && currencies->TryGetAmount(DataType(), energy) &&
                      energy >= config->EnergyConfiguration().MaxEnergyAmount;
    const std::string shown = full ? std::string() : FormatCountdown(EnergyManager::GetRemainingTimeToNextEnergyRegenTime());
    // Runs on every update while the text changes at most once a second, so it is written only
    // when it differs.
    if (text->Value() != shown) text->SetText(shown);
}

void EnergyIndicatorElement::ApplyLayout(engine::Object* root) {
    ResourceIndicatorElementBase::ApplyLayout(root);
    const engine::ui::UITheme& theme = engine::ui::UITheme::Current();
    RectTransform* rt = root->GetComponent<RectTransform>();
    // A root without a RectTransform is treated as 56 high. At that height the label's box is 112
    // by 25.2 and sits 16.8 below the pill's bottom anchor.
    const float h = rt ? rt->SizeDelta().y : 56.0f;
    Text* countdown = engine::ui::Widgets::CreateLabel(root, "Recharge", "", h * 0.38f, theme.mutedText, true);
    countdown->rectTransform()->Place({0.5f, 0.0f}, {0.0f, -h * 0.3f}, {h * 2.0f, h * 0.45f});
    countdown->SetWrap(false);
    countdown->SetShadow(true, {0.0f, 0.0f, 0.0f, 0.5f}, 1.5f);
    // From here on Update has a label to write to; before that it returns at once.
    _rechargeRemainingTimeText.Reset(countdown);
}

} // namespace varnok
