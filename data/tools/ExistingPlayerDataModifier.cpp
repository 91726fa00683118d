/*
 * Keeps one save record in memory between reading and writing it. Load or SetData must come before
 * Data or SaveAndClear, which throw without a record, and edits reach the store only through
 * SaveAndClear.
 */
#include "data/tools/ExistingPlayerDataModifier.h"

#include "data/playerdata/PlayerDataController.h"
#include "engine/PreferenceStore.h"

#include <stdexcept>

namespace varnok {

void ExistingPlayerDataModifier::Load() {
    if (!_store.HasKey(PlayerDataController::PlayerDataKey)) throw std::runtime_error("There is no stored save (\"PlayerData\").");
    _playerData = PlayerData::FromJsonText(_store.GetString(PlayerDataController::PlayerDataKey, ""));
}

void ExistingPlayerDataModifier::SaveAndClear() {
    if (!_playerData) throw std::runtime_error("There is no loaded save to write.");
    _store.SetString(PlayerDataController::PlayerDataKey, _playerData->ToJsonText());
    // Released after the write, so an exception on the line above leaves the edits in memory.
    _playerData.reset();
}

PlayerData& ExistingPlayerDataModifier::Data() {
    if (!_playerData) throw std::runtime_error("There is no loaded save.");
    return *_playerData;
}

} // namespace varnok
