/*
 * Cycles the battle speed on a press and shows the selected speed on the button. TimeManager holds
 * the speed; this component keeps only a reference to the label and reads the value again at each
 * update.
 */
#include "battle/ui/GameSpeedChangeButton.h"

#include "battle/managers/TimeManager.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/ui/MenuLook.h"

#include <cmath>
#include <fmt/format.h>

namespace varnok {

std::string GameSpeedChangeButton::FormatSpeed(float speed) {
    // Rounded to two decimals, then a second decimal only when it is not 0.
    const long hundredths = std::lround(static_cast<double>(speed) * 100.0);
    // The sign is taken off first because integer division would lose it: -0.5 becomes -50, and
    // -50 / 100 is 0.
    const bool negative = hundredths < 0;
    const long magnitude = negative ? -hundredths : hundredths;
    std::string text = fmt::format("{}{}.{:02}", negative ? "-" : "", magnitude / 100, magnitude % 100);
    // Drops at most one zero, so 2.0 goes from "2.00" to "2.0", while 1.25 stays as it is.
    if (text.back() == '0') text.pop_back();
    return "x" + text;
}

void GameSpeedChangeButton::UpdateView() {
    engine::ui::Text* text = _speedText.Get();
    TimeManager* time = TimeManager::Instance();
    if (text && time) text->SetText(FormatSpeed(time->SelectedTimescale()));
}

void GameSpeedChangeButton::OnPointerDown(engine::ui::PointerEventData&) {
    // The speed has to change before UpdateView reads it back, or the label would lag one press
    // behind.
    if (TimeManager* time = TimeManager::Instance()) time->ChangeSpeedToNextOne();
    UpdateView();
}

GameSpeedChangeButton* GameSpeedChangeButton::Build(engine::Object* parent) {
    engine::ui::Button* button = MenuLook::ColorButton(parent, "GameSpeedChangeButton", "x1.0", {1.0f, 1.0f}, {-20.0f, -96.0f},
                                                       {96.0f, 64.0f}, MenuLook::BlueColor(), 28.0f);
    auto* speed = button->gameObject()->AddComponent<GameSpeedChangeButton>();
    // The "x1.0" given above stays until the first UpdateView. Without a "Label" child the
    // reference stays empty and UpdateView leaves the text alone.
    if (engine::Object* label = button->gameObject()->FindChild("Label")) speed->_speedText.Reset(label->GetComponent<engine::ui::Text>());
    return speed;
}

} // namespace varnok
