/*
 * Describes post-processing as effects in a profile. A Volume shares ownership of its profile, the
 * profile alone owns its effects, and readers ask for an effect by type and then check its active
 * flag themselves.
 */
#pragma once

#include "engine/Component.h"
#include "engine/render/Color.h"

#include <memory>
#include <vector>

namespace engine {

// One effect of a post-processing profile.
class VolumeComponent {
public:
    // Lets the profile delete effects through this base, and makes the dynamic_cast in TryGet
    // possible.
    virtual ~VolumeComponent() = default;
    bool active = true;
};

// Darkens the edges of the picture; intensity 0 shows nothing, 1 is a heavy frame.
class Vignette : public VolumeComponent {
public:
    float intensity = 0.0f;
    float smoothness = 0.35f;
    Color color = Color::Black();
};

class VolumeProfile {
public:
    // The returned pointer is valid as long as the profile lives: when the list grows, the
    // unique_ptrs move but the effects stay put.
    template <class T>
    T* Add() {
        _components.push_back(std::make_unique<T>());
        return static_cast<T*>(_components.back().get());
    }
    // Finds the first effect that is a T or derives from it, so a second T is not reached. On a
    // miss, out becomes null.
    template <class T>
    bool TryGet(T*& out) const {
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out = t;
                return true;
            }
        }
        out = nullptr;
        return false;
    }
    const std::vector<std::unique_ptr<VolumeComponent>>& Components() const { return _components; }

private:
    std::vector<std::unique_ptr<VolumeComponent>> _components;
};

// Post-processing for every camera while its object is active.
class Volume : public Component {
public:
    Volume();
    ~Volume() override;

    const std::shared_ptr<VolumeProfile>& profile() const { return _profile; }
    void SetProfile(std::shared_ptr<VolumeProfile> p) { _profile = std::move(p); }
    float Weight() const { return _weight; }
    void SetWeight(float w) { _weight = w; }

    static const std::vector<Volume*>& ActiveVolumes();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<VolumeProfile> _profile = std::make_shared<VolumeProfile>();
    float _weight = 1.0f;
};

} // namespace engine
