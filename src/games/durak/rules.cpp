/*
 * Decides what a click of the human may do in a Durak game, and builds the rule set that a game is
 * played with. DurakRulesFrom turns the live settings into a DurakRules. The click checks
 * (CheckHumanAttack, CheckHumanDefence, HumanMayLayInBatch, ClickAsksForTransfer) only read the
 * CardTable and the DurakState, and they answer with a move kind. They share helpers: Beats and
 * MayThrowIn judge one card, while TableLimit and the defender's hand size bound the row. Player 0
 * is the human. Hand piles are indexed by player, and the next defence card always answers the
 * attack card at index DefenceCount.
 */
#include "rules.h"

#include <algorithm>

#include "live_settings.h"

namespace tamlo {

namespace {


int AttackCount(const CardTable& table) { return table.pileCount[DurakAttack]; }
int DefenceCount(const CardTable& table) { return table.pileCount[DurakDefence]; }

// 0 for a seat nobody holds, such as an undecided defender.
int HandSize(const CardTable& table, const DurakRules& rules, int player)
{
    // The bound on rules.players keeps a stray index from reading a row or stock count out of the
    // same pileCount array.
    return player >= 0 && player < rules.players ? table.pileCount[player] : 0;
}

// The plain rule, with no kind's clause: a higher card of the suit, or a trump over a non-trump.
bool Outranks(Card card, Card target, int trump)
{
    // With hearts as trump, the seven of hearts outranks the ace of spades, the ace does not
    // outrank the seven, and cards of two different non-trump suits never outrank each other.
    return (card.suit == target.suit && card.rank > target.rank) || (card.suit == trump && target.suit != trump);
}

// Kind 6 hides a closed card from its holder: he can neither pick nor play it.
bool HumanMayPick(const CardTable& table, const DurakRules& rules, int slot)
{
    // Presence is tested before the marks are read, so an empty slot is never judged by a stale
    // mark.
    if (slot < 0 || slot >= kSlotCount || !table.IsPresent(0, slot))
        return false;
    return rules.kind != KindMagadan || table.marks[0][slot] == 0;
}

}  // namespace

bool RankOnTable(const CardTable& table, int rank)
{
    // Every slot is tested through IsPresent rather than only the first pileCount slots, so gaps
    // in a row are handled.
    for (const int pile : {DurakAttack, DurakDefence})
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (table.IsPresent(pile, slot) && table.RankAt(pile, slot) == rank)
                return true;
    return false;
}

int DealtDeckSize(int game, int deckSize, bool network)
{
    constexpr int kLargestNetworkBigDeck = 32;
    // A setting of 30 fails the multiple-of-four test and becomes the default of 36, which a
    // network game of kind 14 then cuts to 32.
    const int deck =
        deckSize >= kSmallestDeck && deckSize <= kDeckSize && deckSize % 4 == 0 ? deckSize : kDefaultDeckSize;
    return network && game == KindBig ? std::min(deck, kLargestNetworkBigDeck) : deck;
}

DurakRules DurakRulesFrom(int game, int variant, bool network, const LiveSettings& settings)
{
    DurakRules rules;
    rules.kind = game;
    rules.variant = variant;
    rules.network = network;
    // The setting stores the count minus two, so 0 gives two players, and any count the table
    // cannot seat falls back to two.
    const int players = settings.Get(DurakPlayersMinusTwo) + 2;
    rules.players = players >= 2 && players <= kMaxPlayers ? players : 2;
    if (network || game == KindCzech)
        rules.players = 2;
    rules.deckSize = DealtDeckSize(game, settings.Get(DurakDeckSize), network);
    // Kind 24 ignores the deck setting altogether: variant 2 gives 32 cards and any other variant
    // gives 36.
    if (game == KindCzech)
        rules.deckSize = variant == 2 ? 32 : 36;
    rules.throwInPastSix = settings.Flag(DurakThrowInPastSix);
    rules.noFirstTransfer = settings.Flag(DurakNoFirstTransfer);
    rules.travel = settings.Flag(DurakTravel);
    rules.returnBeaten = settings.Flag(DurakBeatenReturn);
    rules.followsSuit = GameHas(game, GameFlag::FollowsSuit);
    return rules;
}

void ResetForNewGame(DurakState& state)
{
    const int firstMover = state.firstMover;
    const int defender = state.defender;
    const bool previousGameHadLoser = state.previousGameHadLoser;
    // Assigning a value-initialised DurakState clears every field, the inherited TableSeats fields
    // included, so whatever must survive is copied out above and written back here.
    state = DurakState{};
    state.firstMover = firstMover;
    state.defender = defender;
    state.previousGameHadLoser = previousGameHadLoser;
}

int NextPlayerWithCards(const CardTable& table, const DurakRules& rules, int player)
{
    // With three players: from player 1 the loop tests player 2 and falls back to 0; from player 2
    // it tests nobody and returns 0.
    for (int next = player + 1; next < rules.players; ++next)
        if (table.pileCount[next] > 0)
            return next;
    return player != 0 ? 0 : 1;
}

int LowestTrumpSlot(const CardTable& table, const DurakRules& rules, const DurakState& state, int player)
{
    const int trump = PlayerTrump(state, player);
    int slot = 0;
    // The skip stops at the first slot that is empty or unmarked, and the trump search starts
    // there.
    if (rules.kind == KindMagadan)
        while (slot < kSlotCount && table.IsPresent(player, slot) && table.marks[player][slot] != 0)
            ++slot;
    int lowest = -1;
    for (; slot < kSlotCount; ++slot) {
        if (!table.IsPresent(player, slot) || table.SuitAt(player, slot) != trump)
            continue;
        // The strict comparison keeps the earlier slot on a tie of ranks.
        if (lowest < 0 || table.RankAt(player, slot) < table.RankAt(player, lowest))
            lowest = slot;
    }
    return lowest;
}

int HighestRankSlot(const CardTable& table, int player)
{
    int highest = -1;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!table.IsPresent(player, slot))
            continue;
        if (highest < 0 || table.RankAt(player, slot) > table.RankAt(player, highest))
            highest = slot;
    }
    return highest < 0 ? 0 : highest;
}

bool Beats(const DurakRules& rules, const DurakState& state, int player, Card card, Card target)
{
    // The spade clause comes first, so it holds even while kind 10 is choosing.
    if (rules.kind == KindJapanese && target.suit == Spades && card.suit != Spades)
        return false;
    if (rules.kind == KindBelieve && state.believeMode == kBelieveChoosing)
        return true;
    if (!Outranks(card, target, PlayerTrump(state, player)))
        return false;
    // Against the lowest rank in play, a higher card of its suit or a trump still fails unless it
    // is an ace, and that ace must first have passed Outranks.
    if (rules.kind == KindRoyal && target.rank == LowestRankInPlay(rules))
        return card.rank == Ace;
    return true;
}

int TableLimit(const DurakRules& rules, const DurakState& state)
{
    if (state.firstBoutDone == 0)
        return kFirstBoutLimit;
    // With throwInPastSix on, a 36-card deck allows 18 attack cards after the first bout;
    // otherwise the limit is kBoutLimit.
    return rules.throwInPastSix ? rules.deckSize / 2 : kBoutLimit;
}

bool MayThrowIn(const CardTable& table, const DurakRules& rules, const DurakState& state, int player, Card card)
{
    const int covered = DefenceCount(table);
    // covered − 1 is the most recent defence card. Kind 23 with nothing covered yet falls through
    // to the ordinary rank rule.
    if (rules.kind == KindRoad && covered > 0)
        return Outranks(card, table.grid[DurakDefence][covered - 1], PlayerTrump(state, player));
    if (rules.variant == VariantSimple)
        return false;
    return RankOnTable(table, card.rank);
}

bool MayTransfer(const CardTable& table, const DurakRules& rules, const DurakState& state, Card card)
{
    if (state.transferLock || (rules.noFirstTransfer && state.firstBoutDone == 0))
        return false;
    const int attacks = AttackCount(table);
    const int covered = DefenceCount(table);
    const bool variantAllows =
        (rules.variant == VariantTransfer && covered == 0) || rules.variant == VariantTransferTwo;
    // The transfer card counts: a row of four has no room left for it.
    if (!variantAllows || attacks < 1 || attacks + 1 > kMostAfterTransfer)
        return false;
    // The human is the current defender, so the bout would pass to the next player above him. That
    // player must hold more cards than the uncovered ones: with two uncovered cards, a hand of two
    // refuses the transfer.
    const int nextDefender = NextPlayerWithCards(table, rules, 0);
    if (attacks - covered >= HandSize(table, rules, nextDefender))
        return false;
    // Only the rank of the last attack card counts; its suit does not.
    return card.rank == table.RankAt(DurakAttack, attacks - 1);
}

bool HumanActsAsAttacker(const DurakRules& rules, const DurakState& state)
{
    // At a table of more than two, the human throws in whenever someone else defends, even when he
    // did not lead.
    return state.firstMover == 0 || (rules.players > 2 && state.defender != 0);
}

AttackMove CheckHumanAttack(const CardTable& table, const DurakRules& rules, const DurakState& state, int slot,
                            bool peerAwaited)
{
    if (!HumanActsAsAttacker(rules, state) || !HumanMayPick(table, rules, slot))
        return AttackMove::Ignored;
    // While a batch waits, any card the human may pick answers the row instead of being laid.
    if (state.batchPending)
        return AttackMove::AnswerRow;
    const int attacks = AttackCount(table);
    const int covered = DefenceCount(table);
    // Under kind 23, while the human leads and his defender is part-way through answering, clicks
    // wait until the row is fully covered or untouched.
    if (rules.kind == KindRoad && state.firstMover == 0 && covered > 0 && covered < attacks)
        return AttackMove::Ignored;
    const Card card = table.grid[0][slot];

    if (attacks == 0) {
        // Only the rank is compared, so any card of the hand's highest rank may open.
        if (rules.kind == KindTedious && card.rank != table.RankAt(0, HighestRankSlot(table, 0)))
            return AttackMove::Ignored;
        return AttackMove::Lay;
    }
    // The second and third card of an opening of three may be of any rank.
    if (rules.kind == KindThree && state.firstMover == 0 && table.pileCount[DurakStock] > 0 && covered == 0 &&
        attacks < 3)
        return AttackMove::Lay;

    const int limit = TableLimit(rules, state);
    const int defenderCards = HandSize(table, rules, state.defender);
    bool room = false;
    // A fully covered row needs a defender with cards left. An open row needs fewer uncovered
    // cards than the defender holds: with three laid, one covered and two cards in hand, 2 < 2
    // fails. Network play forbids throwing onto an open row except in kind 15.
    if (attacks == covered)
        room = attacks < limit && defenderCards > 0 && !peerAwaited;
    else
        room = attacks < limit && attacks - covered < defenderCards && (!rules.network || rules.kind == KindThree);
    if (!room)
        return AttackMove::Ignored;
    if (MayThrowIn(table, rules, state, 0, card))
        return AttackMove::Lay;
    // A penalised lay is offered only when the row has room; a full row ignores the click even in
    // kind 2.
    return rules.kind == KindReversed ? AttackMove::LayPenalised : AttackMove::Ignored;
}

bool HumanMayOpenFromStock(const CardTable& table, const DurakRules& rules, const DurakState& state)
{
    return rules.kind == KindArmenian && HumanActsAsAttacker(rules, state) && !state.batchPending &&
           AttackCount(table) == 0 && table.pileCount[DurakStock] > 0;
}

bool HumanMayLayInBatch(const CardTable& table, const DurakRules& rules, const DurakState& state, int slot)
{
    // Kind 15 is excluded because its openings are governed by its own three-card rule in
    // CheckHumanAttack.
    if (rules.variant == VariantSimple || rules.kind == KindThree || !HumanActsAsAttacker(rules, state) ||
        !HumanMayPick(table, rules, slot))
        return false;
    const int attacks = AttackCount(table);
    if (attacks >= HandSize(table, rules, state.defender) || attacks >= TableLimit(rules, state))
        return false;
    const int rank = table.RankAt(0, slot);
    // A batch continues with the opening rank. An opening batch card needs a second card of its
    // rank in the human's hand.
    if (attacks > 0)
        return rank == table.RankAt(DurakAttack, 0);
    for (int other = 0; other < kSlotCount; ++other)
        if (other != slot && table.IsPresent(0, other) && table.RankAt(0, other) == rank)
            return true;
    return false;
}

DefenceMove CheckHumanDefence(const CardTable& table, const DurakRules& rules, const DurakState& state, int slot)
{
    if (HumanActsAsAttacker(rules, state) || !HumanMayPick(table, rules, slot))
        return DefenceMove::Ignored;
    const Card card = table.grid[0][slot];
    // The transfer is tested before the beat, so while transferLock is clear a same-rank card
    // passes the bout on instead of covering.
    if (MayTransfer(table, rules, state, card))
        return DefenceMove::Transfer;
    const int attacks = AttackCount(table);
    const int covered = DefenceCount(table);
    if (attacks > TableLimit(rules, state) || covered >= attacks)
        return DefenceMove::Ignored;
    // The card always answers the first uncovered attack card, at index covered.
    if (Beats(rules, state, 0, card, table.grid[DurakAttack][covered]))
        return DefenceMove::Beat;
    return rules.kind == KindReversed ? DefenceMove::BeatPenalised : DefenceMove::Ignored;
}

bool ClickAsksForTransfer(const CardTable& table, const DurakRules& rules, const DurakState& state, int slot)
{
    const int attacks = AttackCount(table);
    // variant < VariantTransfer covers the simple and throw-in variants. firstMover 0 means that
    // the human leads, and so has nothing to pass on.
    if (rules.variant < VariantTransfer || state.firstMover == 0 || attacks == 0 || !HumanMayPick(table, rules, slot))
        return false;
    if (rules.noFirstTransfer && state.firstBoutDone == 0)
        return false;
    // Neither room nor the next hand is checked here; MayTransfer judges those once transferLock
    // is clear.
    return table.RankAt(0, slot) == table.RankAt(DurakAttack, attacks - 1);
}

}  // namespace tamlo
