#pragma once

#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace varnok {

// Colour setters for the materials of enemies and ground squares.
class MaterialExtensions {
public:
    // Sets "_EmissionColor" and switches the "_EMISSION" keyword on.
    static void SetEmissionColor(engine::Material& material, const engine::Color& color);
    // Sets "_BaseColor".
    static void SetBaseColor(engine::Material& material, const engine::Color& color);
    // Reads "_EmissionColor".
    static engine::Color GetEmissionColor(const engine::Material& material);
};

} // namespace varnok
