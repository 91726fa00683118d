#include "progression/ui/dailychallenge/TvkDropdown.h"

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace varnok {

using engine::ui::RectTransform;

void TvkDropdown::OnPointerClick(engine::ui::PointerEventData& data) {
    if (_locked) {
        ClickedWhileLocked.Raise();
        return;
    }
    Dropdown::OnPointerClick(data);
}

engine::Object* TvkDropdown::CreateDropdownList(engine::Object* root, const glm::vec2& low, const glm::vec2& high) {
    engine::Object* list = Dropdown::CreateDropdownList(root, low, high);
    _listRect.Reset(list ? list->GetComponent<RectTransform>() : nullptr);
    // The dropdown makes its blocker before its list, so the list is fitted as soon as it is made.
    FitListToTemplate();
    return list;
}

engine::Object* TvkDropdown::CreateBlocker(engine::Object* root) {
    FitListToTemplate();
    return Dropdown::CreateBlocker(root);
}

void TvkDropdown::FitListToTemplate() {
    RectTransform* list = _listRect.Get();
    if (!list) return;
    glm::vec2 size = list->SizeDelta();
    if (listTemplateSize.x > 0.0f) size.x = listTemplateSize.x;
    if (listTemplateSize.y > 0.0f) size.y = listTemplateSize.y;
    list->SetSizeDelta(size);
    // A list wider than its slot is moved back inside the screen.
    if (RectTransform* root = list->ParentRect()) {
        glm::vec2 at = list->AnchoredPosition();
        at.x = std::clamp(at.x, 0.0f, std::max(0.0f, root->Size().x - size.x));
        list->SetAnchoredPosition(at);
    }
}

} // namespace varnok
