#pragma once

#include "engine/Lifetime.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// A handle to a scene object or component that reads as absent once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Reset(other.Get()); }

    void Reset(T* target = nullptr) {
        _target = target;
        if (target) {
            _life = static_cast<const Lifetime*>(target)->LifeToken();
            _block = _life.lock().get();
        } else {
            _life.reset();
            _block = nullptr;
        }
    }

    // The flag is read through the plain pointer only while the handle says it still exists,
    // which spares the frame's many reads a locked copy of the handle.
    T* Get() const {
        if (!_target || _life.expired()) return nullptr;
        return _block->alive ? _target : nullptr;
    }

    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* _target = nullptr;
    std::weak_ptr<LifeBlock> _life;
    const LifeBlock* _block = nullptr;
};

} // namespace engine
