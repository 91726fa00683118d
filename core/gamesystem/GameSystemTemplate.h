#pragma once

#include "engine/Object.h"
#include "engine/Templates.h"

#include <string>

namespace varnok {

// Registers, from a static initialiser, the template the system lists name: one object of that
// name carrying the system `T`.
//   const GameSystemTemplate<ShopManager> registration("ShopManager");
template <class T>
struct GameSystemTemplate : engine::TemplateRegistration {
    explicit GameSystemTemplate(const std::string& name)
        : TemplateRegistration(name, [name](engine::Object* parent) {
              engine::Object* object = engine::Object::Create(name, parent);
              object->AddComponent<T>();
              return object;
          }) {}
};

} // namespace varnok
