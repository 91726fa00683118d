#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Dropdown.h"

#include <glm/glm.hpp>

namespace engine::ui {
class RectTransform;
}

namespace varnok {

// A dropdown that can be locked: a locked one does not open and says so through
// ClickedWhileLocked instead. Its open list takes the width of the list template (when one is
// set) and stays inside the screen.
class TvkDropdown : public engine::ui::Dropdown {
public:
    engine::Event<> ClickedWhileLocked;

    void ToggleLock(bool locked) { _locked = locked; }
    bool Locked() const { return _locked; }

    // The list template's size; a zero part keeps what the dropdown computes for it.
    glm::vec2 listTemplateSize{0.0f};
    // The rectangle of the list that is open, or null.
    engine::ui::RectTransform* OpenedListRect() const { return _listRect.Get(); }

    void OnPointerClick(engine::ui::PointerEventData& data) override;
    std::string TypeName() const override { return "TvkDropdown"; }

protected:
    engine::Object* CreateDropdownList(engine::Object* root, const glm::vec2& low, const glm::vec2& high) override;
    engine::Object* CreateBlocker(engine::Object* root) override;

private:
    void FitListToTemplate();

    bool _locked = false;
    engine::Ref<engine::ui::RectTransform> _listRect;
};

} // namespace varnok
