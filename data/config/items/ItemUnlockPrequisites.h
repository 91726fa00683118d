#pragma once

#include <string>

namespace varnok {

// A shop offer that appears only once a level has been played.
class ItemUnlockPrequisites {
public:
    ItemUnlockPrequisites() = default;
    explicit ItemUnlockPrequisites(std::string levelId) : _levelId(std::move(levelId)) {}

    const std::string& LevelId() const { return _levelId; }
    // True without a level; else true when the player has progress for it.
    bool IsUnlocked() const;

private:
    std::string _levelId;
};

} // namespace varnok
