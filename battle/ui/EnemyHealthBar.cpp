/*
 * Draws enemy health as two sliding strips and recycles the bars through a queue. Get hands out a
 * full, visible bar, UpdateHealth starts a slide on both strips, Update moves them each frame, and
 * Release hides the bar and queues it. The queue and the template are static and shared by all
 * bars, and Get gives null until a first bar has been built and become the template.
 */
#include "battle/ui/EnemyHealthBar.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Widgets.h"

#include <algorithm>

namespace varnok {

// While a template lives, later bars leave at the first line and stay ordinary bars. The template
// itself never enters the queue, since Release turns it away.
void EnemyHealthBar::Awake() {
    if (_self.Get()) return;
    // A new battle's UI takes over: bars queued by the last one belong to a scene that is
    // gone or going.
    _self.Reset(this);
    _isTemplate = true;
    _pool.Clear();
    gameObject()->SetActive(false);
}

EnemyHealthBar* EnemyHealthBar::Get() {
    EnemyHealthBar* bar = _pool.Dequeue();
    if (!bar) {
        EnemyHealthBar* source = _self.Get();
        if (!source) return nullptr;
        engine::Object* parent = source->gameObject()->Parent();
        bar = Build(parent);
    }
    // A reused bar still carries its last owner's slides and fill. Without the reset it would
    // appear at the old health, and the first hit would slide from there.
    bar->StopSlides();
    bar->Show(1.0f, 1.0f);
    bar->gameObject()->SetActive(true);
    return bar;
}

void EnemyHealthBar::Release(EnemyHealthBar* bar) {
    if (!bar || !bar->gameObject()->IsAlive() || bar->_isTemplate) return;
    bar->StopSlides();
    bar->gameObject()->SetActive(false);
    _pool.Enqueue(bar);
}

void EnemyHealthBar::StopSlides() {
    _barTween.running = false;
    _tracerTween.running = false;
}

void EnemyHealthBar::Show(float barValue, float tracerValue) {
    if (engine::ui::Image* b = _bar.Get()) b->SetFillAmount(barValue);
    if (engine::ui::Image* t = _traceBar.Get()) t->SetFillAmount(tracerValue);
}

float EnemyHealthBar::BarValue() const { return _bar ? _bar->FillAmount() : 0.0f; }
float EnemyHealthBar::TracerValue() const { return _traceBar ? _traceBar->FillAmount() : 0.0f; }

void EnemyHealthBar::UpdateHealth(float ratio) {
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    // A slide still running jumps to its end first, so the bar is never more than one hit
    // behind.
    const float bar = _barTween.running ? _barTween.to : BarValue();
    const float tracer = _tracerTween.running ? _tracerTween.to : TracerValue();
    Show(bar, tracer);
    // Example: a hit takes the bar from 1.0 towards 0.7, and a second one to 0.4 lands mid-slide.
    // Both strips jump to 0.7, then slide to 0.4, the bar in 0.2 s and the tracer in 0.65 s.
    _barTween = {bar, ratio, 0.0f, BarSlideDuration, true};
    _tracerTween = {tracer, ratio, 0.0f, TracerSlideDuration, true};
}

// Moves the slide on by `dt` and returns its new value. Capping t at 1 makes the last step land on
// `to`, and a duration of zero ends at once. The cubic curve starts slowly: halfway through a
// slide from 1.0 to 0.6, t is 0.125 and the value still 0.95.
float EnemyHealthBar::Advance(Slide& slide, float dt, bool inCubic) {
    slide.elapsed += dt;
    float t = slide.duration > 0.0f ? std::min(1.0f, slide.elapsed / slide.duration) : 1.0f;
    if (t >= 1.0f) slide.running = false;
    if (inCubic) t = t * t * t;
    return slide.from + (slide.to - slide.from) * t;
}

void EnemyHealthBar::Update() {
    if (!_barTween.running && !_tracerTween.running) return;
    const float dt = engine::Time::DeltaTime();
    const float bar = _barTween.running ? Advance(_barTween, dt, false) : BarValue();
    const float tracer = _tracerTween.running ? Advance(_tracerTween, dt, true) : TracerValue();
    Show(bar, tracer);
}

void EnemyHealthBar::UpdatePosition(const glm::vec3& worldPosition) {
    engine::Camera* camera = engine::Camera::Main();
    engine::ui::RectTransform* rt = _rect.Get();
    if (!rt) {
        rt = gameObject()->GetComponent<engine::ui::RectTransform>();
        _rect.Reset(rt);
    }
    if (!camera || !rt) return;
    const glm::vec3 p = camera->WorldToScreenPoint(worldPosition);
    // Behind the camera nothing is to be seen: far off screen instead of mirrored.
    const glm::vec2 screen = p.z > 0.0f ? glm::vec2(p.x, p.y) : glm::vec2(-10000.0f);
    engine::ui::RectTransformUtility::SetScreenPosition(*rt, screen);
}

EnemyHealthBar* EnemyHealthBar::Build(engine::Object* parent) {
    engine::ui::Image* back = engine::ui::Widgets::CreatePanel(parent, "EnemyHealthBar", {0.05f, 0.05f, 0.08f, 0.85f}, 0.0f);
    engine::ui::RectTransform* rt = back->rectTransform();
    rt->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {54.0f, 9.0f});
    rt->SetPivot({0.5f, 0.5f});
    back->SetRaycastTarget(false);
    engine::Object* root = back->gameObject();
    auto strip = [root](const char* name, const glm::vec4& color) {
        engine::ui::Image* image = engine::ui::Widgets::CreatePanel(root, name, color, 0.0f);
        image->rectTransform()->Stretch(1.5f, 1.5f, 1.5f, 1.5f);
        image->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
        image->SetRaycastTarget(false);
        return image;
    };
    // Made before the bar, so the bar is drawn over it.
    engine::ui::Image* tracer = strip("Tracer", {1.0f, 0.86f, 0.55f, 1.0f});
    engine::ui::Image* bar = strip("Bar", {0.92f, 0.22f, 0.2f, 1.0f});
    // Inactive while the component is added and wired, so that Awake runs at the activation below
    // with both strips set. For the first bar, Awake then switches the object off again.
    root->SetActive(false);
    auto* healthBar = root->AddComponent<EnemyHealthBar>();
    healthBar->_bar.Reset(bar);
    healthBar->_traceBar.Reset(tracer);
    root->SetActive(true);
    return healthBar;
}

} // namespace varnok
