#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>
#include <vector>

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

namespace platform {

// Draws the oldest open service dialog (the notification prompt, the review sheet) as a
// small card over the game and answers it with the button the player taps. It follows the
// open list every frame, so a dialog answered elsewhere disappears at once.
class DrawnOverlayDialogs : public engine::Component {
public:
    // Above the game's screens, the ads and the store's sheet.
    static constexpr int SortingOrder = 1200;

    // Creates the dialog layer, kept across scene loads.
    static DrawnOverlayDialogs* Install();

    void Update() override;

    // The id of the dialog on screen, 0 when none is.
    uint64_t ShownId() const { return _shownId; }
    // As a tap on the dialog's button of that index; false when nothing is shown there.
    bool Press(int button);

private:
    void Build();
    void Show(uint64_t id);
    void Hide();

    engine::Ref<engine::ui::Image> _blocker;
    engine::Ref<engine::ui::RectTransform> _card;
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Text> _message;
    std::vector<engine::Ref<engine::ui::Button>> _buttons;
    uint64_t _shownId = 0;
};

} // namespace platform
