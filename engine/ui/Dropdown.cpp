#include "engine/ui/Dropdown.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widgets.h"

#include <algorithm>

namespace engine::ui {

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    _value = std::clamp(_value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    RefreshCaption();
}

void Dropdown::SetValue(int index) { Apply(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Apply(index, false); }

void Dropdown::Apply(int index, bool notify) {
    if (_options.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(_options.size()) - 1);
    bool changed = index != _value;
    _value = index;
    RefreshCaption();
    if (changed && notify) ValueChanged.Raise(index);
}

void Dropdown::SetCaption(Text* caption) {
    _caption.Reset(caption);
    RefreshCaption();
}

void Dropdown::RefreshCaption() {
    if (Text* t = _caption.Get()) {
        t->SetText(_options.empty() ? std::string() : _options[static_cast<size_t>(_value)]);
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Show() {
    if (IsExpanded() || _options.empty()) return;
    auto* mineRt = gameObject()->GetComponent<RectTransform>();
    Canvas* canvas = mineRt ? mineRt->GetCanvas() : nullptr;
    if (!canvas) return;
    // The list opens on the outermost canvas so that nothing else lies on top of it.
    while (Object* up = canvas->gameObject()->Parent()) {
        Canvas* outer = up->GetComponentInParent<Canvas>();
        if (!outer) break;
        canvas = outer;
    }
    Object* root = canvas->gameObject();
    auto* rootRt = root->GetComponent<RectTransform>();
    const UITheme& theme = UITheme::Current();

    // The list outlives nothing: if the dropdown goes first, its buttons do nothing.
    Ref<Dropdown> self(this);
    Image* blocker = Widgets::CreateBlocker(root, "Dropdown Blocker", {0.0f, 0.0f, 0.0f, 0.0f});
    blocker->gameObject()->AddComponent<Button>()->Clicked.Subscribe([self] {
        if (self) self->Hide();
    });
    _blocker.Reset(blocker->gameObject());

    const UIRect mine = mineRt->ScreenRect();
    const glm::vec2 low = rootRt->ScreenToLocal(mine.min);
    const glm::vec2 high = rootRt->ScreenToLocal(mine.max);
    const int shown = std::min(static_cast<int>(_options.size()), std::max(1, maxVisibleItems));
    const float pad = 8.0f;
    const float height = static_cast<float>(shown) * itemHeight + pad * 2.0f;
    Image* list = Widgets::CreatePanel(root, "Dropdown List", theme.field, 16.0f, true);
    RectTransform* lrt = list->rectTransform();
    lrt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    if (low.y - height - 6.0f >= 0.0f) {
        lrt->SetPivot({0.0f, 1.0f});
        lrt->SetAnchoredPosition({low.x, low.y - 6.0f});
    } else {
        lrt->SetPivot({0.0f, 0.0f});
        lrt->SetAnchoredPosition({low.x, high.y + 6.0f});
    }
    lrt->SetSizeDelta({high.x - low.x, height});
    _list.Reset(list->gameObject());

    ScrollRect* scroll = Widgets::CreateScrollView(list->gameObject(), "Items", 0.0f);
    scroll->gameObject()->GetComponent<RectTransform>()->Stretch(pad, pad, pad, pad);
    scroll->movementType = ScrollRect::MovementType::Clamped;
    for (size_t i = 0; i < _options.size(); ++i) {
        const bool chosen = static_cast<int>(i) == _value;
        Image* row = Widgets::CreatePanel(scroll->Content()->gameObject(), "Item " + std::to_string(i),
                                          chosen ? theme.button : glm::vec4(0.0f), 12.0f);
        row->gameObject()->AddComponent<LayoutElement>()->preferredHeight = itemHeight;
        auto* b = row->gameObject()->AddComponent<Button>();
        b->SetTargetGraphic(row);
        const int index = static_cast<int>(i);
        b->Clicked.Subscribe([self, index] {
            if (!self) return;
            self->SetValue(index);
            self->Hide();
        });
        Text* t = Widgets::CreateLabel(row->gameObject(), "Label", _options[i], theme.fontSize,
                                       chosen ? theme.buttonText : theme.text, chosen, TextAnchor::MiddleLeft);
        t->rectTransform()->Stretch(16.0f, 0.0f, 16.0f, 0.0f);
    }
}

void Dropdown::Hide() {
    if (Object* b = _blocker.Get()) Object::Destroy(b);
    if (Object* l = _list.Get()) Object::Destroy(l);
    _blocker.Reset();
    _list.Reset();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

} // namespace engine::ui
