#pragma once

#include <glm/glm.hpp>

#include <nlohmann/json_fwd.hpp>

namespace engine::ui {

// The look the widget builders start from: colours, corner radii and text sizes. The game's
// values come from the "UITheme" data file; what it leaves out keeps these defaults.
struct UITheme {
    // Solid: a card over another shows none of the texts under it.
    glm::vec4 panel{0.13f, 0.16f, 0.24f, 1.0f};
    glm::vec4 panelShadow{0.0f, 0.0f, 0.0f, 0.45f};
    glm::vec4 button{0.20f, 0.55f, 0.95f, 1.0f};
    glm::vec4 buttonText{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 text{0.95f, 0.96f, 1.0f, 1.0f};
    glm::vec4 mutedText{0.70f, 0.74f, 0.82f, 1.0f};
    glm::vec4 field{0.09f, 0.11f, 0.17f, 1.0f};
    glm::vec4 accent{1.0f, 0.78f, 0.20f, 1.0f};
    glm::vec4 blocker{0.0f, 0.0f, 0.0f, 0.6f};
    float panelRadius = 28.0f;
    float buttonRadius = 20.0f;
    float shadowSoftness = 18.0f;
    float fontSize = 28.0f;
    float titleSize = 40.0f;
    // Touch targets are never smaller than this (UI units).
    float minimumTouchSize = 48.0f;

    static const UITheme& Current();
    static void Set(const UITheme& theme);
    // Reads a theme; colours are "#RRGGBB" or "#RRGGBBAA". Unknown members are errors, named
    // with the file and the field (ResourceError).
    static UITheme FromJson(const nlohmann::ordered_json& j, const std::string& file);
    // Loads the "UITheme" data file, or keeps the defaults when there is none.
    static void LoadFromResources();
};

} // namespace engine::ui
