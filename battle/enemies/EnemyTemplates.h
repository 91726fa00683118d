#pragma once

#include "data/ids/EnemyId.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace varnok {

// The enemy templates "Enemies/<EnemyId>", one per kind, built from the kind's model and the
// numbers of "EnemyTemplates" (throw points, life bar); the collider fits the model.
class EnemyTemplates {
public:
    struct LifeBar {
        float height = 0.35f; // above the model's top
        float width = 120.0f; // pixels at a 960 px tall screen
    };
    struct Kind {
        varnok::EnemyId EnemyId;
        std::string model;
        std::vector<glm::vec3> throwPoints;
        bool hasLifeBar = false;
        LifeBar lifeBar;
    };
    struct Data {
        float healthBarHeight = 0.3f;
        std::string projectileModel;
        std::vector<Kind> kinds;
    };

    static constexpr const char* ProjectileTemplate = "Enemies/EnemyProjectile";

    static std::string TemplateNameOf(const EnemyId& id) { return "Enemies/" + id.ToString(); }
    // Every kind that has a class, in the data file's order; a ResourceError names file and
    // field for a broken file.
    static const Data& Load();
    // The file read afresh, each time.
    static Data Read(const std::string& resource);
    // Null for a kind the file does not describe.
    static const Kind* Find(const EnemyId& id);
};

} // namespace varnok
