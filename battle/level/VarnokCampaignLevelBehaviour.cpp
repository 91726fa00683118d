/*
 * Runs a campaign level as a loop of waves along a path whose parameter 0 is its open end.
 * StartNextWave hands the wave to the spawner and opens the card stage; SwitchToBattleStage then
 * places the spawner on the square just beyond the open end. Kill progress leads to
 * DoOnWaveCompletedSuccessfully, which either saves and sends the spawner away, its return
 * starting the next wave, or collapses it, which wins the level. Path pieces placed by the player
 * are joined in front of the existing waypoints, and the two cached squares are worked out again
 * from the path when a battle stage begins.
 */
#include "battle/level/VarnokCampaignLevelBehaviour.h"

#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/building/BuildingManager.h"
#include "battle/building/PathBehaviour.h"
#include "battle/grid/GridController.h"
#include "battle/grid/GroundSquareBehaviour.h"
#include "battle/managers/CameraManager.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "services/ads/TvkAdController.h"
#include "services/analytics/TvkAnalyticsController.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace varnok {

namespace {
// Vectors of length 1e-5 or less become zero, so a degenerate tangent gives no step at all instead
// of a division by almost nothing.
glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

// A null square is never contained, even if the span itself holds null entries.
bool Contains(std::span<GroundSquareBehaviour* const> squares, const GroundSquareBehaviour* square) {
    return square && std::find(squares.begin(), squares.end(), square) != squares.end();
}

// The signed angle in degrees about world up from one direction to another, in the ground plane.
float SignedYawDegrees(const glm::vec3& from, const glm::vec3& to) {
    // From (0,0,1) to (1,0,0) this is atan2(1, 0), so +90 degrees, the same sense as a positive
    // glm::angleAxis turn about +Y. RecalculatePathWith depends on that agreement.
    return glm::degrees(std::atan2(from.z * to.x - from.x * to.z, from.x * to.x + from.z * to.z));
}
} // namespace

// Empty when there is no player data or no selected world, so callers must cope with an empty
// name.
std::string VarnokCampaignLevelBehaviour::LevelName() const {
    PlayerDataController* playerData = PlayerDataController::Instance();
    if (!playerData || !playerData->HasPlayerData()) return {};
    return playerData->GetSelectedWorldToPlay().value_or(std::string());
}

void VarnokCampaignLevelBehaviour::Initialize() {
    VarnokLevelBehaviour::Initialize();
    // Must follow the base call, which may replace the waypoints from a saved record and
    // initializes the grid. Both squares are then derived from the path actually in use.
    UpdatePathLastSquare();
}

void VarnokCampaignLevelBehaviour::StartLevel() {
    VarnokLevelBehaviour::StartLevel();
    StartNextWave();
    LevelStatsContainer()->StartListening();
}

glm::vec3 VarnokCampaignLevelBehaviour::OpenEndDirection() const {
    return PathToBase ? NormalizedOrZero(PathToBase->EvaluateTangent(0.0f)) : glm::vec3(0.0f);
}

// Finds the square under the path's open end, then the one beyond it. The order matters because
// UpdatePathEndSquare starts from the square stored here; without a grid or path both become null.
void VarnokCampaignLevelBehaviour::UpdatePathLastSquare() {
    varnok::GridController* grid = GridController();
    _lastPathSquare.Reset(grid && PathToBase ? grid->GetGroundSquareAtPositionUnsafe(PathToBase->EvaluatePosition(0.0f)) : nullptr);
    UpdatePathEndSquare();
}

void VarnokCampaignLevelBehaviour::UpdatePathEndSquare() {
    varnok::GridController* grid = GridController();
    GroundSquareBehaviour* last = LastPathSquare();
    // The tangent at parameter 0 points into the path, so subtracting it steps one unit outwards.
    // With the last square at (4,0,2) and a tangent of (1,0,0), the end square is looked up at
    // (3,0,2).
    _pathEndSquare.Reset(grid && last ? grid->GetGroundSquareAtPositionUnsafe(last->transform().Position() - OpenEndDirection()) : nullptr);
}

// Runs before OnLoading and changes nothing in the level, so a rejected record leaves it as the
// template set it up. The reason goes into problem for the log.
bool VarnokCampaignLevelBehaviour::CheckSavedRecord(const UnfinishedLevelData& record, std::string& problem) const {
    if (!VarnokLevelBehaviour::CheckSavedRecord(record, problem)) return false;
    if (record.IsDailyChallenge) {
        problem = "it is a daily challenge's record";
        return false;
    }
    varnok::GridController* grid = GridController();
    if (record.PathToBaseWaypoints.empty() || !grid || !PathToBase) {
        problem = "it holds no path";
        return false;
    }
    // Saved waypoints are in the path's local space, while grid lookups take world positions,
    // hence the transform for each point.
    const engine::Transform& frame = PathToBase->transform();
    for (const PathWaypoint& w : record.PathToBaseWaypoints) {
        if (!grid->GetGroundSquareAtPositionUnsafe(frame.TransformPoint(w.Position))) {
            problem = "its path leaves the grid";
            return false;
        }
    }
    const PathWaypoint& first = record.PathToBaseWaypoints.front();
    // The same outward step as in UpdatePathEndSquare, but computed from the record because the
    // path has not taken over its waypoints yet. Without a square there, neither the spawner nor
    // the next path piece would have a place.
    const glm::vec3 beyond = frame.TransformPoint(first.Position) - NormalizedOrZero(frame.TransformDirection(first.Tangent));
    if (!grid->GetGroundSquareAtPositionUnsafe(beyond)) {
        problem = "its path has no free square beyond its open end";
        return false;
    }
    return true;
}

// Expects a record that CheckSavedRecord accepted. The squares set here are derived again from the
// restored path at the end of Initialize.
void VarnokCampaignLevelBehaviour::OnLoading(const UnfinishedLevelData& record) {
    if (varnok::GridController* grid = GridController()) {
        _lastPathSquare.Reset(grid->GetGroundSquareAtPositionUnsafe(record.LastPathSquarePosition));
        _pathEndSquare.Reset(grid->GetGroundSquareAtPositionUnsafe(record.PathEndSquarePosition));
    }
    if (!PathToBase) return;
    std::vector<engine::SplineWaypoint> waypoints;
    waypoints.reserve(record.PathToBaseWaypoints.size());
    for (const PathWaypoint& w : record.PathToBaseWaypoints) waypoints.push_back({w.Position, w.Tangent, w.Roll});
    PathToBase->SetWaypoints(std::move(waypoints));
    // Distances cached along the spline belong to the old waypoints and have to be dropped
    // whenever these are replaced.
    PathToBase->InvalidateDistanceCache();
}

// Waypoints are appended, so the record must arrive with an empty path, as Save provides. They are
// stored in local space, just as OnLoading puts them back.
void VarnokCampaignLevelBehaviour::OnSaving(UnfinishedLevelData& record) const {
    record.IsDailyChallenge = false;
    if (GroundSquareBehaviour* last = LastPathSquare()) record.LastPathSquarePosition = last->transform().Position();
    if (GroundSquareBehaviour* end = PathEndSquare()) record.PathEndSquarePosition = end->transform().Position();
    if (PathToBase) {
        for (const engine::SplineWaypoint& w : PathToBase->Waypoints()) record.PathToBaseWaypoints.push_back({w.position, w.tangent, w.roll});
    }
}

void VarnokCampaignLevelBehaviour::SendWaveProgressionEvent(int type) const {
    if (TvkAnalyticsController* analytics = TvkAnalyticsController::Instance()) {
        // The event carries two steps, the world's name and the wave, for example "Wave_3".
        analytics->SendProgressionEvent({LevelName(), fmt::format("Wave_{0}", CurrentWaveNumber())},
                                        static_cast<TvkAnalyticsProgressionEventType>(type));
    }
}

// The wave counts as started when its card stage opens, not when enemies appear: the event and the
// analytics are sent before the player has picked a card.
void VarnokCampaignLevelBehaviour::StartNextWave() {
    if (IsCompleted()) return;
    WaveStarted.Raise(CurrentWaveNumber());
    SendWaveProgressionEvent(static_cast<int>(TvkAnalyticsProgressionEventType::Start));
    const WaveSpecification& wave = GameConfiguration::Current().LevelConfiguration().GetSpecificationOfWave(LevelName(), CurrentWaveNumber());
    if (wave.IsABossWave) {
        if (CameraManager* camera = CameraManager::Instance()) camera->DoBossVignette();
    }
    // The enemies must be set before the card stage opens, because ending that stage starts the
    // spawning.
    if (EnemySpawner* spawner = Spawner()) spawner->SetEnemyData(wave);
    SwitchToCardSelectionStage();
}

void VarnokCampaignLevelBehaviour::SwitchToBattleStage() {
    VarnokLevelBehaviour::SwitchToBattleStage();
    WaveProgressUpdated.Raise(0.0f);
    // Pieces joined during the card stage have moved the open end, so the squares are refreshed
    // before the spawner is placed by them.
    UpdatePathLastSquare();
    const glm::vec3 d = OpenEndDirection();
    SetWaveGoingOn(true);
    // The spawner stands beyond the open end and faces along the tangent, towards the path.
    if (GroundSquareBehaviour* end = PathEndSquare()) SpawnEnemySpawnerAt(end->transform().Position(), d);
}

void VarnokCampaignLevelBehaviour::SpawnEnemySpawnerAt(const glm::vec3& position, const glm::vec3& spawnerForward) {
    PlayerDataController* playerData = PlayerDataController::Instance();
    // An absent selection gives an empty world name, which is still passed to the configuration
    // lookup for the tier.
    const std::string world = playerData && playerData->HasPlayerData() ? playerData->GetSelectedWorldToPlay().value_or(std::string()) : std::string();
    const EnemySpawnTier tier = GameConfiguration::Current().LevelConfiguration().GetWorldSpecification(world).EnemySpawnTier;
    if (EnemySpawner* spawner = Spawner()) spawner->PlaceAtAndStartSpawning(position, spawnerForward, tier);
}

void VarnokCampaignLevelBehaviour::OnEnemyKillProgressUpdated(float newProgress, bool areAllEnemiesDead) {
    WaveProgressUpdated.Raise(newProgress);
    if (areAllEnemiesDead) DoOnWaveCompletedSuccessfully();
}

void VarnokCampaignLevelBehaviour::DoOnWaveCompletedSuccessfully() {
    // A level already decided, for example by the base exploding, must not gain another cleared
    // wave.
    if (IsCompleted()) return;
    if (CameraManager* camera = CameraManager::Instance()) camera->StopBossVignette();
    SetWaveGoingOn(false);
    WaveCompleted.Raise(CurrentWaveNumber());
    SendWaveProgressionEvent(static_cast<int>(TvkAnalyticsProgressionEventType::Complete));
    // Advanced only after the event and analytics above, so that they report the wave just
    // cleared, and before the save, which stores the number of cleared waves.
    ++CurrentWaveIndex;
    // An interstitial follows the 10th, 20th, 30th cleared wave and so on, counted from the start
    // of the world even in a resumed level.
    if (CurrentWaveIndex > 0 && CurrentWaveIndex % 10 == 0) {
        if (TvkAdController* ads = TvkAdController::Instance()) ads->StartInterstitialAd();
    }
    // With 10 waves, clearing the ninth makes the index 9, and 10 < 10 is false, so the level is
    // saved and goes on. Clearing the tenth makes it 10, and 10 < 11 ends the level without a
    // save.
    if (GameConfiguration::Current().LevelConfiguration().GetWaveCountOf(LevelName()) < CurrentWaveIndex + 1) {
        DestroyEnemySpawner();
    } else {
        Save();
        if (EnemySpawner* spawner = Spawner()) spawner->FlyAway();
    }
}

void VarnokCampaignLevelBehaviour::OnEnemySpawnerFlyBackCompleted() { StartNextWave(); }

// Only begins the ending. The level is completed in OnEnemySpawnerCollapsed, once the spawner
// reports that it has collapsed.
void VarnokCampaignLevelBehaviour::DestroyEnemySpawner() {
    EnemySpawner* spawner = Spawner();
    if (!spawner) return;
    spawner->Collapse();
    if (CameraManager* camera = CameraManager::Instance()) camera->FocusCameraTo(&spawner->transform(), 0.0f, true);
}

void VarnokCampaignLevelBehaviour::FlyEnemySpawner() {
    if (EnemySpawner* spawner = Spawner()) spawner->FlyAway();
}

void VarnokCampaignLevelBehaviour::OnEnemySpawnerCollapsed() {
    // Disconnected first, so a repeated event cannot come back here while the level is being
    // completed.
    _spawnerCollapsed.Disconnect();
    CompleteLevel(true);
}

// Reached through EndLevelWithFail, before the level is marked completed; it reports the wave that
// was being played.
void VarnokCampaignLevelBehaviour::DoOnLevelFailed() { SendWaveProgressionEvent(static_cast<int>(TvkAnalyticsProgressionEventType::Fail)); }

// The base Initialize calls this before saved data is restored. The handlers capture this, so
// UnSubscribeFromLevelElements has to drop each connection made here.
void VarnokCampaignLevelBehaviour::SubscribeToLevelElements() {
    VarnokLevelBehaviour::SubscribeToLevelElements();
    _pathAdded = BuildingManager::APathAdded.Subscribe([this](PathBehaviour* path) { OnAPathAdded(path); });
    if (EnemySpawner* spawner = Spawner()) {
        _spawnerCollapsed = spawner->Collapsed.Subscribe([this] { OnEnemySpawnerCollapsed(); });
        _spawnerFlyBackCompleted = spawner->FlyBackCompleted.Subscribe([this] { OnEnemySpawnerFlyBackCompleted(); });
    }
}

void VarnokCampaignLevelBehaviour::UnSubscribeFromLevelElements() {
    VarnokLevelBehaviour::UnSubscribeFromLevelElements();
    _pathAdded.Disconnect();
    _spawnerCollapsed.Disconnect();
    _spawnerFlyBackCompleted.Disconnect();
}

bool VarnokCampaignLevelBehaviour::CheckIfPlaceIsSuitableForPlacingTower(std::span<GroundSquareBehaviour* const> squares) const {
    // The square beyond the open end is kept free of towers, since the spawner and the next path
    // piece both need it.
    return !Contains(squares, PathEndSquare());
}

// A piece fits when it covers the end square, one of its ends touches the last path square and its
// other end leads to a free square. Either end may be the one that touches; RecalculatePathWith
// later works out the direction.
bool VarnokCampaignLevelBehaviour::CheckIfPlaceIsSuitableForPlacingPath(std::span<GroundSquareBehaviour* const> squares,
                                                                        const PathBehaviour* piece) const {
    if (!Contains(squares, PathEndSquare())) return false;
    varnok::GridController* grid = GridController();
    if (!grid || !piece || !piece->Path || !piece->StartPoint || !piece->EndPoint) return false;
    const engine::SplinePath& spline = *piece->Path;
    // In normalized units 0 and 1 are the two ends of the piece, however many waypoints it has.
    const glm::vec3 startTangent = NormalizedOrZero(spline.EvaluateTangentAtUnit(0.0f, engine::PositionUnits::Normalized));
    const glm::vec3 endTangent = NormalizedOrZero(spline.EvaluateTangentAtUnit(1.0f, engine::PositionUnits::Normalized));
    GroundSquareBehaviour* before = grid->GetGroundSquareAtPositionUnsafe(piece->StartPoint->transform().Position() - startTangent);
    GroundSquareBehaviour* after = grid->GetGroundSquareAtPositionUnsafe(piece->EndPoint->transform().Position() + endTangent);
    // Both neighbours must lie on the grid, so a piece leading off its edge is refused and an end
    // square remains for the spawner.
    if (!before || !after) return false;
    const GroundSquareBehaviour* last = LastPathSquare();
    return (before->IsAvailable() && !after->IsAvailable() && after == last) ||
           (after->IsAvailable() && !before->IsAvailable() && before == last);
}

glm::vec3 VarnokCampaignLevelBehaviour::GetDefaultBuildPosition() const {
    return _initialBuildPosition ? _initialBuildPosition->transform().Position() : glm::vec3(0.0f);
}

glm::vec3 VarnokCampaignLevelBehaviour::GetPathEndPosition() const {
    GroundSquareBehaviour* end = PathEndSquare();
    return end ? end->transform().Position() : glm::vec3(0.0f);
}

void VarnokCampaignLevelBehaviour::OnAPathAdded(PathBehaviour* newPath) {
    if (!newPath) return;
    RecalculatePathWith(*newPath);
    if (CameraManager* camera = CameraManager::Instance()) camera->AddPathToFocus(&newPath->transform());
}

// Puts the piece's waypoints in front of the existing ones, so that parameter 0 moves to the
// piece's far end. Positions and tangents are converted from the piece's local space to the
// path's.
void VarnokCampaignLevelBehaviour::RecalculatePathWith(const PathBehaviour& newPath) {
    if (!PathToBase || !newPath.Path) return;
    engine::SplinePath& p = *PathToBase;
    const engine::SplinePath& t = *newPath.Path;
    const engine::Transform& pFrame = p.transform();
    const engine::Transform& tFrame = newPath.transform();
    const glm::vec3 s = p.EvaluatePosition(0.0f);
    const float a = SignedYawDegrees(pFrame.Forward(), tFrame.Forward());
    // The factor turns degrees into radians. Tangents are turned only by the yaw between the two
    // frames, so a difference in tilt or scale would reach the positions but not the tangents.
    const glm::quat r = glm::angleAxis(a * 0.017453292f, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 entry = newPath.EntryPosition();
    const glm::vec3 exit = newPath.ExitPosition();
    const auto& pw = p.Waypoints();
    const auto& tw = t.Waypoints();
    const std::size_t n = tw.size();
    std::vector<engine::SplineWaypoint> joined(n + pw.size());
    // The old waypoints keep their order behind the n new ones: with 2 new and 5 old, the old ones
    // take indices 2 to 6.
    std::copy(pw.begin(), pw.end(), joined.begin() + static_cast<std::ptrdiff_t>(n));
    // If the piece's exit is nearer the old open end, the piece already runs towards the base and
    // keeps its order. Otherwise, equal distances included, it is reversed.
    const bool forwards = glm::distance(s, entry) > glm::distance(s, exit);
    for (std::size_t j = 0; j < n; ++j) {
        const glm::vec3 position = pFrame.InverseTransformPoint(tFrame.TransformPoint(tw[j].position));
        if (forwards) {
            joined[j] = {position, r * tw[j].tangent, tw[j].roll};
        } else {
            // Reversal fills from the back, so with n = 3 the waypoints 0, 1, 2 go to 2, 1, 0. The
            // tangents are negated to point along the new direction of travel.
            joined[n - 1 - j] = {position, r * -tw[j].tangent, tw[j].roll};
        }
    }
    p.SetWaypoints(std::move(joined));
    p.InvalidateDistanceCache();
}

} // namespace varnok
