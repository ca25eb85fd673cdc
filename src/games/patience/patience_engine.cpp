/*
 * Runs patience games from a rule table: dealing, checking and listing lawful moves, applying them
 * and testing for a win on a CardTable. pileCount gives each pile's size, grid's presence flag
 * marks held slots, and marks[pile][slot] is 1 for a face-up card. LawfulMoves and IsLawful judge
 * a move; ApplyMove performs it without checking, so callers test first. The optional AutoSteps
 * records the flips and removed runs that a move brings about, up to the size of its arrays.
 */
#include "patience_engine.h"

namespace tamlo {

namespace {

// A pile counts as empty when its slot 0 holds no card.
bool Empty(const CardTable& table, int pile)
{
    return !table.IsPresent(pile, 0);
}

void Put(CardTable& table, int pile, Card card, bool faceUp)
{
    // Appends at the pile's count; callers keep room, as MayPut checks before a move.
    const int slot = table.pileCount[pile];
    card.present = 1;
    table.grid[pile][slot] = card;
    table.marks[pile][slot] = faceUp ? 1 : 0;
    ++table.pileCount[pile];
}

Card Take(CardTable& table, int pile)
{
    // Removes the top card; the pile must hold one.
    const int slot = --table.pileCount[pile];
    Card card = table.grid[pile][slot];
    table.grid[pile][slot].present = 0;
    table.marks[pile][slot] = 0;
    card.present = 1;
    return card;
}

// The top 13 cards of `pile`, face up, of one suit, ace on top down to the king.
bool CompletedRunOn(const CardTable& table, int pile)
{
    const int count = table.pileCount[pile];
    if (count < kRunLength)
        return false;
    // The king sits 13 below the top, with queen down to two above it and the ace on top.
    const int bottom = count - kRunLength;
    const Card king = table.grid[pile][bottom];
    if (king.rank != King || table.marks[pile][bottom] == 0)
        return false;
    for (int k = 1; k < kRunLength; ++k) {
        const Card card = table.grid[pile][bottom + k];
        // Step k from the king wants rank King − k, except the last, which wants the ace.
        const Rank want = k == kRunLength - 1 ? Ace : static_cast<Rank>(King - k);
        if (!card.present || table.marks[pile][bottom + k] == 0 || card.suit != king.suit || card.rank != want)
            return false;
    }
    return true;
}

void TurnTop(CardTable& table, int pile, AutoSteps* steps)
{
    const int count = table.pileCount[pile];
    // Only a face-down top card is turned.
    if (count == 0 || table.marks[pile][count - 1] != 0)
        return;
    table.marks[pile][count - 1] = 1;
    // The flip still happens when the record is full; only its entry is lost.
    if (steps && steps->turnedCount < static_cast<int>(steps->turned.size()))
        steps->turned[steps->turnedCount++] = {pile, count - 1, table.grid[pile][count - 1]};
}

void RemoveCompleted(CardTable& table, PatienceState& state, const PatienceRules& rules, int pile, AutoSteps* steps)
{
    // A negative completedRuns means the variant sets no pile aside for completed runs.
    if (rules.completedRuns < 0 || !CompletedRunOn(table, pile))
        return;
    AutoSteps::Completed run;
    run.pile = pile;
    // Taking from the top fills cards[0] with the ace and cards[12] with the king.
    for (int k = 0; k < kRunLength; ++k) run.cards[k] = Take(table, pile);
    // Only the king goes to the completed-run pile, face up, so that pile holds one king for each
    // run.
    Put(table, rules.completedRuns, run.cards[kRunLength - 1], true);
    ++state.completedRuns;
    if (steps && steps->completedCount < static_cast<int>(steps->completed.size()))
        steps->completed[steps->completedCount++] = run;
    // The card that the run uncovered is turned up.
    TurnTop(table, pile, steps);
}

void PressStock(CardTable& table, PatienceState& state, const PatienceRules& rules, AutoSteps* steps)
{
    const int stock = rules.stock.pile;
    const int waste = rules.stock.waste;
    if (waste < 0) {
        // One card onto each pile of the deal order, the lowest of the top cards first.
        const int first = table.pileCount[stock] - rules.dealPiles;
        for (int k = 0; k < rules.dealPiles; ++k) {
            Card card = table.grid[stock][first + k];
            table.grid[stock][first + k].present = 0;
            table.marks[stock][first + k] = 0;
            Put(table, rules.dealOrder[k], card, true);
        }
        table.pileCount[stock] = first;
        // Runs are checked only after every pile has its card.
        for (int k = 0; k < rules.dealPiles; ++k) RemoveCompleted(table, state, rules, rules.dealOrder[k], steps);
        return;
    }
    if (table.pileCount[stock] > 0) {
        // Up to perPress cards go face up onto the waste; with 3 per press and 2 left, 2 move.
        for (int k = 0; k < state.perPress && table.pileCount[stock] > 0; ++k)
            Put(table, waste, Take(table, stock), true);
    } else {
        // The waste's top card becomes the stock's bottom card, so the cards come out again in
        // the same order.
        while (table.pileCount[waste] > 0) Put(table, stock, Take(table, waste), false);
    }
    // Any press, or a redeal, resets the count of moves made from the waste.
    state.wasteCounter = 0;
}

}  // namespace

namespace {

// Two decks of the variant's suits from the shuffled deck: its cards laid out in pile 12, the
// kept suits copied into pile 11 until it holds 52, both mixed twice by exchanges between them,
// then five cards onto each column from pile 12, a sixth onto the first four from the ends of
// piles 12 and 11; pile 11's first 50 cards stay as the stock.
void DealTwoDecks(CardTable& table, const PatienceRules& rules, GameRandom& random, int variant)
{
    constexpr int first = 11, second = 12;
    // The whole shuffled deck is laid out in pile 12 first.
    for (int slot = 0; slot < kDeckSize; ++slot) table.DealToSlot(second, slot);
    if (variant == 0 || variant == 1) {
        int filled = 0;
        // Passes over pile 12 repeat, keeping only spades, or spades and hearts for variant 1,
        // until pile 11 holds a full deck's count.
        while (filled < kDeckSize)
            for (int slot = 0; slot < kDeckSize && filled < kDeckSize; ++slot) {
                const Card card = table.grid[second][slot];
                if (card.suit == Spades || (variant == 1 && card.suit == Hearts))
                    table.grid[first][filled++] = card;
            }
        // Both piles now hold the deck that was built.
        table.grid[second] = table.grid[first];
    } else {
        table.grid[first] = table.grid[second];
    }
    for (int pass = 0; pass < 2; ++pass)
        for (int slot = 0; slot < kDeckSize; ++slot) table.SwapSlots(second, slot, first, random.RandomBelow(kDeckSize));
    const int columns = rules.dealPiles;
    // Column k / 5 gets slot k % 5: dealOrder[0] takes pile 12's cards 0 … 4, dealOrder[1] takes 5
    // … 9, and so on.
    for (int k = 0; k < 5 * columns; ++k) table.grid[rules.dealOrder[k / 5]][k % 5] = table.grid[second][k];
    table.grid[rules.dealOrder[0]][5] = table.grid[second][50];
    table.grid[rules.dealOrder[1]][5] = table.grid[second][51];
    table.grid[rules.dealOrder[2]][5] = table.grid[first][50];
    table.grid[rules.dealOrder[3]][5] = table.grid[first][51];
    // Pile 12 is emptied, and pile 11 keeps only its slots below 50.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        table.grid[second][slot].present = 0;
        if (slot >= 50)
            table.grid[first][slot].present = 0;
    }
    for (int k = 0; k < columns; ++k) {
        const int pile = rules.dealOrder[k];
        const int dealt = rules.piles[pile].dealt;
        for (int slot = 0; slot < dealt; ++slot) {
            table.grid[pile][slot].present = 1;
            // The last dealtUp of a column's dealt cards are face up; with dealt 6 and dealtUp 1,
            // only slot 5 is.
            table.marks[pile][slot] = slot >= dealt - rules.piles[pile].dealtUp ? 1 : 0;
        }
    }
    table.Recount();
}

}  // namespace

void DealPatience(CardTable& table, const PatienceRules& rules, GameRandom* random, int variant)
{
    if (rules.deal == DealStyle::TwoDecks) {
        // The two-deck deal needs a random source; without one nothing is dealt.
        if (random)
            DealTwoDecks(table, rules, *random, variant);
        return;
    }
    for (int k = 0; k < rules.dealPiles; ++k) {
        const int pile = rules.dealOrder[k];
        const PileRule& row = rules.piles[pile];
        for (int slot = 0; slot < row.dealt; ++slot) {
            table.DealToSlot(pile, slot);
            table.marks[pile][slot] = slot >= row.dealt - row.dealtUp ? 1 : 0;
        }
    }
    // What is left of the deck goes to the stock, until the deck or the slots run out.
    if (rules.stock.pile >= 0)
        for (int slot = 0; CountPresent(table.deck) > 0 && slot < kSlotCount; ++slot)
            table.DealToSlot(rules.stock.pile, slot);
    table.Recount();
}

bool MayCarry(const CardTable& table, const PatienceRules& rules, int pile, int slot)
{
    if (pile < 0 || pile >= kPileCount || slot < 0 || slot >= kSlotCount)
        return false;
    const int count = table.pileCount[pile];
    // Only a present, face-up card below the pile's count can be lifted.
    if (slot >= count || !table.IsPresent(pile, slot) || table.marks[pile][slot] == 0)
        return false;
    const PileRule& row = rules.piles[pile];
    switch (row.remove) {
        case MayRemove::Nothing: return false;
        case MayRemove::TopOnly: return slot == count - 1;
        // The top card always may go; a deeper card only when IsRun accepts the cards from it up.
        case MayRemove::Run: return slot == count - 1 || IsRun(row.run, table, pile, slot);
        case MayRemove::FaceUp: return true;
    }
    return false;
}

bool MayPut(const CardTable& table, const PatienceRules& rules, int from, int slot, int to)
{
    if (to < 0 || to >= kPileCount || to == from)
        return false;
    const PileRule& target = rules.piles[to];
    // All cards from slot to the top travel together.
    const int carried = table.pileCount[from] - slot;
    // A pile that takes nothing, an empty carry, or a move that would overflow the pile's slots is
    // refused.
    if (target.add == 0 || carried <= 0 || table.pileCount[to] + carried > kSlotCount)
        return false;
    if (target.role == PileRole::Foundation && carried != 1)
        return false;
    // The target's rules test the bottom card of the carried cards.
    return FitsAny(target.add, table.grid[from][slot], table, to);
}

int FoundationFor(const CardTable& table, const PatienceRules& rules, int pile, int slot)
{
    // Only a pile's top card can be sent to a foundation.
    if (pile < 0 || pile >= kPileCount || slot < 0 || slot != table.pileCount[pile] - 1)
        return -1;
    const PileRule& row = rules.piles[pile];
    if (!table.IsPresent(pile, slot) || table.marks[pile][slot] == 0 || row.remove == MayRemove::Nothing ||
        row.role == PileRole::Foundation)
        return -1;
    const Card card = table.grid[pile][slot];
    // The first fitting foundation in the range wins.
    for (int f = rules.foundations.first; f <= rules.foundations.last; ++f) {
        if (f == pile)
            continue;
        const int count = table.pileCount[f];
        if (card.rank == Ace && Empty(table, f))
            return f;
        if (Empty(table, f))
            continue;
        const Card bottom = table.grid[f][0];
        const Card top = table.grid[f][count - 1];
        // The two is matched separately; it goes only onto a foundation holding a lone ace of its
        // suit.
        if (card.rank == Two && bottom.rank == Ace && bottom.suit == card.suit && count == 1)
            return f;
        // An ace on top takes only a two, through the test above, never the rank numbered one
        // above it.
        if (top.suit == card.suit && top.rank + 1 == card.rank && top.rank != Ace)
            return f;
    }
    return -1;
}

void LawfulMoves(const CardTable& table, const PatienceRules& rules, MoveList& list)
{
    list.count = 0;
    // First what goes to a foundation, then the rest, so that a reader of the list (the greedy
    // player, the solver's ordering) sees the sure moves first.
    for (int pass = 0; pass < 2; ++pass) {
        for (int from = 0; from < kPileCount; ++from) {
            const PileRule& source = rules.piles[from];
            if (source.remove == MayRemove::Nothing)
                continue;
            const int count = table.pileCount[from];
            // From the top down, the first slot that cannot be lifted ends the scan, since no
            // deeper card can be lifted either.
            for (int slot = count - 1; slot >= 0; --slot) {
                if (!MayCarry(table, rules, from, slot))
                    break;
                for (int to = 0; to < kPileCount; ++to) {
                    const bool foundation = rules.piles[to].role == PileRole::Foundation;
                    // The first pass lists foundation targets only, the second all others.
                    if (foundation != (pass == 0))
                        continue;
                    if (MayPut(table, rules, from, slot, to))
                        list.Add({MoveKind::Cards, static_cast<std::int8_t>(from), static_cast<std::int8_t>(slot),
                                  static_cast<std::int8_t>(to)});
                }
            }
        }
    }
    for (int pile = 0; pile < kPileCount; ++pile) {
        const int count = table.pileCount[pile];
        if (rules.piles[pile].role == PileRole::Tableau && count > 0 && table.marks[pile][count - 1] == 0)
            list.Add({MoveKind::Flip, static_cast<std::int8_t>(pile), static_cast<std::int8_t>(count - 1), -1});
    }
    // Without a waste the stock must be able to deal a full row; with one, a press or a redeal
    // needs a card in either pile.
    if (rules.stock.pile >= 0 &&
        (rules.stock.waste < 0 ? MayDealStock(table, rules)
                               : table.pileCount[rules.stock.pile] > 0 || table.pileCount[rules.stock.waste] > 0))
        list.Add({MoveKind::Stock, rules.stock.pile, -1, rules.stock.waste});
}

bool MayDealStock(const CardTable& table, const PatienceRules& rules)
{
    // Dealing a row needs one card for every deal pile, and every one of those piles must hold a
    // card.
    if (rules.stock.pile < 0 || table.pileCount[rules.stock.pile] < rules.dealPiles)
        return false;
    for (int k = 0; k < rules.dealPiles; ++k)
        if (Empty(table, rules.dealOrder[k]))
            return false;
    return true;
}

bool IsLawful(const CardTable& table, const PatienceRules& rules, const PatienceMove& move)
{
    switch (move.kind) {
        case MoveKind::Cards:
            return move.from >= 0 && move.from < kPileCount && MayCarry(table, rules, move.from, move.slot) &&
                   MayPut(table, rules, move.from, move.slot, move.to);
        case MoveKind::Flip: {
            if (move.from < 0 || move.from >= kPileCount || rules.piles[move.from].role != PileRole::Tableau)
                return false;
            const int count = table.pileCount[move.from];
            // Only a face-down top card of a tableau pile may be flipped.
            return count > 0 && move.slot == count - 1 && table.marks[move.from][count - 1] == 0;
        }
        case MoveKind::Stock:
            return rules.stock.pile >= 0 && move.from == rules.stock.pile &&
                   (rules.stock.waste >= 0 || MayDealStock(table, rules));
    }
    return false;
}

void ApplyMove(CardTable& table, PatienceState& state, const PatienceRules& rules, const PatienceMove& move,
               AutoSteps* steps)
{
    switch (move.kind) {
        case MoveKind::Cards: {
            const int count = table.pileCount[move.from];
            const int first = table.pileCount[move.to];
            // The cards keep their order and all land face up.
            for (int k = move.slot; k < count; ++k) {
                Card card = table.grid[move.from][k];
                table.grid[move.to][first + k - move.slot] = card;
                table.marks[move.to][first + k - move.slot] = 1;
                table.grid[move.from][k].present = 0;
                table.marks[move.from][k] = 0;
            }
            table.pileCount[move.to] += count - move.slot;
            table.pileCount[move.from] = move.slot;
            // Moves taken from the waste are counted until the next stock press.
            if (move.from == rules.stock.waste)
                ++state.wasteCounter;
            if (rules.turnsUncovered)
                TurnTop(table, move.from, steps);
            // Only the target pile can have just completed a run.
            RemoveCompleted(table, state, rules, move.to, steps);
            if (rules.countsMoves)
                ++state.moves;
            break;
        }
        case MoveKind::Flip: table.marks[move.from][move.slot] = 1; break;
        case MoveKind::Stock: PressStock(table, state, rules, steps); break;
    }
}

bool PatienceWon(const CardTable& table, const PatienceRules& rules)
{
    // A win needs every pile in every cleared range to be empty; with no ranges listed, the game
    // counts as won at once.
    for (const PileRange& range : rules.cleared)
        for (int pile = range.first; pile <= range.last; ++pile)
            if (!Empty(table, pile))
                return false;
    return true;
}

}  // namespace tamlo
