#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace engine::ui {

class Image;
class Text;

// A choice among options: its caption shows the chosen one; a click opens the list over
// everything on the canvas, with a blocker behind it that closes it when touched elsewhere.
// An option may carry a sprite, shown in the caption image and in its row. The value -1 means
// nothing is chosen: the placeholder shows instead of the caption, and choosing any option
// from there is a change.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::string sprite;
    };

    Event<int> ValueChanged;

    void SetOptions(std::vector<std::string> options);
    void SetOptionData(std::vector<OptionData> options);
    void AddOption(OptionData option);
    void ClearOptions();
    const std::vector<OptionData>& Options() const { return _options; }
    int Value() const { return _value; }
    // Clamped to the options; -1 only means nothing chosen.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void SetCaption(Text* caption);
    void SetCaptionImage(Image* image);
    // Shown instead of the caption while nothing is chosen.
    void SetPlaceholder(Object* placeholder);
    Object* Placeholder() const { return _placeholder.Get(); }

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(_list); }
    // The open list, or null.
    Object* List() const { return _list.Get(); }

    float itemHeight = 64.0f;
    int maxVisibleItems = 5;

    // A press opens or closes the list; a subclass may take the press over.
    void OnPointerClick(PointerEventData& data) override;

protected:
    // The list of options under `root` (the outermost canvas), placed by the dropdown's
    // rectangle `low`..`high` in root units.
    virtual Object* CreateDropdownList(Object* root, const glm::vec2& low, const glm::vec2& high);
    // The full-screen catcher behind the list that closes it.
    virtual Object* CreateBlocker(Object* root);
    void OnDisable() override;
    void OnDestroy() override { Hide(); }

private:
    void Apply(int index, bool notify);
    void RefreshCaption();

    std::vector<OptionData> _options;
    int _value = 0;
    Ref<Text> _caption;
    Ref<Image> _captionImage;
    Ref<Object> _placeholder;
    Ref<Object> _blocker;
    Ref<Object> _list;
};

} // namespace engine::ui
