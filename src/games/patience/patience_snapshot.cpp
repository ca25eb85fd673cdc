#include <array>

#include "game_snapshot.h"
#include "patience_games.h"
#include "patience_module.h"
#include "session.h"
#include "table_view.h"

namespace tamlo {

namespace {

using Field = SnapshotField<PatienceState>;
using namespace snapshot;

// What a patience position keeps beside the grid and its face-up marks; the table of
// docs/snapshot.md. A game is saved only between actions, so nothing is ever being carried.
constexpr std::array kPatienceFields{
    Field{"waste counter", PerGame(0, 0, 0), 1, 1, 0, kDeckSize,
          [](const PatienceState& s, int) { return s.wasteCounter; },
          [](PatienceState& s, int, int v) { s.wasteCounter = v; }},
    Field{"cards per press on the stock", PerGame(0, 0, 1), 1, 1, 1, kSpiderColumns,
          [](const PatienceState& s, int) { return s.perPress; }, [](PatienceState& s, int, int v) { s.perPress = v; }},
    Field{"moves of this game", PerGame(0, 0, 2), 2, 1, 0, 32767,
          [](const PatienceState& s, int) { return s.moves; }, [](PatienceState& s, int, int v) { s.moves = v; }},
    Field{"completed runs", PerGame(0, 1, 0), 1, 1, 0, 8,
          [](const PatienceState& s, int) { return s.completedRuns; },
          [](PatienceState& s, int, int v) { s.completedRuns = v; }},
};

int GridByte(int pile, int slot, int part)
{
    return kGrid + (pile * kSlotCount + slot) * 3 + part;
}

// How often each card may lie on the table: once, or for two decks of the variant's suits
// (Spider) eight, four or two times.
std::array<int, kDeckSize> CopiesAllowed(const PatienceRules& rules, int variant)
{
    std::array<int, kDeckSize> copies{};
    copies.fill(1);
    if (rules.deal != DealStyle::TwoDecks)
        return copies;
    for (int code = 0; code < kDeckSize; ++code) {
        const int suit = code / kRankCount;
        copies[code] = variant == 0 ? (suit == Spades ? 8 : 0)
                       : variant == 1 ? (suit == Spades || suit == Hearts ? 4 : 0)
                                      : 2;
    }
    return copies;
}

// Every card of the deck as often as the game has it (a completed run keeps only its king), each
// pile without gaps, face-down cards only where the game has them, nothing on the piles it does
// not use.
bool PositionPlausible(const PatienceRules& rules, const SnapshotBytes& bytes)
{
    const std::array<int, kDeckSize> allowed = CopiesAllowed(rules, ReadSnapshotInt(bytes, kGameVariant, 1));
    std::array<int, kDeckSize> copies{};
    int cards = 0;
    for (int pile = 0; pile < kPileCount; ++pile) {
        const PileRule& row = rules.piles[pile];
        bool ended = false;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const bool here = bytes[GridByte(pile, slot, 2)] != 0;
            if (!here) {
                ended = true;
                continue;
            }
            if (ended || row.role == PileRole::Unused)
                return false;
            const int code = bytes[GridByte(pile, slot, 0)] * kRankCount + bytes[GridByte(pile, slot, 1)];
            if (++copies[code] > allowed[code])
                return false;
            const bool faceUp = bytes[kMarks + pile * kSlotCount + slot] != 0;
            if (!faceUp && (row.role == PileRole::Waste || row.role == PileRole::Foundation))
                return false;
            ++cards;
        }
    }
    if (rules.deal != DealStyle::TwoDecks)
        return cards == kDeckSize;
    const int completed = ReadSnapshotInt(bytes, PerGame(0, 1, 0), 1);
    int kings = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) kings += bytes[GridByte(rules.completedRuns, slot, 2)] != 0;
    return kings == completed && cards + (kRunLength - 1) * completed == 2 * kDeckSize;
}

}  // namespace

void PatienceModule::SaveState(const Session& session, SnapshotBytes& bytes) const
{
    if (PatienceRulesFor(session.gameNumber))
        WriteFields<PatienceState>(kPatienceFields, state, bytes);
}

bool PatienceModule::CheckState(const Session&, const SnapshotBytes& bytes) const
{
    const PatienceRules* rules = PatienceRulesFor(ReadSnapshotInt(bytes, kGameNumber, 1));
    if (!rules || !FieldsInRange<PatienceState>(kPatienceFields, bytes))
        return false;
    const int perPress = ReadSnapshotInt(bytes, PerGame(0, 0, 1), 1);
    return (rules->stock.perPress > 0 ? perPress == rules->stock.perPress : perPress == 1 || perPress == 3) &&
           PositionPlausible(*rules, bytes);
}

void PatienceModule::LoadState(Session&, const SnapshotBytes& bytes)
{
    state = PatienceState{};
    ReadFields<PatienceState>(kPatienceFields, state, bytes);
}

void PatienceModule::Restored(Session& session)
{
    const PatienceRules* rules = PatienceRulesFor(session.gameNumber);
    session.view->Redraw();
    if (rules && rules->countsMoves) {
        session.scoreInPlay = state.moves;
        session.view->RefreshTitleAndStatus();
    }
}

}  // namespace tamlo
