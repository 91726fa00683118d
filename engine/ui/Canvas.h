#pragma once

#include "engine/Component.h"
#include "engine/render/ActiveList.h"

#include <vector>

namespace engine::ui {

// The root of a UI tree, covering the whole screen. Canvases draw in order of SortingOrder
// (equal orders in the order they were made), each tree in its sibling order.
class Canvas : public Component, public ActiveListSlot {
public:
    Canvas();
    ~Canvas() override;
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Pixels per UI unit: the screen height over the reference height.
    float ScaleFactor() const;
    static float DefaultScaleFactor();
    uint64_t CreationIndex() const { return _creationIndex; }
    // The enabled canvases on active objects, in no set order: the UI walks these each frame
    // instead of searching the whole world for them.
    static const std::vector<Canvas*>& ActiveCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    uint64_t _creationIndex = 0;
};

} // namespace engine::ui
