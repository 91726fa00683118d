#pragma once

#include <memory>

namespace platform {

// Holds the one implementation of a device service. The stand-in serves until another one
// is set (tests put a scripted one in its place).
template <class Base, class Default>
class ServiceSlot {
public:
    static Base& Get() { return *Shared(); }
    static std::shared_ptr<Base> Shared() {
        if (!Holder()) Holder() = std::make_shared<Default>();
        return Holder();
    }
    // Null goes back to a fresh stand-in at the next use.
    static void Set(std::shared_ptr<Base> service) { Holder() = std::move(service); }

private:
    static std::shared_ptr<Base>& Holder() {
        static std::shared_ptr<Base> holder;
        return holder;
    }
};

} // namespace platform
