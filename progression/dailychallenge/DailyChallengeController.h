#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "data/config/levels/DailyChallengeData.h"
#include "data/ids/BuildingId.h"

#include <chrono>
#include <string>

namespace varnok {

class PlayerDataController;

// The daily challenge: a battle that can be played once per UTC day with towers the player
// chooses for it. Prepares today's challenge when it starts (the daily-challenge level reads
// SelectedChallenge), counts the plays of the day in the save and starts the battle. The
// chosen towers live in the player data's slot list ("DailyChallangeSlots").
class DailyChallengeController : public GameSystemBase<DailyChallengeController> {
public:
    static constexpr const char* NoTowersSelectedMessage = "You must select towers to enter challenge!";
    static constexpr const char* NoChancesLeftMessage = "All daily challenge chances are used up!";
    static constexpr const char* SlotLockedMessage = "Obtain more towers to unlock this slot!";

    // A new UTC day since the counted one resets the count (saved) and has a chance; otherwise
    // there is a chance while nothing has been played today.
    bool HasDailyChallengeChances();
    bool IsDailyChallengeCompleted() { return !HasDailyChallengeChances(); }

    // Today's challenge, prepared when the system started.
    const DailyChallengeData& SelectedChallenge() const { return _selectedChallenge; }

    // Counts the play (saved), selects the daily challenge as the world to play and opens the
    // level loading panel in place of the current panel. Spends no energy.
    void StartDailyChallenge();
    // The popup's start: towers chosen for slots 0 and 1 and a chance left today; otherwise
    // the refusal to show is returned in `refusal` and nothing starts.
    bool TryStartDailyChallenge(std::string& refusal);

    // Until the next UTC midnight.
    std::chrono::seconds GetRemainingTimeSpanToNextChallenge() const;

    // The waves of the furthest campaign level (in campaign order) that the player has
    // progress for, or the default daily-challenge waves; today's date; spawn tier one.
    DailyChallengeData LoadRandomDailyChallenge() const;
    void LoadTodaysChallenge() { _selectedChallenge = LoadRandomDailyChallenge(); }

    // The popup's slots: the first as many as the deck holds cards are open.
    int UnlockedSlotCount() const;
    // The tower stored for a slot while a card of it is in the deck. A slot locked since its
    // tower was chosen keeps it, shown and played, until the deck grows back; a stored tower
    // whose card has left the deck counts as not chosen: the challenge never offers a tower the
    // player does not have.
    bool TryGetChosenTower(int slot, BuildingId& tower) const;

protected:
    void OnInitialize() override;
    void OnShutdown() override {}

private:
    static PlayerDataController& PlayerData();

    DailyChallengeData _selectedChallenge;
};

} // namespace varnok
