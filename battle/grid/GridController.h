#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Color.h"

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {
class Transform;
}

namespace varnok {

class GroundSquareBehaviour;

// The level's grid of ground cells: one cell per world unit, keyed by rounded coordinates.
// Maps positions to cells, records what stands where and highlights cells.
class GridController : public engine::Component {
public:
    struct GridCoordinates {
        int XCoordinate = 0;
        int YCoordinate = 0;
        friend bool operator==(const GridCoordinates&, const GridCoordinates&) = default;
    };
    struct CoordinatesHash {
        std::size_t operator()(const GridCoordinates& c) const noexcept {
            return std::hash<long long>()((static_cast<long long>(c.XCoordinate) << 32) ^ static_cast<unsigned>(c.YCoordinate));
        }
    };
    using GridCellsDictionary = std::unordered_map<GridCoordinates, engine::Ref<GroundSquareBehaviour>, CoordinatesHash>;

    // The first and third are emission intensities far above 1, as authored.
    static constexpr engine::Color PositiveHoverColor{0.0f, 16.0f, 255.0f, 1.0f};
    static constexpr engine::Color NegativeHoverColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color BuiltHighlightEmissionColor{0.0f, 152.0f, 255.0f, 1.0f};
    static constexpr engine::Color EmissionDisabledColor{0.0f, 0.0f, 0.0f, 1.0f};

    // Filled by the level template.
    void AddCell(GroundSquareBehaviour* square);
    const GridCellsDictionary& Cells() const { return _gridCellDictionary; }

    void Initialize() {}

    // Rounds x and z to the nearest integer, ties to even; y is ignored.
    static GridCoordinates ConvertPositionToCoordinate(const glm::vec3& position);
    static std::vector<GridCoordinates> ConvertTransformsToCoordinates(std::span<engine::Transform* const> transforms);
    static std::vector<GridCoordinates> ConvertPositionsToCoordinates(std::span<const glm::vec3> positions);

    GroundSquareBehaviour* GetGroundSquareAtCoordinatesUnsafe(const GridCoordinates& coordinates) const;
    GroundSquareBehaviour* GetGroundSquareAtPositionUnsafe(const glm::vec3& position) const;
    // One entry per point in order, null where no cell exists.
    void GetGroundSquaresBelow(std::span<engine::Transform* const> checkPositions, std::vector<GroundSquareBehaviour*>& out) const;
    std::vector<GroundSquareBehaviour*> GetGroundSquaresBelow(std::span<engine::Transform* const> checkPositions) const;
    // Every entry exists and is available; an empty list gives true.
    static bool CheckPlaceabilityAtGroundSquares(std::span<GroundSquareBehaviour* const> squares);

    void PlaceBuildable(engine::Object* objectToSetOver, const glm::vec3& mainSquareCoordinate,
                        std::span<engine::Transform* const> sideSquareCoordinates);
    void RemoveBuildableOver(const engine::Transform& mainSquareCoordinate, std::span<engine::Transform* const> sideSquareCoordinates);
    // std::out_of_range for a coordinate without a cell.
    void ChangeObjectOverCells(engine::Object* objectToSetOver, const GridCoordinates& main,
                               std::span<const GridCoordinates> sides);

    // The existing squares on the ring at Chebyshev distance `distance`: row y - d, row y + d,
    // then column x - d and column x + d without the corners.
    std::vector<GroundSquareBehaviour*> GetCellsAtDistance(const GroundSquareBehaviour& centre, int distance) const;

    bool CheckIfCellsAtPositionsAvailable(std::span<engine::Transform* const> points);
    void ClearHoveredCoordinates();
    const std::vector<engine::Ref<GroundSquareBehaviour>>& HighlightedSquares() const { return _highlightedSquares; }

private:
    GroundSquareBehaviour& CellAt(const GridCoordinates& c) const;

    GridCellsDictionary _gridCellDictionary;
    std::vector<engine::Ref<GroundSquareBehaviour>> _highlightedSquares;
    std::vector<GroundSquareBehaviour*> _squaresBuffer;
    std::vector<GridCoordinates> _sideBuffer;
};

} // namespace varnok
