/*
 * Turns world positions into integer cell keys and looks up, occupies or highlights the ground
 * squares stored under them. Placing and removing share one path, PlaceBuildable into
 * ChangeObjectOverCells, with a null object meaning removal. The hover check remembers the squares
 * it visited in _highlightedSquares, so the next check or an explicit clear can switch them off
 * again. Lookups return null for a missing cell, while changes to occupancy throw.
 */
#include "battle/grid/GridController.h"

#include "battle/grid/GroundSquareBehaviour.h"
#include "engine/Object.h"
#include "engine/Transform.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace varnok {

namespace {
// Round half to even, in double precision as the grid was authored.
int RoundToEven(float v) { return static_cast<int>(std::nearbyint(static_cast<double>(v))); }
} // namespace

void GridController::AddCell(GroundSquareBehaviour* square) {
    // A second square that rounds to the same coordinate replaces the first.
    _gridCellDictionary[ConvertPositionToCoordinate(square->transform().Position())] = engine::Ref<GroundSquareBehaviour>(square);
}

GridController::GridCoordinates GridController::ConvertPositionToCoordinate(const glm::vec3& position) {
    // World z becomes YCoordinate. Under the default rounding mode x = 2.5 gives 2 and x = 3.5
    // gives 4.
    return {RoundToEven(position.x), RoundToEven(position.z)};
}

std::vector<GridController::GridCoordinates> GridController::ConvertTransformsToCoordinates(std::span<engine::Transform* const> transforms) {
    std::vector<GridCoordinates> out;
    out.reserve(transforms.size());
    for (engine::Transform* t : transforms) out.push_back(ConvertPositionToCoordinate(t->Position()));
    return out;
}

std::vector<GridController::GridCoordinates> GridController::ConvertPositionsToCoordinates(std::span<const glm::vec3> positions) {
    std::vector<GridCoordinates> out;
    out.reserve(positions.size());
    for (const glm::vec3& p : positions) out.push_back(ConvertPositionToCoordinate(p));
    return out;
}

GroundSquareBehaviour* GridController::GetGroundSquareAtCoordinatesUnsafe(const GridCoordinates& coordinates) const {
    auto it = _gridCellDictionary.find(coordinates);
    // Null covers both a coordinate that was never added and a stored reference that no longer
    // yields a square.
    return it == _gridCellDictionary.end() ? nullptr : it->second.Get();
}

GroundSquareBehaviour* GridController::GetGroundSquareAtPositionUnsafe(const glm::vec3& position) const {
    return GetGroundSquareAtCoordinatesUnsafe(ConvertPositionToCoordinate(position));
}

void GridController::GetGroundSquaresBelow(std::span<engine::Transform* const> checkPositions,
                                           std::vector<GroundSquareBehaviour*>& out) const {
    out.clear();
    // A null transform still adds a null entry, so the results stay in step with the points.
    for (engine::Transform* t : checkPositions) out.push_back(t ? GetGroundSquareAtPositionUnsafe(t->Position()) : nullptr);
}

std::vector<GroundSquareBehaviour*> GridController::GetGroundSquaresBelow(std::span<engine::Transform* const> checkPositions) const {
    std::vector<GroundSquareBehaviour*> out;
    GetGroundSquaresBelow(checkPositions, out);
    return out;
}

bool GridController::CheckPlaceabilityAtGroundSquares(std::span<GroundSquareBehaviour* const> squares) {
    for (GroundSquareBehaviour* s : squares) {
        // A point off the grid counts as blocked, just like an occupied square.
        if (!s || !s->IsAvailable()) return false;
    }
    return true;
}

// The throwing form of the lookup, for callers that cannot go on without the cell.
GroundSquareBehaviour& GridController::CellAt(const GridCoordinates& c) const {
    GroundSquareBehaviour* square = GetGroundSquareAtCoordinatesUnsafe(c);
    if (!square) {
        throw std::out_of_range("The grid has no cell at (" + std::to_string(c.XCoordinate) + ", " +
                                std::to_string(c.YCoordinate) + ").");
    }
    return *square;
}

void GridController::ChangeObjectOverCells(engine::Object* objectToSetOver, const GridCoordinates& main,
                                           std::span<const GridCoordinates> sides) {
    // Every cell is checked before any changes, so a failure leaves the grid as it was.
    CellAt(main);
    for (const GridCoordinates& c : sides) CellAt(c);
    CellAt(main).SetObjectOver(objectToSetOver);
    for (const GridCoordinates& c : sides) CellAt(c).SetObjectOver(objectToSetOver);
}

// The side transforms must not be null, as each is read directly. Their coordinates go into a
// member buffer that keeps its capacity between calls.
void GridController::PlaceBuildable(engine::Object* objectToSetOver, const glm::vec3& mainSquareCoordinate,
                                    std::span<engine::Transform* const> sideSquareCoordinates) {
    _sideBuffer.clear();
    for (engine::Transform* t : sideSquareCoordinates) _sideBuffer.push_back(ConvertPositionToCoordinate(t->Position()));
    ChangeObjectOverCells(objectToSetOver, ConvertPositionToCoordinate(mainSquareCoordinate), _sideBuffer);
}

void GridController::RemoveBuildableOver(const engine::Transform& mainSquareCoordinate,
                                         std::span<engine::Transform* const> sideSquareCoordinates) {
    // The cells are worked out from the present positions, so call this before the building moves;
    // otherwise other cells are freed and the old ones stay occupied.
    PlaceBuildable(nullptr, mainSquareCoordinate.Position(), sideSquareCoordinates);
}

std::vector<GroundSquareBehaviour*> GridController::GetCellsAtDistance(const GroundSquareBehaviour& centre, int d) const {
    std::vector<GroundSquareBehaviour*> out;
    const GridCoordinates c = ConvertPositionToCoordinate(centre.transform().Position());
    auto add = [&](int x, int y) {
        if (GroundSquareBehaviour* s = GetGroundSquareAtCoordinatesUnsafe({x, y})) out.push_back(s);
    };
    // Both rows include their corners and the columns leave them out, so no square repeats at
    // distance 1 or more. At distance 1 that is 3 + 3 + 1 + 1 = 8 squares, less those off the
    // grid.
    for (int x = c.XCoordinate - d; x <= c.XCoordinate + d; ++x) add(x, c.YCoordinate - d);
    for (int x = c.XCoordinate - d; x <= c.XCoordinate + d; ++x) add(x, c.YCoordinate + d);
    for (int y = c.YCoordinate - d + 1; y <= c.YCoordinate + d - 1; ++y) add(c.XCoordinate - d, y);
    for (int y = c.YCoordinate - d + 1; y <= c.YCoordinate + d - 1; ++y) add(c.XCoordinate + d, y);
    return out;
}

bool GridController::CheckIfCellsAtPositionsAvailable(std::span<engine::Transform* const> points) {
    // The old highlight goes first, as squares the building has moved away from would otherwise
    // keep glowing.
    ClearHoveredCoordinates();
    GetGroundSquaresBelow(points, _squaresBuffer);
    // The verdict is for the whole set and is needed before any square is coloured: one blocked
    // cell turns the free ones to the negative colour too.
    const bool placeable = CheckPlaceabilityAtGroundSquares(_squaresBuffer);
    for (GroundSquareBehaviour* s : _squaresBuffer) {
        if (!s) continue;
        s->ToggleHoverAbove(true, placeable);
        _highlightedSquares.emplace_back(s);
    }
    return placeable;
}

void GridController::ClearHoveredCoordinates() {
    for (const auto& ref : _highlightedSquares) {
        // A square built on since it was hovered ignores this call and keeps its built glow.
        if (GroundSquareBehaviour* s = ref.Get()) s->ToggleHoverAbove(false, false);
    }
    _highlightedSquares.clear();
}

} // namespace varnok
