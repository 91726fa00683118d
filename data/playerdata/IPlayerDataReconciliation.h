#pragma once

namespace varnok {

struct PlayerData;

// One step that brings a save record from the version before Version() up to Version().
class IPlayerDataReconciliation {
public:
    virtual ~IPlayerDataReconciliation() = default;
    virtual int Version() const = 0;
    // Changes the record in place.
    virtual void DoReconciliation(PlayerData& playerData) = 0;
};

} // namespace varnok
