/*
 * Keeps the options and the chosen index, shows the choice in the caption parts, and builds the
 * open list anew each time it is shown. The setters end in RefreshCaption, so options, value and
 * caption parts may be set in any order. Show puts a blocker and then the list under the outermost
 * canvas. Hide destroys both, after a click on a row, the blocker or the dropdown, or when the
 * dropdown is disabled. An index of -1 means that nothing is chosen.
 */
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
#include "engine/ui/UITree.h"
#include "engine/ui/Widgets.h"

#include <algorithm>

namespace engine::ui {

void Dropdown::SetOptions(std::vector<std::string> options) {
    std::vector<OptionData> data;
    data.reserve(options.size());
    for (std::string& o : options) data.push_back({std::move(o), {}});
    SetOptionData(std::move(data));
}

void Dropdown::SetOptionData(std::vector<OptionData> options) {
    _options = std::move(options);
    // A value of -1 stays. Others are pulled into the new range without raising ValueChanged: 5
    // with three options becomes 2, and with none becomes 0, which RefreshCaption treats as not
    // chosen.
    if (_value >= 0) _value = std::clamp(_value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    RefreshCaption();
}

void Dropdown::AddOption(OptionData option) {
    _options.push_back(std::move(option));
    // The new option may be the one _value already points at, as when the value is 0 and the list
    // was empty.
    RefreshCaption();
}

void Dropdown::ClearOptions() {
    _options.clear();
    if (_value > 0) _value = 0;
    RefreshCaption();
}

void Dropdown::SetValue(int index) { Apply(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Apply(index, false); }

void Dropdown::Apply(int index, bool notify) {
    if (index < 0) {
        index = -1;
    } else {
        // Without options no index from 0 up can be valid, so the old value stays and nothing is
        // raised.
        if (_options.empty()) return;
        index = std::min(index, static_cast<int>(_options.size()) - 1);
    }
    const bool changed = index != _value;
    _value = index;
    RefreshCaption();
    // Comes last, so listeners find the new value and caption in place. They get the limited
    // index: with three options SetValue(9) raises 2, and a second call raises nothing.
    if (changed && notify) ValueChanged.Raise(index);
}

void Dropdown::SetCaption(Text* caption) {
    _caption.Reset(caption);
    RefreshCaption();
}

void Dropdown::SetCaptionImage(Image* image) {
    _captionImage.Reset(image);
    RefreshCaption();
}

void Dropdown::SetPlaceholder(Object* placeholder) {
    _placeholder.Reset(placeholder);
    RefreshCaption();
}

void Dropdown::RefreshCaption() {
    const bool chosen = _value >= 0 && _value < static_cast<int>(_options.size());
    const OptionData* option = chosen ? &_options[static_cast<size_t>(_value)] : nullptr;
    if (Text* t = _caption.Get()) t->SetText(option ? option->text : std::string());
    if (Image* i = _captionImage.Get()) {
        i->SetSprite(option ? option->sprite : std::string());
        // Without a sprite the image is switched off rather than drawn empty.
        i->SetEnabled(option && !option->sprite.empty());
    }
    if (Object* p = _placeholder.Get()) p->SetActive(!chosen);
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
    // The list opens on the outermost canvas so that nothing else lies on top of it.
    Canvas* canvas = mineRt ? UITree::TopOf(gameObject()).canvas : nullptr;
    // Also covers a missing RectTransform, which leaves canvas null, so mineRt can be used below.
    if (!canvas) return;
    Object* root = canvas->gameObject();
    auto* rootRt = root->GetComponent<RectTransform>();
    // Made before the list, so that the list follows it in sibling order and lies on top.
    _blocker.Reset(CreateBlocker(root));
    const UIRect mine = mineRt->ScreenRect();
    // The list is a child of the root, so the corners are converted from screen space to the
    // root's units.
    _list.Reset(CreateDropdownList(root, rootRt->ScreenToLocal(mine.min), rootRt->ScreenToLocal(mine.max)));
}

Object* Dropdown::CreateBlocker(Object* root) {
    // The list outlives nothing: if the dropdown goes first, its buttons do nothing.
    Ref<Dropdown> self(this);
    Image* blocker = Widgets::CreateBlocker(root, "Dropdown Blocker", {0.0f, 0.0f, 0.0f, 0.0f});
    blocker->gameObject()->AddComponent<Button>()->Clicked.Subscribe([self] {
        if (self) self->Hide();
    });
    return blocker->gameObject();
}

Object* Dropdown::CreateDropdownList(Object* root, const glm::vec2& low, const glm::vec2& high) {
    const UITheme& theme = UITheme::Current();
    Ref<Dropdown> self(this);
    // A limit below 1 counts as 1. All options get a row; those beyond the limit are reached by
    // scrolling.
    const int shown = std::min(static_cast<int>(_options.size()), std::max(1, maxVisibleItems));
    const float pad = 8.0f;
    const float height = static_cast<float>(shown) * itemHeight + pad * 2.0f;
    Image* list = Widgets::CreatePanel(root, "Dropdown List", theme.field, 16.0f, true);
    RectTransform* lrt = list->rectTransform();
    lrt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    // Opens downwards if the list and a gap of 6 fit above the root's lower edge, otherwise
    // upwards. With low.y 200 and height 216 the result is -22, so it opens upwards. The pivot
    // sits on the edge next to the dropdown, so the list grows away from it.
    if (low.y - height - 6.0f >= 0.0f) {
        lrt->SetPivot({0.0f, 1.0f});
        lrt->SetAnchoredPosition({low.x, low.y - 6.0f});
    } else {
        lrt->SetPivot({0.0f, 0.0f});
        lrt->SetAnchoredPosition({low.x, high.y + 6.0f});
    }
    lrt->SetSizeDelta({high.x - low.x, height});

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
            // Hide destroys the list this row belongs to, so it comes after the value is set.
            self->Hide();
        });
        float textInset = 16.0f;
        if (!_options[i].sprite.empty()) {
            const float side = itemHeight - 12.0f;
            RectTransform* iconRt = Widgets::CreateRect(row->gameObject(), "Icon");
            iconRt->Place({0.0f, 0.5f}, {10.0f, 0.0f}, {side, side});
            auto* icon = iconRt->gameObject()->AddComponent<Image>();
            icon->SetSprite(_options[i].sprite);
            // Leaves hit tests to the row, which holds the button.
            icon->SetRaycastTarget(false);
            // With an itemHeight of 40 the side is 28 and the label starts at 48: 10 before the
            // icon and 10 after it.
            textInset = 20.0f + side;
        }
        Text* t = Widgets::CreateLabel(row->gameObject(), "Label", _options[i].text, theme.fontSize,
                                       chosen ? theme.buttonText : theme.text, chosen, TextAnchor::MiddleLeft);
        t->rectTransform()->Stretch(textInset, 0.0f, 16.0f, 0.0f);
    }
    return list->gameObject();
}

void Dropdown::Hide() {
    // Either may be missing, so Hide can be called with nothing open, as OnDisable does.
    if (Object* b = _blocker.Get()) Object::Destroy(b);
    if (Object* l = _list.Get()) Object::Destroy(l);
    _blocker.Reset();
    _list.Reset();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs from the canvas, not from the dropdown, so it would stay open if it were not
    // closed here.
    Hide();
}

} // namespace engine::ui
