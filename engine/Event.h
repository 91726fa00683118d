#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SlotBase {
    bool connected = true;
};
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Remove(SlotBase* slot) = 0;
};
} // namespace detail

// Ends one subscription. Copyable; disconnecting twice, or after the event is gone, is harmless.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventCore> core, std::weak_ptr<detail::SlotBase> slot)
        : _core(std::move(core)), _slot(std::move(slot)) {}

    void Disconnect() {
        auto slot = _slot.lock();
        if (!slot || !slot->connected) return;
        slot->connected = false;
        if (auto core = _core.lock()) core->Remove(slot.get());
        _slot.reset();
    }
    bool Connected() const {
        auto slot = _slot.lock();
        return slot && slot->connected && !_core.expired();
    }

private:
    std::weak_ptr<detail::EventCore> _core;
    std::weak_ptr<detail::SlotBase> _slot;
};

// A connection that ends when it goes out of scope; keep one per subscription in a member.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : _c(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : _c(std::exchange(o._c, Connection{})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            _c.Disconnect();
            _c = std::exchange(o._c, Connection{});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { _c.Disconnect(); }

    void Disconnect() { _c.Disconnect(); }
    bool Connected() const { return _c.Connected(); }

private:
    Connection _c;
};

// Keeps any number of subscriptions and ends them all together.
class ConnectionList {
public:
    ConnectionList() = default;
    ConnectionList(const ConnectionList&) = delete;
    ConnectionList& operator=(const ConnectionList&) = delete;
    ~ConnectionList() { DisconnectAll(); }
    void Add(Connection c) { _list.push_back(std::move(c)); }
    ConnectionList& operator+=(Connection c) { Add(std::move(c)); return *this; }
    void DisconnectAll() {
        for (auto& c : _list) c.Disconnect();
        _list.clear();
    }
    std::size_t Size() const { return _list.size(); }

private:
    std::vector<Connection> _list;
};

// Multicast event: handlers run in subscription order. A raise sees the subscribers of its
// start: handlers added during it first run at the next raise; a handler removed during it is
// not called any more, even in the raise that is running. Raising allocates nothing: the slots
// removed during a raise stay in the list, marked, until the outermost raise has ended.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    Connection Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        _core->slots.push_back(slot);
        ++_core->connected;
        return Connection(std::weak_ptr<detail::EventCore>(_core), std::weak_ptr<detail::SlotBase>(slot));
    }
    Connection operator+=(Handler handler) { return Subscribe(std::move(handler)); }

    void Raise(Args... args) const {
        ++_core->raises;
        if (_core->connected == 0) return;
        // Holds the core alive while the handlers run: a handler may destroy the event itself,
        // so only the core is used from here on.
        struct Depth {
            std::shared_ptr<Core> core;
            explicit Depth(const std::shared_ptr<Core>& c) : core(c) { ++core->depth; }
            ~Depth() {
                if (--core->depth == 0 && core->removedDuringRaise) core->Compact();
            }
        } depth(_core);
        Core& core = *depth.core;
        const std::size_t count = core.slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The slot itself stays put while the list grows: it is held by the list until
            // the raise has ended.
            Slot* slot = core.slots[i].get();
            if (slot->connected && slot->handler) slot->handler(args...);
        }
    }
    // How many raises have begun, and whether one is running now: a handler that leaves during
    // a raise can tell whether it has already been called for it.
    uint64_t RaiseCount() const { return _core->raises; }
    bool IsRaising() const { return _core->depth > 0; }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    void Clear() {
        for (auto& s : _core->slots) s->connected = false;
        _core->connected = 0;
        if (_core->depth > 0) _core->removedDuringRaise = true;
        else _core->slots.clear();
    }
    std::size_t SubscriberCount() const { return _core->connected; }
    bool Empty() const { return _core->connected == 0; }

private:
    struct Slot : detail::SlotBase {
        Handler handler;
    };
    struct Core : detail::EventCore {
        std::vector<std::shared_ptr<Slot>> slots;
        std::size_t connected = 0;
        uint64_t raises = 0;
        int depth = 0;
        bool removedDuringRaise = false;
        // The slot has been marked disconnected already.
        void Remove(detail::SlotBase* slot) override {
            --connected;
            if (depth > 0) {
                removedDuringRaise = true;
                return;
            }
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if (it->get() == slot) {
                    slots.erase(it);
                    return;
                }
            }
        }
        void Compact() {
            removedDuringRaise = false;
            std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->connected; });
        }
    };
    std::shared_ptr<Core> _core;
};

} // namespace engine
