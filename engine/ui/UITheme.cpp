/*
 * Keeps one theme for the whole process and fills it from JSON. Loading parses into a separate
 * UITheme that starts from the struct's defaults, then copies the result over the stored one, so
 * an exception during parsing leaves the current theme as it was. Without a data file the stored
 * theme stays untouched.
 */
#include "engine/ui/UITheme.h"

#include "engine/DataNode.h"
#include "engine/ui/TextLayout.h"

#include <nlohmann/json.hpp>

namespace engine::ui {

namespace {
// Constructed on the first call, so it is ready even during static initialisation elsewhere.
UITheme& Stored() {
    static UITheme theme;
    return theme;
}
} // namespace

const UITheme& UITheme::Current() { return Stored(); }
// Assigns into the same object, so references obtained from Current() stay valid and see the new
// values.
void UITheme::Set(const UITheme& theme) { Stored() = theme; }

UITheme UITheme::FromJson(const nlohmann::ordered_json& j, const std::string& file) {
    const DataNode doc = DataNode(j, file).ExpectObject();
    UITheme t;
    struct ColorField {
        const char* name;
        glm::vec4 UITheme::*field;
    };
    // A new theme field needs a row in one of these two tables, or its key is rejected as unknown.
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
    for (const auto& [key, value] : doc.Members()) {
        bool known = false;
        for (const auto& c : colors) {
            if (key != c.name) continue;
            known = true;
            glm::vec4 v;
            // A non-string becomes empty text, which lacks the leading # and so ends in the same
            // Fail.
            const std::string text = value.Json().is_string() ? value.String() : std::string();
            if (!TextLayout::ParseColor(text, v) || text.rfind('#', 0) != 0) value.Fail("must be a colour such as \"#1E90FF\"");
            t.*(c.field) = v;
        }
        for (const auto& n : numbers) {
            if (key != n.name) continue;
            known = true;
            t.*(n.field) = static_cast<float>(value.NumberIn(0.0, 1e6));
        }
        if (!known) value.Fail("is not a field of the theme");
    }
    return t;
}

void UITheme::LoadFromResources() {
    if (!Resources::Exists("UITheme")) return;
    const DataFile file = DataFile::Load("UITheme");
    Set(FromJson(file.Root().Json(), file.File()));
}

} // namespace engine::ui
