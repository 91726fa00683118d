#pragma once

#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace varnok {

// The level and building templates as data: every file under assets/Levels/ becomes the
// template "Levels/" + its name and every file under assets/Buildings/ "Buildings/" + its name.
// A file is read when its template is instantiated; a broken one, or a level that breaks the
// authoring rules of the enemy path, is refused with an engine::ResourceError naming the file
// and the field or rule at fault.
class BattleTemplates {
public:
    // Registers every template once; later calls only add new files.
    static void RegisterAll();
    static engine::Object* BuildLevel(const std::string& resourceName, engine::Object* parent);
    static engine::Object* BuildBuilding(const std::string& resourceName, engine::Object* parent);
};

} // namespace varnok
