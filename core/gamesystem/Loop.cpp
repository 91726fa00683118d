/*
 * Gives game systems static access to one loop host, to which the calls here are forwarded.
 * Initialize has to run before the first registration or ticker subscription, because those go
 * through Require, which throws without a live host. Removal and clearing look at the shared
 * reference directly and do nothing when it is empty.
 */
#include "core/gamesystem/Loop.h"

#include "engine/Object.h"

#include <stdexcept>

namespace varnok {

void Loop::Initialize() {
    // A repeated call while the host lives changes nothing, so the hooks registered so far stay in
    // place.
    if (_helper) return;
    engine::Object* o = engine::Object::Create("LoopHelper");
    engine::Object::DontDestroyOnLoad(o);
    _helper.Reset(o->AddComponent<LoopHelper>());
}

LoopHelper& Loop::Require() {
    LoopHelper* h = _helper.Get();
    if (!h) throw std::logic_error("The loop host does not exist; call Loop::Initialize first.");
    return *h;
}

void Loop::RegisterUpdate(std::function<void()> action, const std::string& systemName, const void* owner) {
    Require().RegisterUpdateCallback(std::move(action), systemName, owner);
}
void Loop::RegisterFixedUpdate(std::function<void()> action, const std::string& systemName, const void* owner) {
    Require().RegisterFixedUpdateCallback(std::move(action), systemName, owner);
}
void Loop::RegisterLateUpdate(std::function<void()> action, const std::string& systemName, const void* owner) {
    Require().RegisterLateUpdateCallback(std::move(action), systemName, owner);
}
void Loop::UnRegisterUpdate(const std::string& systemName, const void* owner) {
    // No exception here, unlike registration: a system may shut down after the host has gone.
    if (auto* h = _helper.Get()) h->UnRegisterUpdate(systemName, owner);
}
void Loop::UnRegisterFixedUpdate(const std::string& systemName, const void* owner) {
    if (auto* h = _helper.Get()) h->UnRegisterFixedUpdate(systemName, owner);
}
void Loop::UnRegisterLateUpdate(const std::string& systemName, const void* owner) {
    if (auto* h = _helper.Get()) h->UnRegisterLateUpdate(systemName, owner);
}
engine::Connection Loop::EverySecond(std::function<void()> check) { return Require().Ticker().Subscribe(std::move(check)); }

void Loop::ClearLoop() {
    if (auto* h = _helper.Get()) h->Clear();
}

} // namespace varnok
