#pragma once

#include "engine/tween/Tweener.h"

#include <glm/glm.hpp>
#include <memory>

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of UI values; each targets its component and is tied to the component's object.
class UITweens {
public:
    static std::shared_ptr<Tweener> AnchorPos(RectTransform& rt, const glm::vec2& end, float duration);
    static std::shared_ptr<Tweener> SizeDelta(RectTransform& rt, const glm::vec2& end, float duration);
    static std::shared_ptr<Tweener> Color(Graphic& g, const glm::vec4& end, float duration);
    static std::shared_ptr<Tweener> Fade(Graphic& g, float alpha, float duration);
    static std::shared_ptr<Tweener> Fade(CanvasGroup& group, float alpha, float duration);
    static std::shared_ptr<Tweener> FillAmount(Image& image, float end, float duration);
};

} // namespace engine::ui
