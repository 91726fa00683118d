/*
 * Works out where a UI rectangle lies on the screen from its anchors, pivot and offsets and its
 * parent's frame, and keeps the result. Size, ScreenScale, ScreenRect and ScreenToLocal read it
 * through Framed, which climbs to the topmost rectangle or canvas and reworks stale frames on the
 * way back down. A setter that changes a value zeroes the frame's stamp, and a new stamp on a
 * parent makes its children stale in turn.
 */
#include "engine/ui/RectTransform.h"

#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

RectTransform::RectTransform() { TreeShapeChanged(); }
RectTransform::~RectTransform() { TreeShapeChanged(); }

void RectTransform::Place(const glm::vec2& anchorAndPivot, const glm::vec2& position, const glm::vec2& size) {
    SetAnchors(anchorAndPivot, anchorAndPivot);
    SetPivot(anchorAndPivot);
    SetAnchoredPosition(position);
    SetSizeDelta(size);
}

// Right and top are negated because offsets point right and up from the anchors. In a parent 400
// wide, insets of 10 and 20 give offsets 10 and -20, a size delta of -30 and a width of 370.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    SetOffsets({left, bottom}, {-right, -top});
}

glm::vec2 RectTransform::OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
glm::vec2 RectTransform::OffsetMax() const { return _anchoredPosition + _sizeDelta * (glm::vec2(1.0f) - _pivot); }

// The inverse of OffsetMin and OffsetMax for the current pivot, so set the pivot first. Offsets 10
// and -20 with pivot 0.5 give size delta -30 and position -5.
void RectTransform::SetOffsets(const glm::vec2& offsetMin, const glm::vec2& offsetMax) {
    const glm::vec2 size = offsetMax - offsetMin;
    SetSizeDelta(size);
    SetAnchoredPosition(offsetMin + size * _pivot);
}

void RectTransform::LookAtWhatItHangsFrom() const {
    Object* o = gameObject();
    Object* parentObject = o ? o->Parent() : nullptr;
    // Looked up again only when the tree's shape changed; a component that is gone bumps the
    // shape, so what is kept is never read after it went.
    if (_shapeSeen == _treeShape && parentObject == _framedUnder && (!_parentRect || _parentRect->IsAlive()) &&
        (!_ownCanvas || _ownCanvas->IsAlive()))
        return;
    _shapeSeen = _treeShape;
    RectTransform* parentRect = parentObject ? parentObject->GetComponent<RectTransform>() : nullptr;
    Canvas* ownCanvas = o ? o->GetComponent<Canvas>() : nullptr;
    // A rectangle or a canvas made or gone elsewhere leaves this frame as it was. One made where
    // a gone one was is told apart by its frame's stamp, which is new.
    if (parentObject != _framedUnder || parentRect != _parentRect || ownCanvas != _ownCanvas) _framedAt = 0;
    _framedUnder = parentObject;
    _parentRect = parentRect;
    _ownCanvas = ownCanvas;
}

RectTransform* RectTransform::ParentRect() const {
    LookAtWhatItHangsFrom();
    return _parentRect;
}

Canvas* RectTransform::OwnCanvas() const {
    LookAtWhatItHangsFrom();
    return _ownCanvas;
}

Canvas* RectTransform::GetCanvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

const RectTransform::Frame& RectTransform::Framed() const {
    // Must come before the stamp checks below, since it may zero _framedAt.
    LookAtWhatItHangsFrom();
    const glm::vec2 local(transform().LocalScale().x, transform().LocalScale().y);
    if (_ownCanvas || !_parentRect) {
        // A canvas, or a rectangle above every canvas, covers the screen.
        const glm::ivec2 screen(Screen::Width(), Screen::Height());
        if (_framedAt != 0 && local == _framedScale && screen == _framedScreen) return _frame;
        // A canvas's scale follows the window's height, which is checked above.
        const float s = _ownCanvas ? _ownCanvas->ScaleFactor() : Canvas::DefaultScaleFactor();
        const glm::vec2 screenSize(static_cast<float>(screen.x), static_cast<float>(screen.y));
        // A screen 1080 high at scale 2 gives a height of 540 units. The rectangle's own anchors,
        // position and size delta play no part in this branch.
        _frame.size = screenSize / s;
        _frame.scale = glm::vec2(s) * (_ownCanvas ? glm::vec2(1.0f) : local);
        _frame.pivotScreen = screenSize * _pivot;
        _framedScreen = screen;
    } else {
        // Brings the parent up to date first; only then does its stamp tell whether this frame is
        // stale.
        const Frame& pf = _parentRect->Framed();
        if (_framedAt != 0 && local == _framedScale && _parentFramedAt == _parentRect->_framedAt) return _frame;
        const glm::vec2 parentMin = -_parentRect->_pivot * pf.size;
        // The anchor point as seen from the parent's pivot. For a parent 400 wide with pivot 0.5
        // and both anchors at 1, it is -200 + 400 = 200; a position of -10 at parent scale 2 then
        // puts this pivot 380 pixels to the right of the parent's.
        const glm::vec2 anchorRef = parentMin + (_anchorMin + (_anchorMax - _anchorMin) * _pivot) * pf.size;
        _frame.size = (_anchorMax - _anchorMin) * pf.size + _sizeDelta;
        _frame.pivotScreen = pf.pivotScreen + pf.scale * (anchorRef + _anchoredPosition);
        _frame.scale = pf.scale * local;
        _parentFramedAt = _parentRect->_framedAt;
    }
    _framedScale = local;
    _framedAt = ++_lastFrameStamp;
    return _frame;
}

glm::vec2 RectTransform::Size() const { return Framed().size; }

glm::vec2 RectTransform::ScreenScale() const { return Framed().scale; }

// A negative scale swaps the corners, so they are sorted. Pivot pixel 500, pivot 0.5, size 100 and
// scale -2 give 600 and 400, returned as 400 to 600.
UIRect RectTransform::ScreenRect() const {
    const Frame& f = Framed();
    glm::vec2 a = f.pivotScreen - f.scale * _pivot * f.size;
    glm::vec2 b = a + f.scale * f.size;
    return {glm::min(a, b), glm::max(a, b)};
}

// Measures from the unsorted corner, so a mirrored rectangle still maps correctly. A zero scale
// counts as 1 to avoid dividing by zero.
glm::vec2 RectTransform::ScreenToLocal(const glm::vec2& screen) const {
    const Frame& f = Framed();
    glm::vec2 a = f.pivotScreen - f.scale * _pivot * f.size;
    glm::vec2 s = glm::vec2(f.scale.x != 0.0f ? f.scale.x : 1.0f, f.scale.y != 0.0f ? f.scale.y : 1.0f);
    return (screen - a) / s;
}

} // namespace engine::ui
