/*
 * Decides when a game of the Durak family is over and plays out its end. JudgeDurakPosition turns
 * card counts into a result for seat 0, and domino is judged on its own. DurakResult adds the
 * repetition draw, the points kind and the no-draw setting on top. JudgeGameEnd then plays the
 * sound, counts the outcome, shows the end dialog, sweeps the table and sets who opens next, or
 * hands a loss on to the card sharp's check. BoutEndPosition hashes the table at each bout's end,
 * and PositionMemory::Note counts recurrences of those hashes to call a repetition draw.
 */
#include "game_end.h"

#include <algorithm>

#include "layout.h"
#include "live_settings.h"
#include "session.h"
#include "statistics.h"
#include "table_view.h"

namespace tamlo {

namespace {

// The value of a seat's style setting that, together with a nonzero sharper setting, puts a card
// sharp at the table.
constexpr int kStyleCardSharp = 4;  // "Катала"
// A human hand of 52 cards is the whole deck: a loss, judged even while the stock still holds
// cards.
constexpr int kHumanHoldsEverything = 52;
constexpr int kLastPlainKind = kDurakRoad;  // kinds up to here share the closing table sweep
constexpr int kDefenceOffsetX = 3;
constexpr int kDefenceOffsetY = 48;
constexpr int kTableLeavesAt = -72;  // the table's cards fly off the left edge
constexpr int kHandLeavesAt = -80;   // and so do the hands swept off the table

// Kinds 0 through kDurakRoad count as plain Durak: they get the closing sweep and may go to the
// card sharp's check.
bool IsPlainDurak(int kind)
{
    return kind >= 0 && kind <= kLastPlainKind;
}
bool FinishesOnFirstEmptyHand(int kind) { return GameHas(kind, GameFlag::EndsOnFirstEmptyHand); }

int FirstCardSlot(const CardTable& table, int pile)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(pile, slot))
            return slot;
    return -1;
}

// Whether the single card of `player` beats the attack card still to be covered. With every
// attack card covered there is nothing to beat, which counts as not beating.
bool LastCardBeats(const CardTable& table, const DurakRules& rules, const DurakState& state, int player)
{
    // The first uncovered attack card sits at index pileCount[DurakDefence], because defence card
    // k covers attack card k. With 3 attack cards and 2 covers it is index 2. The guard turns an
    // all-covered row or a missing card into false.
    const int uncovered = table.pileCount[DurakDefence];
    if (uncovered < 0 || uncovered >= table.pileCount[DurakAttack] || uncovered >= kSlotCount ||
        !table.IsPresent(DurakAttack, uncovered))
        return false;
    const int slot = FirstCardSlot(table, player);
    return slot >= 0 && Beats(rules, state, player, table.grid[player][slot], table.grid[DurakAttack][uncovered]);
}

// Clears only the card and its mark; pileCount stays stale until the caller runs Recount.
void EmptySlot(CardTable& table, int pile, int slot)
{
    table.grid[pile][slot].present = 0;
    table.marks[pile][slot] = 0;
}

int FirstFreeSlot(const CardTable& table, int pile)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!table.IsPresent(pile, slot))
            return slot;
    return -1;
}

void ToDiscard(CardTable& table, int pile, int slot, int discard)
{
    // The card is copied into the first free slot of the discard pile before its source slot is
    // emptied.
    if (const int free = FirstFreeSlot(table, discard); free >= 0)
        table.MoveSlot(discard, free, pile, slot);
    EmptySlot(table, pile, slot);
}

CardPicture Face(const Session& session, int pile, int slot)
{
    return CardPicture{
        static_cast<std::int16_t>(FaceImage(session.table.CardCodeAt(pile, slot), session.settings.Get(DeckFaceSet)))};
}

CardPicture Back(const Session& session)
{
    return CardPicture{static_cast<std::int16_t>(kBackImageBase + session.settings.CardBackPicture())};
}

// Pair by pair from the last, the covering card and then the attack card fly off the left edge
// into the discard.
void ClearTableToDiscard(Session& session)
{
    CardTable& table = session.table;
    const TableLayout& layout = session.layout;
    // The spacing of table cards depends on how many attack cards lie there, clamped to the step
    // table's range.
    const int step = layout.TableStep[std::clamp(table.pileCount[DurakAttack], 0, kTableStepSize - 1)];
    for (int slot = kSlotCount - 1; slot >= 0; --slot) {
        for (const int pile : {DurakDefence, DurakAttack}) {
            if (!table.IsPresent(pile, slot))
                continue;
            const bool defence = pile == DurakDefence;
            const int x = layout.TableX + slot * step + (defence ? kDefenceOffsetX : 0);
            const int y = layout.MiddleY + (defence ? kDefenceOffsetY : 0);
            // The picture is taken before ToDiscard empties the slot; marked cards fly face down.
            const CardPicture picture = table.marks[pile][slot] != 0 ? Back(session) : Face(session, pile, slot);
            ToDiscard(table, pile, slot, defence ? DurakBeatenDefence : DurakBeatenAttack);
            // Recount and redraw come before each flight, so the card is already gone from the
            // table while it flies.
            table.Recount();
            session.view->RedrawTable(false);
            session.view->FlyCard(-1, picture, x, y, kTableLeavesAt, y, RestoreFrom::Table);
        }
    }
}

void SweepHand(Session& session, const DurakRules& rules, int player, bool faceUp)
{
    CardTable& table = session.table;
    for (int slot = kSlotCount - 1; slot >= 0; --slot) {
        if (!table.IsPresent(player, slot))
            continue;
        // Hand slot positions depend on the current counts of seats 0 and 1, so they are synced
        // again before each card leaves.
        SyncHandSlots(session.layout, rules.kind, rules.players, table.pileCount[0], table.pileCount[1]);
        const int x = session.layout.SlotX[player][slot];
        const int y = session.layout.SlotY[player][slot];
        const CardPicture picture = faceUp ? Face(session, player, slot) : Back(session);
        EmptySlot(table, player, slot);
        table.Recount();
        session.view->RedrawTable(false);
        session.view->FlyCard(-1, picture, x, y, kHandLeavesAt, y, RestoreFrom::Table);
    }
}

// The table after a plain Durak game: the bout into the discard, the loser's side of the table
// swept off, no held-back cards left at any seat.
void SweepTable(Session& session, const DurakRules& rules, int result)
{
    ClearTableToDiscard(session);
    // On a win the other hands are swept, face up only if the end display is on. On a draw every
    // hand goes, with only the human's face up. On a loss only the human's hand is swept.
    if (result == ResultWon) {
        for (int player = 1; player < rules.players; ++player) SweepHand(session, rules, player, session.endDisplayOn);
    } else if (result == ResultDrawn) {
        for (int player = 0; player < rules.players; ++player) SweepHand(session, rules, player, player == 0);
    } else {
        SweepHand(session, rules, 0, true);
    }
    // Held-back cards are cleared for every possible seat, not just the seats in play.
    for (int slot = 0; slot < StashSlot(kMaxPlayers, 0); ++slot) EmptySlot(session.table, DurakStashes, slot);
    session.table.Recount();
    session.view->Redraw();
}

}  // namespace

int JudgeDurakPosition(const CardTable& table, const DurakRules& rules, const DurakState& state, bool shustry)
{
    const int kind = rules.kind;
    if (kind == kDomino)
        return JudgeDominoPosition(table);
    const int human = table.pileCount[0];
    // With stock left the game goes on, unless the shustry flag is set, the human holds the whole
    // deck, or the kind ends before the stock runs out.
    if (table.pileCount[DurakStock] > 0 && !shustry && human < kHumanHoldsEverything &&
        !GameHas(kind, GameFlag::EndsBeforeStockRunsOut))
        return ResultNotOver;

    // firstWithCards is the first computer seat that holds cards, falling back to seat 1 when none
    // does.
    int others = 0;
    int firstWithCards = 0;
    for (int player = 1; player < rules.players; ++player) {
        others += table.pileCount[player];
        if (firstWithCards == 0 && table.pileCount[player] > 0)
            firstWithCards = player;
    }
    if (firstWithCards == 0)
        firstWithCards = 1;

    const bool quickEnd = FinishesOnFirstEmptyHand(kind);
    // An empty human hand wins when the others hold more than one card, when the kind ends on the
    // first empty hand and anyone holds cards, or when one card is left that cannot beat the open
    // attack card. Example: human 0 and one opponent card that beats it; this is not a win, and
    // play goes on.
    if (human == 0 && (others > 1 || (quickEnd && others >= 1) ||
                       (others == 1 && !LastCardBeats(table, rules, state, firstWithCards))))
        return ResultWon;
    if (human >= kHumanHoldsEverything)
        return ResultLost;
    // In kinds that end on the first empty hand, only seat 1's empty hand is checked for the
    // human's loss.
    if (quickEnd && table.pileCount[1] == 0 && human > 0)
        return ResultLost;
    // The mirror of the win rule: the human loses when left with two or more cards, or with one
    // that cannot cover the open attack card.
    if (!quickEnd && others == 0 && (human > 1 || (human == 1 && !LastCardBeats(table, rules, state, 0))))
        return ResultLost;
    if (human + others > 0) {
        // Eights with no playable card for either seat is blocked: ResultNone, not a draw.
        if (kind == kEights && !EightsCanPlay(table, state))
            return ResultNone;
        return ResultNotOver;
    }
    // Both sides empty at once is a draw.
    return ResultDrawn;
}

bool DominoFits(Card card, Card top)
{
    if (!card.present || !top.present)
        return false;
    // The rank after Ace wraps to 0, so the ace and the lowest rank are neighbours.
    constexpr int kLast = Ace;  // the circle: the ace lies between the king and the two
    const int a = card.rank;
    const int b = top.rank;
    // Fits when the ranks are adjacent in either direction; suits play no part.
    return a == (b + 1) % (kLast + 1) || b == (a + 1) % (kLast + 1);
}

Card DominoTop(const CardTable& table)
{
    const int count = table.pileCount[kDominoHeap];
    // The top is the heap's last card. An empty or overfull count gives an empty Card, which
    // DominoFits always rejects.
    return count > 0 && count <= kSlotCount ? table.grid[kDominoHeap][count - 1] : Card{};
}

bool DominoAnyFit(const CardTable& table, int player)
{
    const Card top = DominoTop(table);
    for (int slot = 0; slot < table.pileCount[player] && slot < kSlotCount; ++slot)
        if (DominoFits(table.grid[player][slot], top))
            return true;
    return false;
}

int JudgeDominoPosition(const CardTable& table)
{
    // The human's empty hand is checked first, so if both hands are empty the human wins.
    if (table.pileCount[0] == 0)
        return ResultWon;
    if (table.pileCount[1] == 0)
        return ResultLost;
    // Once the stock is empty and neither hand fits the top, the game is blocked.
    if (table.pileCount[DurakStock] > 0 || DominoAnyFit(table, 0) || DominoAnyFit(table, 1))
        return ResultNotOver;
    return ResultNone;
}

int DurakResult(const CardTable& table, const DurakRules& rules, const DurakState& state, const LiveSettings& settings,
                const std::array<std::int32_t, kMaxPlayers>& points, bool repeated)
{
    int result = JudgeDurakPosition(table, rules, state, settings.Flag(DurakShustry));
    // A repeated position turns an unfinished game into a draw; a finished result stands as it is.
    if (result == ResultNotOver && repeated)
        result = ResultDrawn;
    if (result == ResultNotOver)
        return result;
    // For the points kind, once the game is over the points alone decide, replacing the card
    // result.
    if (rules.kind == KindPoints)
        result = ResultByPoints(points, rules.players);
    // Without draws, a draw goes to whoever opened the current bout.
    if (settings.Flag(DurakWithoutDraws))
        result = DecideDrawByAttacker(result, state.firstMover);
    return result;
}

std::uint64_t BoutEndPosition(const CardTable& table, const DurakRules& rules, const DurakState& state, bool taken)
{
    // FNV-1a 64-bit: each value is xored in and then multiplied by the prime.
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](int value) {
        hash ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(value));
        hash *= kPrime;
    };
    const auto mixPile = [&](int pile) {
        // The count is offset by 1000 before each pile's cards. Each card mixes in as code × 256 +
        // mark, so a face-down mark changes the hash.
        mix(1000 + table.pileCount[pile]);
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (table.IsPresent(pile, slot))
                mix(CardCode(table.grid[pile][slot]) * 256 + table.marks[pile][slot]);
    };
    for (int player = 0; player < std::clamp(rules.players, 0, kMaxPlayers); ++player) mixPile(player);
    mixPile(DurakStock);
    // Only the discard piles' sizes enter the hash, not which cards they hold.
    mix(table.pileCount[DurakBeatenAttack]);
    mix(table.pileCount[DurakBeatenDefence]);
    for (const int trump : state.trumps) mix(trump);
    mix(state.firstMover);
    mix(state.defender);
    // A taken bout and a beaten one with the same cards hash differently.
    mix(taken ? 1 : 0);
    return hash;
}

bool PositionMemory::Note(std::uint64_t position)
{
    // The same hash again with no bout in between is the same moment drawn up twice: it returns
    // the earlier answer without counting.
    if (bouts > 0 && position == last)
        return repeated;  // drawn up again without a bout in between: the same moment
    last = position;
    NoteQuietBout();
    int times = 1;
    // times counts this sighting plus each earlier one still in the ring. Seen twice before gives
    // 3. Once repeated is set, it stays set.
    for (int i = 0; i < filled; ++i) times += seen[i] == position ? 1 : 0;
    seen[next] = position;
    // seen is a ring of kSize entries: the oldest position is overwritten and forgotten.
    next = (next + 1) % kSize;
    filled = std::min(filled + 1, kSize);
    repeated = repeated || times >= kRepeatsToDraw;
    return repeated;
}

int ResultByPoints(const std::array<std::int32_t, kMaxPlayers>& points, int players)
{
    // The best score among the computer seats; the human wins only when strictly above it, and a
    // tie is a draw.
    std::int32_t best = points[1];
    for (int player = 2; player < std::min(players, kMaxPlayers); ++player) best = std::max(best, points[player]);
    if (points[0] > best)
        return ResultWon;
    return points[0] < best ? ResultLost : ResultDrawn;
}

int DecideDrawByAttacker(int result, int attacker)
{
    if (result != ResultDrawn)
        return result;
    if (attacker == 0)
        return ResultWon;
    // With an attacker beyond seat 1 the draw stays a draw.
    return attacker == 1 ? ResultLost : ResultDrawn;
}

bool EightsCanPlay(const CardTable& table, const DurakState& state)
{
    const int top = table.pileCount[DurakAttack] - 1;
    if (top < 0 || top >= kSlotCount || !table.IsPresent(DurakAttack, top))
        return true;  // an empty heap takes any card
    const int suit = state.trumps[0];
    const int rank = table.RankAt(DurakAttack, top);
    // Playable means any card of either seat matching the suit in trumps[0], matching the top
    // card's rank, or being an eight.
    for (const int player : {0, 1})
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (table.IsPresent(player, slot) &&
                (table.SuitAt(player, slot) == suit || table.RankAt(player, slot) == rank ||
                 table.RankAt(player, slot) == Eight))
                return true;
    return false;
}

int NextFirstMover(int result, int players, bool underFool)
{
    // A lost game with more than two players hands the opening to the last seat under the
    // DurakUnderFool setting, else to seat 1. Any result other than a win or a loss leaves it
    // undecided.
    if (result == ResultLost && players > 2)
        return underFool ? players - 1 : 1;
    switch (result) {
        case ResultWon: return 0;
        case ResultLost: return 1;
        default: return kUndecided;
    }
}

bool CardSharpAtTable(const LiveSettings& settings, int players)
{
    for (int seat = 1; seat < std::min(players, kMaxPlayers); ++seat)
        if (settings.Get(DurakStyleFirst + seat - 1) == kStyleCardSharp &&
            settings.Get(DurakSharperFirst + seat - 1) > 0)
            return true;
    return false;
}

bool JudgeGameEnd(Session& session, const DurakRules& rules, DurakState& state, GameModule& hooks)
{
    const LiveSettings& settings = session.settings;
    const int result =
        DurakResult(session.table, rules, state, settings, hooks.Points(session), hooks.PositionRepeated(session));
    if (result == ResultNotOver)
        return false;
    session.view->CloseGameControls();

    const bool network = session.netRole != NetNone;
    int code = EndCodeOf(result);
    bool counted = false;
    bool leftToCheck = false;  // a loss that the card sharp's check will count
    if (result == ResultDrawn) {
        session.view->PlayEffect(-1, PhraseDraw);
        CountOutcome(session, OutcomeDraw);
        counted = true;
    } else if (result == ResultNone && rules.kind == kDomino) {
        session.view->PlayEffect(-1, PhraseDraw);  // blocked: the draw's sound, nothing counted
    }
    if (rules.kind == kDomino && !session.endDisplayOn) {
        session.endDisplayOn = true;  // the computer's cards are seen at every end
        session.view->Redraw();
    }
    if (result == ResultWon || result == ResultLost) {
        // A two-player win turns on the end display, showing the computer's hand.
        if (result == ResultWon && rules.players == 2) {
            session.endDisplayOn = true;
            session.view->Redraw();
        }
        session.view->PlayEffect(-1, result == ResultWon ? PhraseWin : PhraseLoss);
        // While the match goes on the end is a deal's end, and nothing is counted.
        if (hooks.MatchGoesOn(session, result)) {
            code = EndDealOver;
        } else {
            // A loss in plain Durak offline with a card sharp at the table is left for the sharp's
            // check to count.
            leftToCheck = result == ResultLost && IsPlainDurak(rules.kind) && !network &&
                          CardSharpAtTable(settings, rules.players);
            if (!leftToCheck) {
                CountOutcome(session, result);
                counted = true;
            }
        }
    }
    StoreStatistics(session);
    // The rating changes only for a counted outcome in a session's first game.
    UpdateIq(session, counted && session.gameCounts == 1 ? result : OutcomeNone);

    if (!session.view->ShowEndDialog(code, -1, !leftToCheck))
        return true;  // "Заново" or "Открыть": the restored game stands

    if (IsPlainDurak(rules.kind))
        SweepTable(session, rules, result);
    // A network client sets neither the next opener nor the loser flag.
    if (session.netRole != NetClient) {
        state.firstMover = NextFirstMover(result, rules.players, settings.Get(DurakUnderFool) == 1);
        if (rules.kind != kDomino)  // Domino's end leaves the carried-over flag as it found it
            state.previousGameHadLoser = result != ResultDrawn;
    }
    // The sweep has already run; the card sharp's check takes over, and FinishGameEnd is not
    // called here.
    if (leftToCheck) {
        state.sharperCheckRunning = true;
        hooks.SharperCheckStart(session);
        return true;
    }
    return FinishGameEnd(session);
}

bool JudgeGameEnd(Session& session, const DurakRules& rules, DurakState& state)
{
    // A default GameModule supplies the hooks when the caller has none.
    GameModule none;
    return JudgeGameEnd(session, rules, state, none);
}

}  // namespace tamlo
