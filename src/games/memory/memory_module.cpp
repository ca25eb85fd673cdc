/*
 * Connects the Memory rules to a session: dealing, table layout, drawing, pointer handling, ending
 * and snapshots. A mouse release goes through PointerUp to Press, which takes an undo point,
 * applies PressMemory, plays sounds, redraws, and finally calls JudgeEnd. JudgeEnd marks the game
 * over and may record a new best score. Snapshots carry the score and the current attempt, and
 * CheckState also verifies that the saved grid itself is a possible Memory position.
 */
#include <algorithm>
#include <array>

#include "game_outcome.h"
#include "game_snapshot.h"
#include "layout_kit.h"
#include "live_settings.h"
#include "memory_game.h"
#include "pile_press.h"
#include "session.h"
#include "sounds.h"
#include "table_view.h"

namespace tamlo {

namespace {

using Field = SnapshotField<MemoryState>;
using namespace snapshot;

// The score and the attempt beside the grid and its face-up marks (docs/snapshot.md).
constexpr std::array kMemoryFields{
    Field{"Memory: score", PerGame(0, 0, 0), 2, 1, 0, 32767, [](const MemoryState& s, int) { return s.score; },
          [](MemoryState& s, int, int v) { s.score = v; }},
    Field{"Memory: cards turned in the attempt", PerGame(0, 0, 2), 1, 1, 0, 2,
          [](const MemoryState& s, int) { return s.turned; }, [](MemoryState& s, int, int v) { s.turned = v; }},
    Field{"Memory: slots of the attempt", PerGame(0, 1, 0), 1, 2, -1, kDeckSize - 1,
          [](const MemoryState& s, int i) { return s.picked[i]; },
          [](MemoryState& s, int i, int v) { s.picked[i] = v; }},
};

// Four rows of nine: Memory of 36 cards and the mine-sweeper.
void LayNineByFour(TableLayout& t, const TableMeasures& f)
{
    // Margins grow with the window. For a width of 800, x0 = 53 and dx = 53 / 8 + 71 = 77. For a
    // height of 600, y0 = 27 and rows are 27 / 3 + 96 = 105 apart.
    const int y0 = (f.H - 384) / 8;
    const int x0 = (f.W - 639) / 3;
    const int dx = x0 / 8 + (f.W < 660 ? 69 : 71);
    // A window narrower than 639 gives a negative x0, so the grid starts at 2 instead.
    const int left = x0 < 0 ? 2 : x0;
    for (int k = 0; k < kSlotCount; ++k) {
        // Slots past 35 all share the last place, column 8 of row 3.
        const int place = std::min(k, 35);
        Put(t, 0, k, left + (place % 9) * dx, y0 + (place / 9) * (y0 / 3 + 96));
    }
}

// Rows of ten: Memory of 52 cards.
void LayMemoryOfFiftyTwo(TableLayout& t, const TableMeasures& f)
{
    // Width 800 gives x0 = 30 and dx = 30 / 9 + 71 = 74. Below the thresholds, fixed margins of 5
    // and pitches of 71 and 96 are used.
    int y0 = (f.CH - 576) / 8, dy = (f.CH - 576) / 16 + 96;
    if (f.H < 660) {
        y0 = 5;
        dy = 96;
    }
    int x0 = (f.W - 710) / 3, dx = x0 / 9 + 71;
    if (f.W < 735) {
        x0 = 5;
        dx = 71;
    }
    // Ten columns: 52 cards fill five rows and two cards of a sixth.
    for (int k = 0; k < kSlotCount; ++k)
        Put(t, 0, k, x0 + (k % 10) * dx, y0 + (k / 10) * dy);
}

// The grid holds 36 cards from six up or all 52, each once and without gaps, nothing lies
// elsewhere, and the cards of the attempt lie face up.
bool PositionPlausible(const SnapshotBytes& bytes)
{
    std::array<int, kDeckSize> copies{};
    int cards = 0;
    int lowest = kRankCount;
    for (int pile = 0; pile < kPileCount; ++pile)
        for (int slot = 0; slot < kSlotCount; ++slot) {
            // Each grid entry is three bytes: suit, rank and a presence flag.
            const int at = kGrid + (pile * kSlotCount + slot) * 3;
            if (bytes[at + 2] == 0)
                continue;
            // Cards may lie only in the grid, in slots 0, 1, 2 and so on without gaps.
            if (pile != kMemoryGrid || slot != cards)
                return false;
            if (++copies[bytes[at] * kRankCount + bytes[at + 1]] > 1)
                return false;
            lowest = std::min<int>(lowest, bytes[at + 1]);
            ++cards;
        }
    // With no duplicates, 52 cards make the whole deck. 36 cards whose lowest rank is 4 (six) are
    // exactly six to ace.
    if (!(cards == kDeckSize && lowest == 0) && !(cards == MemoryCardCount(0) && lowest == 4))
        return false;
    const int turned = ReadSnapshotInt(bytes, PerGame(0, 0, 2), 1);
    // Exactly the first `turned` slots of the attempt hold a slot, and each of those must lie face
    // up. For example, turned = 1 needs picked[0] face up and picked[1] = −1.
    for (int i = 0; i < 2; ++i) {
        const int slot = ReadSnapshotInt(bytes, PerGame(0, 1, i), 1);
        if ((i < turned) != (slot >= 0) || slot >= cards ||
            (slot >= 0 && bytes[kMarks + kMemoryGrid * kSlotCount + slot] == 0))
            return false;
    }
    return true;
}

CardPicture Face(const Session& session, int code)
{
    return CardPicture{static_cast<std::int16_t>(FaceImage(code, session.settings.Get(DeckFaceSet)))};
}

}  // namespace

void MemoryModule::Deal(Session& session)
{
    // A new deal clears the attempt, the over flag and the score.
    state = MemoryState{};
    session.scoreInPlay = 0;
    DealMemory(session.table, session.gameVariant);
}

void MemoryModule::PlayDeal(Session& session)
{
    // Compose shows turned cards only in the Position view, so this must be set for face-up marks
    // to appear.
    session.dealView = DealView::Position;
    session.view->PlayEffect(EffectDeal, -1);
    session.view->Redraw();
    session.view->RefreshTitleAndStatus();
}

TableLayout MemoryModule::Layout(const LayoutInput& input) const
{
    const TableMeasures f = MeasureTable(input);
    TableLayout t = StartLayout(f);
    // Only variant 1 of Memory uses rows of ten. Every other request, including other games laid
    // by this module, gets four rows of nine.
    if (f.game == kMemory && f.variant == 1)
        LayMemoryOfFiftyTwo(t, f);
    else
        LayNineByFour(t, f);
    return t;
}

// Every card of the grid at its place: face up when it is turned, else as a back.
void MemoryModule::Compose(const Session& session, TableScene& scene) const
{
    if (session.gameNumber != kMemory) {
        GameModule::Compose(session, scene);
        return;
    }
    const CardTable& table = session.table;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!table.IsPresent(kMemoryGrid, slot))
            continue;
        const int x = session.layout.SlotX[kMemoryGrid][slot], y = session.layout.SlotY[kMemoryGrid][slot];
        // Both conditions are needed: in any other deal view every card is drawn as a back.
        const bool faceUp = table.marks[kMemoryGrid][slot] != 0 && session.dealView == DealView::Position;
        scene.AddCard(faceUp ? Face(session, table.CardCodeAt(kMemoryGrid, slot)) : PackBack(session), x, y);
    }
}

int MemoryModule::HitTest(const Session& session, int x, int y, PointerTarget& target) const
{
    target.Reset();
    target.x = x;
    target.y = y;
    constexpr std::array<int, 1> kGridPile{kMemoryGrid};
    // Returns −1 for other games or when no grid card is under the pointer, otherwise the slot
    // hit.
    if (session.gameNumber != kMemory || !HitLaidCard(session, x, y, kGridPile, target))
        return -1;
    // The hand cursor shows only on a card that a press would actually turn.
    target.handCursor = MayTurnMemory(session.table, state, target.targetSlot);
    return target.targetSlot;
}

void MemoryModule::PointerUp(Session& session, int button)
{
    // Only button 0 on the grid pile presses; the slot comes from the last hit test.
    if (button == 0 && session.pointer.targetPile == kMemoryGrid)
        Press(session, session.pointer.targetSlot);
}

bool MemoryModule::Press(Session& session, int slot)
{
    // Once every card is open the end (its dialog, a celebration) is under way: nothing more.
    if (session.gameNumber != kMemory || !MayTurnMemory(session.table, state, slot))
        return false;
    // The undo point is taken before PressMemory changes the marks and score, so undo returns to
    // the position before this press.
    TakeUndoPoint(session);
    TableView& view = *session.view;
    view.PlayEffect(EffectHumanCard, -1);
    const MemoryPress press = PressMemory(session.table, state, slot);
    // Two extra sounds play for the two cards turned back, before the new card.
    if (press.turnedBack) {
        view.PlayEffect(EffectHumanCard, -1);
        view.PlayEffect(EffectHumanCard, -1);
    }
    if (press.matched)
        view.PlayEffect(EffectWin, -1);
    if (observer)
        observer->Pressed(press, session.table.CardCodeAt(kMemoryGrid, slot), state.score);
    session.scoreInPlay = state.score;
    view.Redraw();
    view.RefreshTitleAndStatus();
    // Judged after the redraw, so the last card appears before the end begins.
    JudgeEnd(session);
    return true;
}

void MemoryModule::JudgeEnd(Session& session)
{
    if (!MemoryFinished(session.table))
        return;
    // Setting over makes MayTurnMemory refuse every later press.
    state.over = true;
    if (observer)
        observer->Ended(state.score);
    session.endDisplayOn = true;
    // The best of the variant is the highest score of a finished game.
    std::int16_t& best = session.statistics[kMemory][std::clamp(session.gameVariant, 0, 1)];
    if (state.score > best) {
        // The score is capped to fit int16. Statistics are stored and the celebration played only
        // for a new best.
        best = static_cast<std::int16_t>(std::min(state.score, 32767));
        StoreStatistics(session);
        session.view->Celebrate();
    }
    EndWithCode(session, EndMemoryFinished);
}

GameStatusFacts MemoryModule::StatusFacts(const Session&) const
{
    return GameStatusFacts{};
}

void MemoryModule::SaveState(const Session& session, SnapshotBytes& bytes) const
{
    // Nothing is written for any other game number.
    if (session.gameNumber == kMemory)
        WriteFields<MemoryState>(kMemoryFields, state, bytes);
}

bool MemoryModule::CheckState(const Session&, const SnapshotBytes& bytes) const
{
    return ReadSnapshotInt(bytes, kGameNumber, 1) == kMemory && FieldsInRange<MemoryState>(kMemoryFields, bytes) &&
           PositionPlausible(bytes);
}

void MemoryModule::LoadState(Session& session, const SnapshotBytes& bytes)
{
    state = MemoryState{};
    ReadFields<MemoryState>(kMemoryFields, state, bytes);
    // The status reads scoreInPlay, so it is set to the loaded score.
    session.scoreInPlay = state.score;
}

void MemoryModule::Restored(Session& session)
{
    // over is not saved, so it is recomputed from the restored grid.
    state.over = MemoryFinished(session.table);
    session.scoreInPlay = state.score;
    session.view->Redraw();
    session.view->RefreshTitleAndStatus();
}

}  // namespace tamlo
