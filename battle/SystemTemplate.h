#pragma once

#include "engine/Object.h"
#include "engine/Templates.h"

#include <string>

namespace varnok {

// Registers the template of a battle game system: one object named after it, holding it.
template <class T>
engine::TemplateRegistration SystemTemplate(const std::string& name) {
    return engine::TemplateRegistration(name, [name](engine::Object* parent) {
        engine::Object* object = engine::Object::Create(name, parent);
        object->AddComponent<T>();
        return object;
    });
}

} // namespace varnok
