#pragma once

#include "battle/combat/CombatLinks.h"
#include "core/pool/ComponentQueue.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Object;
namespace ui {
class Image;
class RectTransform;
} // namespace ui
} // namespace engine

namespace varnok {

// The bar over a damaged enemy: the health and, behind it, a tracer that follows it more
// slowly so that a hit reads as a shrinking strip. Bars come from one queue; the first bar made
// in a battle's UI is the template of the others and stays hidden. The slides run in the bar's
// own frame step, so hundreds of bars allocate nothing while they move.
class EnemyHealthBar : public engine::Component, public IEnemyHealthBar {
public:
    static constexpr float BarSlideDuration = 0.2f;
    static constexpr float TracerSlideDuration = 0.65f;
    static constexpr int InitialCapacity = 32;

    engine::Ref<engine::ui::Image> _bar;
    engine::Ref<engine::ui::Image> _traceBar;

    // A bar from the queue, or a new copy of the template; null when no battle UI has made a
    // template.
    static EnemyHealthBar* Get();
    // Back to the queue; a missing or destroyed bar, or one already there, is ignored.
    static void Release(EnemyHealthBar* bar);
    static std::size_t Queued() { return _pool.Count(); }
    static EnemyHealthBar* Template() { return _self.Get(); }

    void UpdateHealth(float ratio) override;
    void UpdatePosition(const glm::vec3& worldPosition) override;
    float BarValue() const;
    float TracerValue() const;

    void Update() override;

    // A bar's layout under the layer that holds the bars; the first one becomes the template.
    static EnemyHealthBar* Build(engine::Object* parent);

    std::string TypeName() const override { return "EnemyHealthBar"; }

protected:
    void Awake() override;

private:
    struct Slide {
        float from = 1.0f;
        float to = 1.0f;
        float elapsed = 0.0f;
        float duration = 0.0f;
        bool running = false;
    };
    static float Advance(Slide& slide, float dt, bool inCubic);
    void Show(float barValue, float tracerValue);
    void StopSlides();

    // Found once: every bar is placed every frame.
    engine::Ref<engine::ui::RectTransform> _rect;
    Slide _barTween;
    Slide _tracerTween;
    bool _isTemplate = false;

    static inline engine::Ref<EnemyHealthBar> _self;
    static inline ComponentQueue<EnemyHealthBar> _pool;
};

} // namespace varnok
