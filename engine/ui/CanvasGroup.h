#pragma once

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Fades a UI subtree and decides whether it takes input.
class CanvasGroup : public Component {
public:
    // The walks of the UI keep which objects have one.
    CanvasGroup() { RectTransform::DrawnPartsChanged(); }
    ~CanvasGroup() override { RectTransform::DrawnPartsChanged(); }

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    // Off: the controls below do not react.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    // Off: hit tests pass through the subtree.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace engine::ui
