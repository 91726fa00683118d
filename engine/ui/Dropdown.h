#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace engine::ui {

class Text;

// A choice among options: its caption shows the chosen one; a click opens the list over
// everything on the canvas, with a blocker behind it that closes it when touched elsewhere.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    Event<int> ValueChanged;

    void SetOptions(std::vector<std::string> options);
    const std::vector<std::string>& Options() const { return _options; }
    int Value() const { return _value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void SetCaption(Text* caption);

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(_list); }
    // The open list, or null.
    Object* List() const { return _list.Get(); }

    float itemHeight = 64.0f;
    int maxVisibleItems = 5;

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDisable() override;
    void OnDestroy() override { Hide(); }

private:
    void Apply(int index, bool notify);
    void RefreshCaption();

    std::vector<std::string> _options;
    int _value = 0;
    Ref<Text> _caption;
    Ref<Object> _blocker;
    Ref<Object> _list;
};

} // namespace engine::ui
