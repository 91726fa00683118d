#pragma once

#include <memory>

namespace engine {

// Shared flag that outlives the thing it describes, so handles can tell when it is gone.
struct LifeBlock {
    bool alive = true;
};

// Base of everything a Ref can point at: scene objects and components.
class Lifetime {
public:
    Lifetime() : _life(std::make_shared<LifeBlock>()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() { _life->alive = false; }

    // Kept here as well as in the shared flag: the frame's loops ask every component.
    bool IsAlive() const { return _alive; }
    const std::shared_ptr<LifeBlock>& LifeToken() const { return _life; }

protected:
    // Marks the thing as gone for every handle while its memory is still valid.
    void MarkDead() {
        _alive = false;
        _life->alive = false;
    }

private:
    std::shared_ptr<LifeBlock> _life;
    bool _alive = true;
};

} // namespace engine
