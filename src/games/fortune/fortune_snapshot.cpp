/*
 * Writes, checks and restores a fortune's FortuneState in a snapshot through one table of fields.
 * Each field gives a name, its place, its width and count, the range it must lie in, and a getter
 * and setter on FortuneState. SaveState and LoadState walk the same table, so a field added there
 * is saved and loaded alike. CheckState accepts bytes only when the game number is a fortune and
 * every field lies in its range. Restored only redraws the table from the state already loaded.
 */
#include <array>

#include "fortune_module.h"
#include "game_snapshot.h"
#include "session.h"
#include "table_view.h"

namespace tamlo {

namespace {

using Field = SnapshotField<FortuneState>;
using namespace snapshot;

// What a fortune keeps beside the grid; the table of docs/snapshot.md.
constexpr std::array kFortuneFields{
    Field{"stage", PerGame(0, 0, 0), 1, 1, 0, 38, [](const FortuneState& s, int) { return s.stage; },
          [](FortuneState& s, int, int v) { s.stage = v; }},
    Field{"nine piles laid", PerGame(0, 0, 1), 1, 1, 0, 1, [](const FortuneState& s, int) { return int{s.laid}; },
          [](FortuneState& s, int, int v) { s.laid = v != 0; }},
    Field{"told", PerGame(0, 0, 2), 1, 1, 0, 1, [](const FortuneState& s, int) { return int{s.told}; },
          [](FortuneState& s, int, int v) { s.told = v != 0; }},
    Field{"verdict", PerGame(0, 0, 3), 1, 1, -1, 38, [](const FortuneState& s, int) { return s.verdict; },
          [](FortuneState& s, int, int v) { s.verdict = v; }},
    Field{"chosen card", PerGame(0, 1, 0), 1, 1, -1, kDeckSize - 1,
          [](const FortuneState& s, int) { return s.chosen; }, [](FortuneState& s, int, int v) { s.chosen = v; }},
    Field{"marked slot", PerGame(0, 1, 1), 1, 1, -1, kSlotCount - 1,
          [](const FortuneState& s, int) { return s.marked; }, [](FortuneState& s, int, int v) { s.marked = v; }},
    Field{"selected pile", PerGame(0, 1, 2), 1, 1, -1, kLastSquare,
          [](const FortuneState& s, int) { return s.selected; }, [](FortuneState& s, int, int v) { s.selected = v; }},
    Field{"card shown", PerGame(0, 1, 3), 1, 1, -1, kDeckSize - 1,
          [](const FortuneState& s, int) { return s.shown; }, [](FortuneState& s, int, int v) { s.shown = v; }},
};

}  // namespace

void FortuneModule::SaveState(const Session&, SnapshotBytes& bytes) const
{
    // Writes every entry of kFortuneFields from the current state, in the table's order.
    WriteFields<FortuneState>(kFortuneFields, state, bytes);
}

bool FortuneModule::CheckState(const Session&, const SnapshotBytes& bytes) const
{
    // The fortune games must be numbered without gaps from kPiramidka to kDestiny, because any
    // number outside that span is rejected here before the fields are checked.
    const int game = ReadSnapshotInt(bytes, kGameNumber, 1);
    return game >= kPiramidka && game <= kDestiny && FieldsInRange<FortuneState>(kFortuneFields, bytes);
}

void FortuneModule::LoadState(Session&, const SnapshotBytes& bytes)
{
    // Reset first, so that the loaded state depends on the bytes alone and nothing of the previous
    // fortune remains.
    state = FortuneState{};
    ReadFields<FortuneState>(kFortuneFields, state, bytes);
}

void FortuneModule::Restored(Session& session)
{
    // Nothing is derived from the loaded state, so a redraw is all that restoring needs.
    session.view->Redraw();
}

}  // namespace tamlo
