#pragma once

#include "engine/Component.h"
#include "engine/ui/UIRect.h"

#include <vector>

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;

// The rectangle of a UI object, placed in its parent's rectangle. Anchors (0..1 of the parent)
// mark where the object hangs; with both anchors equal the object has a fixed size (SizeDelta),
// with them apart it stretches and SizeDelta is what it adds. The pivot (0..1 of its own size)
// is the point that AnchoredPosition places and that scaling keeps still. Positions and sizes
// are in UI units (see ReferenceHeight), x right and y up; the transform's local scale scales
// the object and its children. A turn about the screen's axis (the local rotation's z) turns how
// the object and its children are drawn, about the pivot; layout and touches keep the unturned
// rectangle.
//
// Where a rectangle lies is kept from one frame to the next and worked out again only when it
// or something above it changed (its own values, a parent's, a scale, the parent itself, the
// window's size), so a HUD whose bars move each frame places each bar once and the rest of the
// screen not at all.
class RectTransform : public Component {
public:
    RectTransform();
    ~RectTransform() override;

    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    glm::vec2 Pivot() const { return _pivot; }
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(const glm::vec2& v) { Change(_anchorMin, v); }
    void SetAnchorMax(const glm::vec2& v) { Change(_anchorMax, v); }
    void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
        Change(_anchorMin, min);
        Change(_anchorMax, max);
    }
    void SetPivot(const glm::vec2& v) { Change(_pivot, v); }
    void SetAnchoredPosition(const glm::vec2& v) { Change(_anchoredPosition, v); }
    void SetSizeDelta(const glm::vec2& v) { Change(_sizeDelta, v); }

    // Hangs at one point of the parent (anchors and pivot both there) with a fixed size.
    void Place(const glm::vec2& anchorAndPivot, const glm::vec2& position, const glm::vec2& size);
    // Fills the parent, minus insets on each side.
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    // The corners relative to the anchors, as offsets (bottom-left, top-right).
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsets(const glm::vec2& offsetMin, const glm::vec2& offsetMax);

    // The size in UI units, with the parent's size applied.
    glm::vec2 Size() const;
    // Where it is on the screen, in pixels.
    UIRect ScreenRect() const;
    // Pixels per UI unit on each axis, all scales applied.
    glm::vec2 ScreenScale() const;
    // A screen point in this rectangle's units, measured from its bottom-left corner.
    glm::vec2 ScreenToLocal(const glm::vec2& screen) const;

    RectTransform* ParentRect() const;
    // The canvas on this rectangle's own object, if any, as kept with its parent rectangle.
    Canvas* OwnCanvas() const;
    // The nearest canvas on this object or above it.
    Canvas* GetCanvas() const;

    // Grows whenever a rectangle or a canvas is made or goes: what a rectangle keeps about what
    // it hangs from (its parent's rectangle, its own canvas) and a graphic about its rectangle is
    // looked up again after it changed, and never read from a component that is gone.
    static uint64_t TreeShape() { return _treeShape; }
    static void TreeShapeChanged() {
        ++_treeShape;
        ++_drawnParts;
    }
    // Grows whenever a graphic, a canvas group or a mask is made or goes, and with the tree's
    // shape: the walks look again at an object's parts after it changed. A label or a fade made
    // or gone leaves every rectangle's kept frame as it was.
    static uint64_t DrawnParts() { return _drawnParts; }
    static void DrawnPartsChanged() { ++_drawnParts; }
    // How many times a rectangle's frame has been worked out since the program started: a HUD
    // whose bars move works out the bars' frames and no other.
    static uint64_t FramesWorkedOut() { return _lastFrameStamp; }

    // What a walk down the UI tree needs of this object: its canvas groups, graphics and mask,
    // and its children with their rectangles (null for a child without one), as they were
    // when the walk last looked.
    struct WalkedParts {
        uint64_t parts = 0;
        std::vector<CanvasGroup*> groups;
        std::vector<Graphic*> graphics;
        RectMask* mask = nullptr;
        std::vector<Transform*> children;
        std::vector<RectTransform*> childRects;
    };

protected:
    void OnDestroy() override { TreeShapeChanged(); }

private:
    struct Frame {
        glm::vec2 pivotScreen{0.0f};
        glm::vec2 scale{1.0f};
        glm::vec2 size{0.0f};
    };
    // Finds the parent's rectangle and the object's own canvas again if the tree changed.
    void LookAtWhatItHangsFrom() const;
    // The frame as it stands now, worked out again only if something it came from changed.
    const Frame& Framed() const;
    void Change(glm::vec2& field, const glm::vec2& v) {
        if (field == v) return;
        field = v;
        _framedAt = 0;
    }

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};

    // What the kept frame was worked out from. _framedAt is the frame's stamp (0: to work out),
    // unique among all rectangles' frames, so a child sees that its parent's frame is new.
    mutable Frame _frame;
    mutable uint64_t _framedAt = 0;
    mutable uint64_t _parentFramedAt = 0;
    mutable uint64_t _shapeSeen = 0;
    mutable const Object* _framedUnder = nullptr;
    mutable RectTransform* _parentRect = nullptr;
    mutable Canvas* _ownCanvas = nullptr;
    mutable glm::vec2 _framedScale{1.0f};
    mutable glm::ivec2 _framedScreen{0};

    friend class UITree;
    WalkedParts _walked;

    static inline uint64_t _treeShape = 1;
    static inline uint64_t _drawnParts = 1;
    static inline uint64_t _lastFrameStamp = 0;
};

} // namespace engine::ui
