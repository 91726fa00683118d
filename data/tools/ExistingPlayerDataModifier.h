#pragma once

#include "data/playerdata/PlayerData.h"

#include <memory>

namespace engine {
class PreferenceStore;
}

namespace varnok {

// The developer's save editor: loads the stored save record, lets it be changed, and writes it
// back under "PlayerData".
class ExistingPlayerDataModifier {
public:
    explicit ExistingPlayerDataModifier(engine::PreferenceStore& store) : _store(store) {}

    // Reads the text under "PlayerData" into the record; std::runtime_error without one, and
    // the save's own JSON error for a text that is not a save.
    void Load();
    // Writes the record under "PlayerData", then empties it.
    void SaveAndClear();
    void Clear() { _playerData.reset(); }

    bool HasPlayerData() const { return _playerData != nullptr; }
    PlayerData& Data();
    void SetData(std::unique_ptr<PlayerData> data) { _playerData = std::move(data); }

private:
    engine::PreferenceStore& _store;
    std::unique_ptr<PlayerData> _playerData;
};

} // namespace varnok
