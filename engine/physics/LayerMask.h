#pragma once

#include <initializer_list>
#include <string>

namespace engine {

// The 32 named physics layers and masks of them. Names come from the "PhysicsSettings"
// resource when it exists (read on first use); the first layers have built-in names.
class LayerMask {
public:
    static constexpr int LayerCount = 32;
    static constexpr int Everything = -1;
    static constexpr int Nothing = 0;

    // -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    // Empty for an unnamed layer or an index out of range.
    static std::string LayerToName(int layer);
    // Bits of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> names);
    static int GetMask(const std::string& name) { return GetMask({name}); }
    static bool Contains(int mask, int layer) {
        return layer >= 0 && layer < LayerCount && (static_cast<unsigned>(mask) >> layer) & 1u;
    }

    static void SetLayerName(int layer, const std::string& name);
    // Whether colliders on these two layers touch (contacts and triggers); queries ignore this.
    static bool LayersCollide(int a, int b);
    // Bits of every layer that colliders on this one touch (none for a layer out of range).
    static int CollidingMask(int layer);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    // Reads the settings resource again (names and ignored pairs); tests call it after Reset.
    static void LoadSettings(const std::string& resourceName = "PhysicsSettings");
    // Built-in names only, every pair colliding.
    static void Reset();
};

} // namespace engine
