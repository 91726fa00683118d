#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Object;
namespace ui {
class Button;
}
} // namespace engine

namespace varnok {

// The lower part both card popups share: a titled row of price or refund tiles above a pair of
// buttons, the one on the left for stepping back.
struct UpgradePopupFooter {
    struct ButtonLook {
        std::string name;
        std::string label;
        glm::vec4 color;
    };

    engine::Object* tileRow = nullptr;
    engine::ui::Button* left = nullptr;
    engine::ui::Button* right = nullptr;

    static UpgradePopupFooter Build(engine::Object* card, float width, const std::string& title, float titleY, float rowY, float tileSize,
                                    const ButtonLook& left, const ButtonLook& right, float buttonY);
};

} // namespace varnok
