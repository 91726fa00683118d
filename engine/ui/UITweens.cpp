/*
 * Animates UI component values towards an end value over a duration. Each builder gives Tweens::To
 * a getter and a setter that capture the component by reference, then passes the new tween through
 * Bind, which makes that component both its target and its link. The shared tweener goes back to
 * the caller, who can configure it further.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
std::shared_ptr<Tweener> Bind(std::shared_ptr<Tweener> t, Component& c) {
    // The getters and setters hold a bare reference to the component, so the link is what ties the
    // tween to the component's life.
    t->SetTarget(&c).SetLink(&c);
    return t;
}
} // namespace

std::shared_ptr<Tweener> UITweens::AnchorPos(RectTransform& rt, const glm::vec2& end, float d) {
    return Bind(Tweens::To([&rt] { return rt.AnchoredPosition(); }, [&rt](const glm::vec2& v) { rt.SetAnchoredPosition(v); },
                           end, d),
                rt);
}

std::shared_ptr<Tweener> UITweens::SizeDelta(RectTransform& rt, const glm::vec2& end, float d) {
    return Bind(Tweens::To([&rt] { return rt.SizeDelta(); }, [&rt](const glm::vec2& v) { rt.SetSizeDelta(v); }, end, d),
                rt);
}

std::shared_ptr<Tweener> UITweens::Color(Graphic& g, const glm::vec4& end, float d) {
    return Bind(Tweens::To([&g] { return g.Color(); }, [&g](const glm::vec4& v) { g.SetColor(v); }, end, d), g);
}

std::shared_ptr<Tweener> UITweens::Fade(Graphic& g, float alpha, float d) {
    // Tweens alpha alone as one float, while Color writes all four channels at each step.
    return Bind(Tweens::To([&g] { return g.Color().a; }, [&g](float v) { g.SetAlpha(v); }, alpha, d), g);
}

std::shared_ptr<Tweener> UITweens::Fade(CanvasGroup& group, float alpha, float d) {
    return Bind(Tweens::To([&group] { return group.Alpha(); }, [&group](float v) { group.SetAlpha(v); }, alpha, d), group);
}

std::shared_ptr<Tweener> UITweens::FillAmount(Image& image, float end, float d) {
    return Bind(Tweens::To([&image] { return image.FillAmount(); }, [&image](float v) { image.SetFillAmount(v); }, end, d),
                image);
}

} // namespace engine::ui
