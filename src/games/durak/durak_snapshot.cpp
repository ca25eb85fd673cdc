/*
 * Maps the Durak module's state, flow and rules to fixed places in the game snapshot through a
 * table of fields, each with a place, a size and an allowed range. SaveState writes the table.
 * CheckState checks the ranges and a few cross rules, including how often each card appears in the
 * grid. LoadState then clears the scratch slots, rebuilds the rules from settings and reads the
 * fields back. Restored shows the status and turn marks on the view. TakeUndoSnapshot saves an
 * earlier state by swapping it in for the length of one save.
 */
#include "durak_snapshot.h"

#include <array>

#include "clock.h"
#include "durak_module.h"
#include "game_snapshot.h"
#include "live_settings.h"
#include "session.h"
#include "table_view.h"

namespace tamlo {

namespace {

constexpr int kScratchPile = 14;
constexpr int kScratchSlots = 5;
constexpr int kFlagBytes = 7;  // 52 slot flags, eight to a byte, slot 0 in bit 0 of the first
// The last flag byte holds only slots 48 … 51, so its four low bits are its whole range.
constexpr int kLastFlagByteHigh = 0x0f;
constexpr int kMostPoints = 2 * kDeckSize;
constexpr int kLastStatusCode = 100;
constexpr int kLastStatusMode = 9;

// This context is handed to every getter and setter, so a field can touch the session's settings
// as well as the module.
struct DurakParts {
    Session* session;
    DurakModule* durak;
};
using Field = SnapshotField<DurakParts>;

// Slots index*8 … index*8+7 are packed with the lowest slot in bit 0, stopping at kSlotCount. For
// example, flags set at slots 8 and 10 give byte 1 the value 5.
int FlagByte(const std::array<bool, kSlotCount>& flags, int index)
{
    int byte = 0;
    for (int bit = 0; bit < 8 && index * 8 + bit < kSlotCount; ++bit) byte |= flags[index * 8 + bit] ? 1 << bit : 0;
    return byte;
}

// This is the inverse of FlagByte. Bits past kSlotCount are ignored, so byte 6 sets only four
// flags.
void SetFlagByte(std::array<bool, kSlotCount>& flags, int index, int byte)
{
    for (int bit = 0; bit < 8 && index * 8 + bit < kSlotCount; ++bit) flags[index * 8 + bit] = (byte >> bit & 1) != 0;
}

// Where each value of a Durak game lives in the snapshot, in the order of restoring; the table
// of docs/snapshot.md. Kind 24 keeps its own state from PerGame(9, 0, 0).
using namespace snapshot;
// Judging by their use here, each Field gives a name and offset, then the bytes per value, the
// number of values, the lowest and highest value, a getter and a setter.
constexpr std::array kDurakFields{
    Field{"attacker", kInitiative, 1, 1, 0, kMaxPlayers - 1,
          [](const DurakParts& p, int) { return p.durak->state.firstMover; },
          [](DurakParts& p, int, int v) { p.durak->state.firstMover = v; }},
    Field{"phase", kPhase, 1, 1, PhaseNormal, PhaseMustTake,
          [](const DurakParts& p, int) -> int { return p.durak->flow.phase; },
          [](DurakParts& p, int, int v) { p.durak->flow.phase = BoutPhaseFrom(v); }},
    Field{"players − 2", kPlayers, 1, 1, 0, kMaxPlayers - 2,
          [](const DurakParts& p, int) { return p.durak->rules.players - 2; },
          [](DurakParts& p, int, int v) {
              // The snapshot stores the player count less two, so 0 … kMaxPlayers−2 covers two to
              // kMaxPlayers seats.
              p.durak->rules.players = v + 2;
              // The setting is updated too, so the settings agree with the restored rules.
              p.session->settings.Set(DurakPlayersMinusTwo, v);
          }},
    Field{"cards laid for one answer", kSeveralCards, 1, 1, 0, 1,
          [](const DurakParts& p, int) { return p.durak->state.batchPending ? 1 : 0; },
          [](DurakParts& p, int, int v) { p.durak->state.batchPending = v != 0; }},
    Field{"transfer lock", kSecondTurn, 1, 1, 0, 1,
          [](const DurakParts& p, int) { return p.durak->state.transferLock ? 1 : 0; },
          [](DurakParts& p, int, int v) { p.durak->state.transferLock = v != 0; }},
    Field{"first bout done", kFirstBout, 1, 1, 0, 1,
          [](const DurakParts& p, int) { return p.durak->state.firstBoutDone; },
          [](DurakParts& p, int, int v) { p.durak->state.firstBoutDone = v; }},
    Field{"status message", kStatusCode, 1, 1, -1, kLastStatusCode,
          [](const DurakParts& p, int) { return p.durak->flow.statusCode; },
          [](DurakParts& p, int, int v) { p.durak->flow.statusCode = v; }},
    Field{"Move-button mode", kStatusMode, 1, 1, -1, kLastStatusMode,
          [](const DurakParts& p, int) { return p.durak->flow.statusMode; },
          [](DurakParts& p, int, int v) { p.durak->flow.statusMode = v; }},
    Field{"believe/exchange mode", kGameValues, 1, 1, kBelieveExchanged, kBelieveChoosing,
          [](const DurakParts& p, int) { return p.durak->state.believeMode; },
          [](DurakParts& p, int, int v) { p.durak->state.believeMode = v; }},
    // Kind 4 sends every other beaten bout back: only the counter's parity matters.
    Field{"restock parity", kGameValues + 1, 1, 1, 0, 1,
          [](const DurakParts& p, int) { return p.durak->flow.restockCounter & 1; },
          [](DurakParts& p, int, int v) { p.durak->flow.restockCounter = v; }},
    Field{"previous game had a loser", kGameFlag, 1, 1, 0, 1,
          [](const DurakParts& p, int) { return p.durak->state.previousGameHadLoser ? 1 : 0; },
          [](DurakParts& p, int, int v) { p.durak->state.previousGameHadLoser = v != 0; }},
    Field{"defender", kDefender, 1, 1, 0, kMaxPlayers - 1,
          [](const DurakParts& p, int) { return p.durak->state.defender; },
          [](DurakParts& p, int, int v) { p.durak->state.defender = v; }},
    Field{"points", kPoints, 2, kMaxPlayers, 0, kMostPoints,
          [](const DurakParts& p, int i) { return p.durak->flow.points[i]; },
          [](DurakParts& p, int i, int v) { p.durak->flow.points[i] = v; }},
    Field{"trumps", kTrumps, 1, kMaxPlayers, kNoSuit, kSuitCount - 1,
          [](const DurakParts& p, int i) { return p.durak->state.trumps[i]; },
          [](DurakParts& p, int i, int v) { p.durak->state.trumps[i] = v; }},
    Field{"deck size", PerGame(0, 0, 0), 1, 1, kSmallestDeck, kDeckSize,
          [](const DurakParts& p, int) { return p.durak->rules.deckSize; },
          [](DurakParts& p, int, int v) { p.durak->rules.deckSize = v; }},
    Field{"throw in past six", PerGame(0, 0, 1), 1, 1, 0, 1,
          [](const DurakParts& p, int) { return p.durak->rules.throwInPastSix ? 1 : 0; },
          [](DurakParts& p, int, int v) { p.durak->rules.throwInPastSix = v != 0; }},
    Field{"no transfer in the first bout", PerGame(0, 0, 2), 1, 1, 0, 1,
          [](const DurakParts& p, int) { return p.durak->rules.noFirstTransfer ? 1 : 0; },
          [](DurakParts& p, int, int v) { p.durak->rules.noFirstTransfer = v != 0; }},
    Field{"travel", PerGame(0, 0, 3), 1, 1, 0, 1,
          [](const DurakParts& p, int) { return p.durak->rules.travel ? 1 : 0; },
          [](DurakParts& p, int, int v) { p.durak->rules.travel = v != 0; }},
    Field{"beaten cards return", PerGame(0, 1, 0), 1, 1, 0, 1,
          [](const DurakParts& p, int) { return p.durak->rules.returnBeaten ? 1 : 0; },
          [](DurakParts& p, int, int v) { p.durak->rules.returnBeaten = v != 0; }},
    Field{"face-down defence slots", PerGame(1, 0, 0), 1, kFlagBytes - 1, 0, 0xff,
          [](const DurakParts& p, int i) { return FlagByte(p.durak->state.faceDown, i); },
          [](DurakParts& p, int i, int v) { SetFlagByte(p.durak->state.faceDown, i, v); }},
    Field{"face-down defence slots 48 … 51", PerGame(1, 0, 0) + kFlagBytes - 1, 1, 1, 0, kLastFlagByteHigh,
          [](const DurakParts& p, int) { return FlagByte(p.durak->state.faceDown, kFlagBytes - 1); },
          [](DurakParts& p, int, int v) { SetFlagByte(p.durak->state.faceDown, kFlagBytes - 1, v); }},
    Field{"revealed or chosen slots", PerGame(2, 0, 0), 1, kFlagBytes - 1, 0, 0xff,
          [](const DurakParts& p, int i) { return FlagByte(p.durak->state.revealed, i); },
          [](DurakParts& p, int i, int v) { SetFlagByte(p.durak->state.revealed, i, v); }},
    Field{"revealed or chosen slots 48 … 51", PerGame(2, 0, 0) + kFlagBytes - 1, 1, 1, 0, kLastFlagByteHigh,
          [](const DurakParts& p, int) { return FlagByte(p.durak->state.revealed, kFlagBytes - 1); },
          [](DurakParts& p, int, int v) { SetFlagByte(p.durak->state.revealed, kFlagBytes - 1, v); }},
};

// Cards counted as the inspector of the self-play suite counts them: the card sharp's record
// and what seat 1 was seen to take are copies, and so is kind 24's record of the cards played.
bool CardsPlausible(const SnapshotBytes& bytes, const DurakRules& rules)
{
    // Counts copies of each card, indexed suit*kRankCount+rank.
    std::array<int, kDeckSize> copies{};
    // Kind Big plays two decks, so each card may appear twice.
    const int decks = rules.kind == KindBig ? 2 : 1;
    const int lowest = LowestRankInPlay(rules);
    for (int pile = 0; pile < kPileCount; ++pile) {
        if (pile == DurakSharperRecord || pile == DurakTakenByOne ||
            (rules.kind == KindCzech && pile == DurakBeatenAttack))
            continue;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            // Each grid slot takes three bytes: suit, rank and a presence byte. Slots whose
            // presence byte is zero are skipped.
            const int at = kGrid + (pile * kSlotCount + slot) * 3;
            if (bytes[at + 2] == 0)
                continue;
            // A rank below the lowest in play rejects the snapshot, and so does a card seen more
            // often than there are decks. With one deck, a second copy of a card makes its count 2
            // > 1.
            if (bytes[at + 1] < lowest || ++copies[bytes[at] * kRankCount + bytes[at + 1]] > decks)
                return false;
        }
    }
    return true;
}

}  // namespace

void DurakModule::SaveState(const Session& session, SnapshotBytes& bytes) const
{
    // The getters only read; the one context type serves reading and writing.
    const DurakParts parts{const_cast<Session*>(&session), const_cast<DurakModule*>(this)};
    WriteFields<DurakParts>(kDurakFields, parts, bytes);
}

bool DurakModule::CheckState(const Session&, const SnapshotBytes& bytes) const
{
    // The range checks run first, so the raw reads below see values already inside their ranges.
    if (!FieldsInRange<DurakParts>(kDurakFields, bytes))
        return false;
    DurakRules loaded;
    loaded.kind = ReadSnapshotInt(bytes, kGameNumber, 1);
    loaded.players = ReadSnapshotInt(bytes, kPlayers, 1) + 2;
    // The deck size is read as one byte at its per-game offset.
    loaded.deckSize = bytes[PerGame(0, 0, 0)];
    const int attacker = ReadSnapshotInt(bytes, kInitiative, 1);
    const int defender = ReadSnapshotInt(bytes, kDefender, 1);
    const int believe = ReadSnapshotInt(bytes, kGameValues, 1);
    // Both seats must exist for the player count, kind Czech allows only two players, and the
    // believe mode must be one of three named values.
    return loaded.kind < kDurakKinds && loaded.deckSize % 4 == 0 && attacker < loaded.players &&
           defender < loaded.players && (loaded.kind != KindCzech || loaded.players == 2) &&
           (believe == kBelieveOff || believe == kBelieveChoosing || believe == kBelieveExchanged) &&
           CardsPlausible(bytes, loaded);
}

void DurakModule::LoadState(Session& session, const SnapshotBytes& bytes)
{
    // A Durak table never leaves cards in the first slots of its scratch pile.
    for (int slot = 0; slot < kScratchSlots; ++slot) session.table.grid[kScratchPile][slot].present = 0;
    // Recount runs after the scratch slots are cleared, so the pile counts leave them out.
    session.table.Recount();
    // The rules are rebuilt from the settings first; reading the fields then overwrites the player
    // count, deck size and rule flags with the snapshot's values.
    rules = DurakRulesFrom(session.gameNumber, session.gameVariant, false, session.settings);
    DurakParts parts{&session, this};
    ReadFields<DurakParts>(kDurakFields, parts, bytes);
    // The positions seen belong to the game as it went on; a restored game starts counting again,
    // or a move taken back and made again would count as the position coming round.
    positions.Clear();
    flow.over = false;
    // The game's clock restarts from the moment of loading.
    flow.gameStartMilliseconds = session.clock->Milliseconds();
}

void DurakModule::Restored(Session& session)
{
    TableView& view = *session.view;
    // The status is redrawn from the restored code and mode; turn marks are shown only with more
    // than two players.
    view.ShowStatus(flow.statusCode, flow.statusMode);
    if (rules.players > 2)
        view.MarkTurn(state.firstMover, state.defender);
}

void TakeUndoSnapshot(Session& session, DurakModule& durak, const DurakState& before, const DurakFlow& flowBefore)
{
    // The undo step is recorded even when snapshots are not kept.
    session.undoStepExists = true;
    if (!session.snapshotsKept)
        return;
    // The current state and flow are held aside while the earlier copies are swapped in for
    // SaveSnapshot to read, then put back. The caller's copies must be taken before the move.
    const DurakState now = durak.state;
    const DurakFlow flowNow = durak.flow;
    durak.state = before;
    durak.flow = flowBefore;
    SaveSnapshot(session, SourceUndo);
    durak.state = now;
    durak.flow = flowNow;
}

}  // namespace tamlo
