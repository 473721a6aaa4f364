/*
 * Keeps the board's grids in step while pieces are entered, moved and taken off. Status, piece
 * reference and cage flag are separate records of one cell, so a cell can be Empty and still refer
 * to a piece, or be Occupied while its reference reads null. Refill goes through PlaceNewShape,
 * which picks a cell by status and by the stable objects above it, then enters the piece with
 * SetShape; a fall goes through MoveShape, which rewrites both cells itself. Screen movement is
 * left to the piece's ChangePosition.
 */
#include "board/shapes_array.h"

#include <utility>
#include <vector>

#include "board/block_catalogue.h"

namespace bonbrio {

ShapesArray::ShapesArray() {
    for (auto& row : status)
        row.fill(PlaceStatus::Empty);
}

IShape* ShapesArray::GetShape(int row, int column) const {
    return IsOnBoard(row, column) ? shapes[row][column].get() : nullptr;
}

void ShapesArray::SetShape(int row, int column, IShape* shape) {
    // A null piece is ignored, so this call cannot be used to clear a cell.
    if (!shape || !IsOnBoard(row, column))
        return;
    // The old status and any earlier piece are not looked at: the former reference is simply
    // replaced, so the caller must have picked the right cell.
    shapes[row][column] = shape;
    status[row][column] = PlaceStatus::Occupied;
    shape->SetRow(row);
    shape->SetColumn(column);
    // Entries are added on each call without a check for duplicates. MoveShape does not come
    // through here, so a falling piece is not listed again.
    if (shape->Type() == ShapeType::CottonCandy) {
        cottonCandies.emplace_back(shape);
    } else if (IsColorChangingCode(shape->GeneralTypeCode())) {
        colorChangingBlocks.emplace_back(shape);
    } else if (shape->IsBooster()) {
        if (platform::GameObject* object = shape->GetGameObject()) {
            platform::Vec3 p = object->position();
            object->SetPosition({p.x, p.y, -6.0f});
        }
    }
}

IShape* ShapesArray::GetShape4Shuffle(int row, int column) {
    // The status test must come first: it gives NotAvailable off the board, which keeps hasCage
    // from being indexed out of range.
    if (GetPlaceStatus(row, column) != PlaceStatus::Occupied || hasCage[row][column])
        return nullptr;
    IShape* shape = shapes[row][column].get();
    if (!shape || !IsColorCode(shape->GeneralTypeCode()))
        return nullptr;
    // The pointer was read before the reset, as the grid now forgets the piece; the caller has to
    // keep the result to put it back on a cell.
    shapes[row][column].reset();
    status[row][column] = PlaceStatus::Empty;
    return shape;
}

PlaceStatus ShapesArray::GetPlaceStatus(int row, int column) const {
    return IsOnBoard(row, column) ? status[row][column] : PlaceStatus::NotAvailable;
}

void ShapesArray::SetPlaceStatus(int row, int column, PlaceStatus value) {
    if (IsOnBoard(row, column))
        status[row][column] = value;
}

bool ShapesArray::HasCage(int row, int column) const {
    return IsOnBoard(row, column) && hasCage[row][column];
}

void ShapesArray::ClearCage(int row, int column) {
    if (IsOnBoard(row, column))
        hasCage[row][column] = false;
}

void ShapesArray::MoveShape(int row, int column, int newRow, int newColumn) {
    if (!IsOnBoard(row, column) || !IsOnBoard(newRow, newColumn))
        return;
    // The move goes by the reference, not the status, and does not check whether the target cell
    // is free.
    IShape* shape = shapes[row][column].get();
    if (!shape)
        return;
    // A move onto its own cell must not empty the cell.
    if (row != newRow || column != newColumn) {
        // The copy has to precede the reset, or the reference would be lost.
        shapes[newRow][newColumn] = shapes[row][column];
        shapes[row][column].reset();
        status[row][column] = PlaceStatus::Empty;
        status[newRow][newColumn] = PlaceStatus::Occupied;
    }
    shape->ChangePosition(newRow, newColumn, ChangePositionType::Drop);
}

void ShapesArray::PlaceNewShape(int column, IShape* shape) {
    if (!shape)
        return;
    // Searches from the bottom up. With a caged piece in row 4 and rows 2 and 5 Empty, row 2 is
    // passed over because the cage blocks the way down, and row 5 is taken.
    for (int row = 0; row < Rows; ++row) {
        if (GetPlaceStatus(row, column) != PlaceStatus::Empty ||
            UpperRowsHasStableObjects(row, column))
            continue;
        SetShape(row, column, shape);
        shape->ChangePosition(row, column, ChangePositionType::Drop);
        return;
    }
}

void ShapesArray::PlaceBubble(int row, int column, platform::GameObject* bubble) {
    if (!bubble || !IsOnBoard(row, column))
        return;
    platform::Vec3 cell = Constants::GetBoardPosition(row, column);
    bubble->SetPosition({cell.x, cell.y, bubble->position().z});
    bubbles[row][column] = bubble;
}

void ShapesArray::PlaceCage(int row, int column, platform::GameObject* cage) {
    if (!cage || !IsOnBoard(row, column))
        return;
    platform::Vec3 cell = Constants::GetBoardPosition(row, column);
    cage->SetPosition({cell.x, cell.y, cage->position().z});
    cages[row][column] = cage;
    hasCage[row][column] = true;
}

bool ShapesArray::IsStableObject(int row, int column) const {
    if (!IsOnBoard(row, column))
        return false;
    // The cage alone decides here, even if the piece reference reads null.
    if (hasCage[row][column])
        return true;
    IShape* shape = shapes[row][column].get();
    return shape &&
           (shape->Type() == ShapeType::CottonCandy || shape->Type() == ShapeType::Windmill);
}

bool ShapesArray::UpperRowsHasStableObjects(int row, int column) const {
    // The cell itself is not tested, and the top row gives false. A cage over a cell that is not
    // Occupied does not block the column.
    for (int above = row + 1; above < Rows; ++above)
        if (GetPlaceStatus(above, column) == PlaceStatus::Occupied && IsStableObject(above, column))
            return true;
    return false;
}

void ShapesArray::RemoveCottonCandy(const IShape* piece) {
    // Passing null removes just the entries whose piece is gone.
    std::erase_if(cottonCandies, [piece](const ShapeRef& r) { return !r || r == piece; });
}

platform::GameObject* ShapesArray::GetBubble(int row, int column) const {
    return IsOnBoard(row, column) ? bubbles[row][column].get() : nullptr;
}

platform::GameObject* ShapesArray::GetCage(int row, int column) const {
    return IsOnBoard(row, column) ? cages[row][column].get() : nullptr;
}

std::array<int, Constants::Rows * Constants::Columns> ShapesArray::RandomCellOrder(
    platform::Random& random) {
    std::array<int, Rows * Columns> order{};
    for (int i = 0; i < Rows * Columns; ++i)
        order[i] = i;
    // Fisher-Yates: every order equally likely, so the first cell that qualifies is a uniform
    // pick among those that do.
    for (int i = Rows * Columns - 1; i > 0; --i)
        std::swap(order[i], order[random.Range(0, i + 1)]);
    return order;
}

}  // namespace bonbrio
