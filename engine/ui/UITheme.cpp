#include "engine/ui/UITheme.h"

#include "engine/Resources.h"
#include "engine/ui/TextLayout.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine::ui {

namespace {
UITheme& Stored() {
    static UITheme theme;
    return theme;
}
} // namespace

const UITheme& UITheme::Current() { return Stored(); }
void UITheme::Set(const UITheme& theme) { Stored() = theme; }

UITheme UITheme::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::invalid_argument("The UI theme must be an object.");
    UITheme t;
    struct ColorField {
        const char* name;
        glm::vec4 UITheme::*field;
    };
    const ColorField colors[] = {
        {"panel", &UITheme::panel},     {"panelShadow", &UITheme::panelShadow}, {"button", &UITheme::button},
        {"buttonText", &UITheme::buttonText}, {"text", &UITheme::text},        {"mutedText", &UITheme::mutedText},
        {"field", &UITheme::field},     {"accent", &UITheme::accent},           {"blocker", &UITheme::blocker},
    };
    struct NumberField {
        const char* name;
        float UITheme::*field;
    };
    const NumberField numbers[] = {
        {"panelRadius", &UITheme::panelRadius}, {"buttonRadius", &UITheme::buttonRadius},
        {"shadowSoftness", &UITheme::shadowSoftness}, {"fontSize", &UITheme::fontSize},
        {"titleSize", &UITheme::titleSize},     {"minimumTouchSize", &UITheme::minimumTouchSize},
    };
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const auto& c : colors) {
            if (it.key() != c.name) continue;
            known = true;
            glm::vec4 v;
            if (!it.value().is_string() || !TextLayout::ParseColor(it.value().get<std::string>(), v) ||
                it.value().get<std::string>().rfind('#', 0) != 0) {
                throw std::invalid_argument("UI theme field \"" + it.key() + "\" must be a colour such as \"#1E90FF\".");
            }
            t.*(c.field) = v;
        }
        for (const auto& n : numbers) {
            if (it.key() != n.name) continue;
            known = true;
            if (!it.value().is_number() || it.value().get<double>() < 0.0) {
                throw std::invalid_argument("UI theme field \"" + it.key() + "\" must be a number of at least 0.");
            }
            t.*(n.field) = it.value().get<float>();
        }
        if (!known) throw std::invalid_argument("UI theme field \"" + it.key() + "\" is not known.");
    }
    return t;
}

void UITheme::LoadFromResources() {
    if (!Resources::Exists("UITheme")) return;
    try {
        Set(FromJson(Resources::LoadJson("UITheme")));
    } catch (const std::invalid_argument& e) {
        throw ResourceError(Resources::PathOf("UITheme").string() + ": " + e.what());
    }
}

} // namespace engine::ui
