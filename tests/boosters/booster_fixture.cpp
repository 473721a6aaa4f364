/*
 * Builds boards and cell sets for the booster tests and measures when the pieces of a board burst
 * and vanish. Cells are (row, column) pairs on a 9 by 9 board. A DeathWatch records what stands on
 * the cells when it is made, then Run steps the game frame by frame and samples those records
 * after each step, so an event is dated by the first frame in which it shows. At compares such a
 * time with the expected one and allows for that frame rounding.
 */
#include "boosters/booster_fixture.h"

#include <cmath>
#include <sstream>

#include "platform/core/world.h"
#include "platform/headless/headless_runner.h"

namespace bonbrio::testing {

BoardLayout Quiet() {
    BoardLayout layout = NoGroups();
    SetCell(layout, 8, 8, "4");  // beside the purple cube at (8, 7)
    return layout;
}

Cells AsSet(const CellList& list) {
    Cells out;
    for (const auto& v : list)
        out.insert({static_cast<int>(v.x), static_cast<int>(v.y)});
    return out;
}

Cells RowCells(int row) {
    Cells out;
    for (int c = 0; c < 9; ++c)
        out.insert({row, c});
    return out;
}

Cells ColumnCells(int column) {
    Cells out;
    for (int r = 0; r < 9; ++r)
        out.insert({r, column});
    return out;
}

Cells Square(int row, int column, int reach) {
    Cells out;
    for (int r = row - reach; r <= row + reach; ++r)
        for (int c = column - reach; c <= column + reach; ++c)
            if (ShapesArray::IsOnBoard(r, c))
                out.insert({r, c});
    return out;
}

Cells AllCells() {
    // Reach 4 around (4, 4) spans rows and columns 0 to 8.
    return Square(4, 4, 4);
}

Cells operator+(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

Cells operator-(Cells a, const Cells& b) {
    for (const Cell& cell : b)
        a.erase(cell);
    return a;
}

BoosterController& Boosters() {
    return *BoosterController::Instance();
}

Booster* BoosterAt(const GameFixture& game, int row, int column) {
    return dynamic_cast<Booster*>(game.grid().GetShape(row, column));
}

namespace {

int CountIn(const platform::GameObject* o, const std::string& name) {
    // The comparison gives 1 or 0, so an object counts itself before its descendants are added.
    int n = o->name() == name;
    for (const platform::GameObject* child : o->children())
        n += CountIn(child, name);
    return n;
}

}  // namespace

int CountObjects(GameFixture& game, const std::string& name) {
    int n = 0;
    for (const platform::GameObject* root : game.world().roots())
        n += CountIn(root, name);
    return n;
}

DeathWatch::DeathWatch(GameFixture& game)
    : game_(game),
      start_(game.Time()),
      pieces_(9, std::vector<Watched>(9)),
      cages_(9, std::vector<Watched>(9)) {
    const ShapesArray& grid = game.grid();
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            if (const IShape* piece = grid.GetShape(r, c)) {
                Watched& w = pieces_[r][c];
                w.object = piece->GetGameObject();
                w.sprite = w.object->GetComponent<platform::SpriteRenderer>();
                // The starting alpha is kept so that a piece that was already translucent does not
                // count as fading.
                w.alpha = w.sprite ? w.sprite->color.a : 1;
            }
            if (platform::GameObject* cage = grid.GetCage(r, c))
                cages_[r][c].object = cage;
        }
}

void DeathWatch::Look() {
    const double now = game_.Time() - start_;
    for (auto* table : {&pieces_, &cages_})
        for (auto& row : *table)
            for (Watched& w : row) {
                // The first sighting stands; later frames never move it.
                if (w.gone)
                    continue;
                // A piece that vanishes without fading gets the same time for both events. A cell
                // that was empty from the start also lands here, so it reports the first sampled
                // frame rather than nothing.
                if (!w.object) {
                    w.gone = now;
                    if (!w.burst)
                        w.burst = now;
                } else if (!w.burst && w.sprite && w.sprite->color.a < w.alpha - 1e-3f) {
                    w.burst = now;
                }
            }
}

void DeathWatch::Run(double seconds) {
    // Taking off 1e-6 before rounding up keeps floating-point noise from adding a frame:
    // 30.0000001 gives 30 steps, not 31.
    const int frames =
        static_cast<int>(std::ceil(seconds * platform::HeadlessRunner::kFramesPerSecond - 1e-6));
    for (int i = 0; i < frames; ++i) {
        game_.run().Step();
        Look();
    }
}

std::optional<double> DeathWatch::Burst(int row, int column) const {
    return pieces_[row][column].burst;
}

std::optional<double> DeathWatch::Gone(int row, int column) const {
    return pieces_[row][column].gone;
}

std::optional<double> DeathWatch::CageGone(int row, int column) const {
    return cages_[row][column].gone;
}

::testing::AssertionResult At(std::optional<double> actual, double expected) {
    const double frame = 1.0 / platform::HeadlessRunner::kFramesPerSecond;
    if (!actual)
        return ::testing::AssertionFailure() << "never happened (expected at " << expected << " s)";
    // The window runs from 1 ms early to two frames late, with half a frame more as slack for
    // rounding.
    if (*actual < expected - 1e-3 || *actual > expected + 2.5 * frame)
        return ::testing::AssertionFailure()
               << "happened at " << *actual << " s, expected at " << expected << " s";
    return ::testing::AssertionSuccess();
}

}  // namespace bonbrio::testing
