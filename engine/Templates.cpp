/*
 * Keeps one process-wide table of named builder functions and runs a builder on request, bracketed
 * by the World's BeginBuild and EndBuild.
 */
#include "engine/Templates.h"

#include "engine/Object.h"
#include "engine/World.h"

#include <map>
#include <stdexcept>

namespace engine {

namespace {
std::map<std::string, Templates::Builder>& Registry() {
    // Made on first use, so a static initialiser in another source file can register whatever
    // order the files are initialised in.
    static std::map<std::string, Templates::Builder> registry;
    return registry;
}
} // namespace

// A name registered twice keeps the later builder.
void Templates::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool Templates::Exists(const std::string& name) { return Registry().count(name) > 0; }

std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    for (auto& [name, b] : Registry()) out.push_back(name);
    return out;
}

Object* Templates::Instantiate(const std::string& name, Object* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end()) throw std::invalid_argument("No template named \"" + name + "\".");
    World& w = World::Get();
    w.BeginBuild();
    Object* o = nullptr;
    try {
        // A builder that throws must still reach EndBuild, or the BeginBuild above would stay
        // unmatched.
        o = it->second(parent);
    } catch (...) {
        w.EndBuild();
        throw;
    }
    w.EndBuild();
    if (!o) throw std::runtime_error("Template \"" + name + "\" built nothing.");
    return o;
}

} // namespace engine
