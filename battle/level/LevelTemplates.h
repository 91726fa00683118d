#pragma once

#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace varnok {

// The level and building templates as data: every file under assets/Levels/ becomes the
// template "Levels/" + its name and every file under assets/Buildings/ "Buildings/" + its name.
// A file is read when its template is instantiated (and checked once at launch); a broken one,
// or a level that breaks the
// authoring rules of the enemy path, is refused with an engine::ResourceError naming the file
// and the field or rule at fault.
class BattleTemplates {
public:
    // Registers every template once; later calls only add new files.
    static void RegisterAll();
    // Builds every level and building file once, out of sight, and throws the first file's
    // complaint, so a broken one stops the launch rather than a battle. A file already checked
    // at the same path is not built again.
    static void CheckAll();
    static engine::Object* BuildLevel(const std::string& resourceName, engine::Object* parent);
    static engine::Object* BuildBuilding(const std::string& resourceName, engine::Object* parent);
};

} // namespace varnok
