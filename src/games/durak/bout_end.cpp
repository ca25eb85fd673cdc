/*
 * Ends a Durak bout and leads into the next one. When the defender gives up, TakeAndNext may first
 * let a computer attacker throw more cards at the human, then TakeTable moves the table into the
 * taker's hand. When every attack is covered, BeatenAndNext calls FinishBeaten, which sends the
 * cards to the discard or back into the stock. Both paths then call DrawUp, which refills hands
 * through DrawOne and records the position with NoteBoutEnd. Unless Judge ends the game, offline
 * play opens the next bout through OpenNextBout, while online play sends one frame and sets the
 * turn directly. DrawOne and DrawUp share unsorted_, which marks hands drawn without animation and
 * is cleared at the end of each DrawUp.
 */
#include "deal.h"
#include "flow.h"
#include "piles.h"
#include "sounds.h"

namespace tamlo {

namespace {

constexpr int kOffTableX = -72;        // a beaten card flies off the left edge
constexpr int kDiscardSourceX = -100;  // "На отбой": the discard comes in from the left

}  // namespace

// ---------------------------------------------------------------------------------------------
// Taking and the beaten bout

// The taking steps. True when the action ends here (cards were added for the human first, or the
// game is over).
bool Flow::TakeAndNext(int attacker, int taker, int limit, bool addFirst, int& result)
{
    // A computer may throw in before the take only when it attacks the human offline, and only
    // with an empty stock or when Random(2) returns 0.
    if (addFirst && taker == 0 && attacker != 0 && !Online() && (Stock() == 0 || Random(2) == 0)) {
        // At most Hand(0) - (A() - D()) tries: a hand of 5, A() of 3 and D() of 1 give 3 tries.
        const int attempts = Hand(0) - (A() - D());
        int added = 0;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            // The loop also stops early once A() reaches limit, or once A() - D() is no smaller
            // than the human's hand size.
            if (A() >= limit || A() - D() >= Hand(0))
                break;
            int slot = AddOnChoice(Context(), attacker);
            const bool levelAdds =
                HoldsCard(attacker, slot) && MayThrowIn(t_, rules_, st_, attacker, t_.grid[attacker][slot]);
            // With Exact, the level's own pick is passed to ExactMove as the default and may be
            // replaced. The returned card's slot is looked up again, and Done becomes kNoCard,
            // which ends the loop below. Without Exact, a pick the level may not throw in ends the
            // loop.
            if (Exact(attacker)) {
                const EndgameMove level = levelAdds ? EndgameMove{EndgameAct::Add, t_.CardCodeAt(attacker, slot)}
                                                    : EndgameMove{EndgameAct::Done, -1};
                if (const auto move = ExactMove(level, true))
                    slot = move->act == EndgameAct::Add ? SlotOfCard(t_, attacker, move->card) : kNoCard;
            } else if (!levelAdds) {
                break;
            }
            // This is checked again because the exact move may name no card or a different one.
            if (!HoldsCard(attacker, slot) || !MayThrowIn(t_, rules_, st_, attacker, t_.grid[attacker][slot]))
                break;
            Lay(attacker, slot, DurakAttack, A(), LayKind::Attack);
            ++added;
        }
        // Added cards end the action without a take, so the human answers them first and the table
        // is taken by a later call.
        if (added > 0) {
            view_.ShowStatus(f_.statusCode, f_.statusMode);
            return true;
        }
    }
    TakeTable(taker);
    DrawUp();
    // This is the offline result; the online branch below replaces it.
    result = taker == 0 ? BoutHumanAnswers : BoutHumanAttacks;
    if (Online()) {
        // The frame carries the action whole, the hands' exchange of kind 5 included; who did not
        // take leads the next bout.
        const bool exchanges = kind_.exchangesHands && Flag(DurakCircularExchange) && !GameOver();
        // Online, the exchange happens before Judge so that it travels in the frame, and GameOver
        // keeps it off a finished game.
        if (exchanges)
            ExchangeHands();
        Send(kNoCardSent, kSendTake);
        // The player who did not take moves next; when the human took, the result waits for the
        // peer.
        SetTurn(taker == 0 ? 1 : 0, taker);
        result = taker == 0 ? BoutPeerAwaited : BoutHumanAttacks;
    }
    // The next bout opens only on a game that goes on.
    if (Judge())
        return true;
    // Offline, the exchange waits until Judge has let the game go on.
    if (!Online() && kind_.exchangesHands && Flag(DurakCircularExchange))
        ExchangeHands();
    if (!Online())
        OpenNextBout(taker, attacker == 0, result);  // a taken bout leaves the attack where it was
    return false;
}

// Unlike TakeAndNext, this exchanges hands without checking DurakCircularExchange, and online it
// sets the turn to (1, 0) and waits for the peer. It returns true only when Judge ends the game.
bool Flow::BeatenAndNext(int attacker, int& result)
{
    FinishBeaten();
    DrawUp();
    result = attacker == 0 ? BoutHumanAnswers : BoutHumanAttacks;
    if (Online()) {
        if (kind_.exchangesHands && !GameOver())
            ExchangeHands();
        Send(kNoCardSent, kSendBeaten);
        SetTurn(1, 0);
        result = BoutPeerAwaited;
    }
    if (Judge())
        return true;
    if (!Online() && kind_.exchangesHands)
        ExchangeHands();
    if (!Online())
        OpenNextBout(attacker, attacker != 0, result);  // a beaten bout passes the attack on
    return false;
}

// While the memory watches, it notes the bout-end position XORed with the parity of
// restockCounter, so equal tables at different restock parities are noted as different positions.
// Otherwise only a quiet bout is counted.
void Flow::NoteBoutEnd()
{
    PositionMemory& memory = m_.positions;
    if (memory.Watching())
        memory.Note(BoutEndPosition(t_, rules_, st_, taken_) ^ static_cast<std::uint64_t>(f_.restockCounter % 2));
    else
        memory.NoteQuietBout();
}

// The next bout: at a larger table the player after `after` attacks his neighbour; at two
// players the human leads, or computer 1 attacks him at once.
void Flow::OpenNextBout(int after, bool humanLeads, int& result)
{
    // With more than two players, Next(after) attacks his own Next, and ComputerOpens supplies the
    // result.
    if (rules_.players > 2) {
        const int next = Next(after);
        SetTurn(next, Next(next));
        result = ComputerOpens();
    } else if (humanLeads) {
        SetTurn(0, Next(0));
        result = BoutHumanAttacks;
    } else {
        // Computer 1 opens at once, which leaves the human answering.
        ComputerOneAttacks();
        result = BoutHumanAnswers;
    }
}

// Closes a bout in which every attack was covered. In a restocking kind, restockCounter advances
// only while the stock holds more than one card. Starting from 0, the first such bout is discarded
// and the counter becomes 1; the next bout goes through BackIntoStock and the counter becomes 2.
void Flow::FinishBeaten()
{
    const int attacker = st_.firstMover;
    const int defender = st_.defender;
    view_.PlayEffect(-1, attacker != 0 ? PhraseBeatenComputerAttacked : PhraseBeatenHumanAttacked);
    taken_ = false;  // one action may close a taken bout and then a beaten one
    // The bounds check keeps OpenClosedCard from getting a defender index outside the players.
    if (kind_.closedCards && defender >= 0 && defender < rules_.players)
        OpenClosedCard(defender);
    // When A() equals D() and the stock has cards, ExchangeLowTrump with DurakDefence swaps the
    // defence pile's last counted card with the stock's open card. Recount then updates the counts
    // after those moves.
    if (kind_.coverBecomesTrump && A() == D() && Stock() > 0) {
        ExchangeLowTrump(s_, m_, DurakDefence);
        t_.Recount();
    }
    if (kind_.scoresCovers && defender >= 0 && defender < kMaxPlayers)
        f_.points[defender] += D();
    if (kind_.restocks && Stock() > 1 && f_.restockCounter++ % 2 == 1)
        BackIntoStock();
    else
        ToDiscard();
    st_.firstBoutDone = 1;
    st_.believeMode = kBelieveOff;
    f_.phase = PhaseNormal;
}

// Attack cards go onto DurakBeatenAttack and covers onto DurakBeatenDefence.
void Flow::ToDiscard()
{
    const int attacks = A();
    const int covers = D();
    // The rows are copied before the animation, because the animation clears present flags in
    // t_.grid; the appends below read the copies, so cards that have already flown still reach the
    // piles.
    std::array<Card, kSlotCount> attack = t_.grid[DurakAttack];
    std::array<Card, kSlotCount> defence = t_.grid[DurakDefence];
    if (Animated()) {
        // Cards fly from the highest slot down, each cover before the attack card it covers, and
        // marked cards fly as backs.
        for (int slot = std::max(attacks, covers) - 1; slot >= 0; --slot) {
            for (const int pile : {DurakDefence, DurakAttack}) {
                if (!t_.IsPresent(pile, slot))
                    continue;
                const Point from = TablePoint(pile, slot);
                const bool back = t_.marks[pile][slot] != 0;
                t_.grid[pile][slot].present = 0;
                view_.RedrawTable(false);
                Fly(-1, back ? Back() : Face(t_.grid[pile][slot]), from, Point{kOffTableX, from.y});
            }
        }
    }
    for (int slot = 0; slot < attacks; ++slot)
        if (attack[slot].present)
            Append(DurakBeatenAttack, attack[slot]);
    for (int slot = 0; slot < covers; ++slot)
        if (defence[slot].present)
            Append(DurakBeatenDefence, defence[slot]);
    ClearRows(t_, DurakAttack, DurakDefence);
    // The face-down and revealed records belong to the table that was just cleared.
    st_.faceDown = {};
    st_.revealed = {};
    Redraw();
    if (f_.observer)
        f_.observer->Discarded();
}

// Moves the table into player's hand in an order set by the kind, and a card the hand cannot take
// falls onto the beaten pile of its row. A player outside 0 to players - 1 is ignored.
void Flow::TakeTable(int player)
{
    if (player < 0 || player >= rules_.players)
        return;
    view_.PlayEffect(EffectTake, player == 0 ? PhraseHumanTakes : PhraseComputerTakes);
    taken_ = true;
    const int attacks = A();
    const int covers = D();
    // Takes are recorded only when computer 1 takes at a two-player table.
    const bool record = rules_.players == 2 && player == 1;
    // In a partial discard, covered pairs leave for the beaten piles and only the rest is taken.
    const bool partial = Flag(DurakPartialDiscard) && !kind_.throwInBeatsCover;

    // The order the cards go into the hand.
    std::array<int, 2 * kSlotCount> piles{};
    // Each slot holds at most two cards, so twice kSlotCount entries are enough.
    std::array<int, 2 * kSlotCount> slots{};
    int count = 0;
    const auto take = [&](int pile, int slot) {
        if (t_.IsPresent(pile, slot)) {
            piles[count] = pile;
            slots[count++] = slot;
        }
    };
    // Here each slot gives its attack card and then its cover.
    if (kind_.throwInBeatsCover) {
        for (int slot = 0; slot < attacks; ++slot) {
            take(DurakAttack, slot);
            take(DurakDefence, slot);
        }
    } else if (partial) {
        // Uncovered attacks above D() are taken first; below it, complete pairs are discarded at
        // once and incomplete ones are taken.
        for (int slot = covers; slot < attacks; ++slot) take(DurakAttack, slot);
        for (int slot = 0; slot < covers; ++slot) {
            if (t_.IsPresent(DurakAttack, slot) && t_.IsPresent(DurakDefence, slot)) {
                Append(DurakBeatenAttack, t_.grid[DurakAttack][slot]);
                Append(DurakBeatenDefence, t_.grid[DurakDefence][slot]);
                t_.grid[DurakAttack][slot].present = 0;
                t_.grid[DurakDefence][slot].present = 0;
            } else {
                take(DurakAttack, slot);
                take(DurakDefence, slot);
            }
        }
    } else {
        // Attacks go forward and covers come back: with A() of 3 and D() of 2 the order is attacks
        // 0, 1, 2, then covers 1, 0.
        for (int slot = 0; slot < attacks; ++slot) take(DurakAttack, slot);
        for (int slot = covers - 1; slot >= 0; --slot) take(DurakDefence, slot);
    }

    for (int i = 0; i < count; ++i) {
        const Card card = t_.grid[piles[i]][slots[i]];
        const Point from = TablePoint(piles[i], slots[i]);
        t_.grid[piles[i]][slots[i]].present = 0;
        // Append returns false when the hand cannot take the card, which then goes to the beaten
        // pile of its row. Only a card that landed somewhere is recorded.
        const bool kept =
            Append(player, card) || Append(piles[i] == DurakAttack ? DurakBeatenAttack : DurakBeatenDefence, card);
        if (kept && record)
            RecordTakenByOne(card);
        if (Animated()) {
            // Hand(player) is read after the append, so the flight ends at the hand's new last
            // place.
            const int held = Hand(player);
            view_.RedrawTable(false);
            Fly(-1, player == 0 ? Face(card) : Back(), from, HandPoint(player, held - 1, held));
        }
    }
    ClearRows(t_, DurakAttack, DurakDefence);
    st_.faceDown = {};
    st_.revealed = {};
    f_.phase = PhaseNormal;  // the phase belongs to the bout just taken

    // With DurakNaOtboi in a Durak kind, the taker also takes the beaten piles, skipping cards
    // once the hand holds kSlotCount. Each pile is compacted after its scan to close the gaps left
    // behind.
    if (Flag(DurakNaOtboi) && IsDurakKind(rules_.kind)) {
        for (const int pile : {DurakBeatenAttack, DurakBeatenDefence}) {
            for (int slot = 0; slot < kSlotCount; ++slot) {
                if (!t_.IsPresent(pile, slot) || Hand(player) >= kSlotCount)
                    continue;
                const Card card = t_.grid[pile][slot];
                MoveCard(t_, player, FreeSlot(player), pile, slot);
                if (record)
                    RecordTakenByOne(card);
                if (Animated()) {
                    const int count = Hand(player);
                    view_.RedrawTable(false);
                    Fly(-1, player == 0 ? Face(card) : Back(), Point{kDiscardSourceX, s_.layout.MiddleY},
                        HandPoint(player, count - 1, count));
                }
            }
            t_.CompactPile(pile);
        }
    }
    // The hand is sorted once, after every card has arrived.
    SortPile(player);
    Redraw();
    if (f_.observer)
        f_.observer->Took(player);
}

// ---------------------------------------------------------------------------------------------
// Drawing up

bool Flow::DrawOne(int player)
{
    // TrumpChangeAtEnd runs before the stock is read, so whatever it changes is seen by this draw.
    TrumpChangeAtEnd();
    // The card comes from index Stock() - 1. An empty stock, a missing top card or a full hand
    // returns false with nothing moved.
    const int top = Stock() - 1;
    if (top < 0 || !t_.IsPresent(DurakStock, top))
        return false;
    const Card card = t_.grid[DurakStock][top];
    const int slot = FreeSlot(player);
    if (slot < 0)
        return false;
    MoveCard(t_, player, slot, DurakStock, top);
    // A draw without animation leaves the sorting to DrawUp through unsorted_.
    unsorted_[player] = !Animated();
    if (Animated()) {
        SortPile(player);  // the card flies to its place in the hand
        const int count = Hand(player);
        const Point to = HandPoint(player, count - 1, count);
        // There are two flights: a sideways back from the stock to the hand's column at stock
        // height, then the card to its place.
        const Point column{to.x, StockPoint().y};
        view_.RedrawTable(false);
        Fly(EffectTake, SidewaysBack(), StockPoint(), column);
        Fly(-1, player == 0 ? Face(card) : Back(), column, to);
    } else {
        view_.PlayEffect(EffectTake, -1);
    }
    if (f_.observer)
        f_.observer->Drew(player, CardCode(card));
    return true;
}

void Flow::DrawUp()
{
    // The player count is clamped so the arrays of kMaxPlayers entries are never overrun.
    const int players = std::clamp(rules_.players, 2, kMaxPlayers);
    bool anyEmpty = false;
    for (int player = 0; player < players; ++player) anyEmpty = anyEmpty || Hand(player) == 0;

    // Under DurakShustry, one empty hand stops all drawing after this bout.
    if (!(Flag(DurakShustry) && anyEmpty) && Stock() > 0) {
        // The last bout's attacker, then everybody else from the highest player down.
        std::array<int, kMaxPlayers> order{};
        std::array<bool, kMaxPlayers> draws{};
        int count = 0;
        // For example, four players with firstMover 1 give the order 1, 3, 2, 0.
        const int first = std::clamp(st_.firstMover, 0, players - 1);
        order[count++] = first;
        for (int player = players - 1; player >= 0; --player)
            if (player != first)
                order[count++] = player;
        int need = 0;
        for (int i = 0; i < count; ++i) {
            const int player = order[i];
            // onlyEmptyHandsDraw limits drawing to empty hands, and need adds up the drawing
            // hands' shortfalls to kHandTarget.
            draws[i] = !kind_.onlyEmptyHandsDraw || Hand(player) == 0;
            if (draws[i])
                need += std::max(0, kHandTarget - Hand(player));
        }
        // When DurakLastCards is 1 and the stock cannot fill every shortfall, the cards go round
        // one at a time. With two players short by 3 and 2 and a stock of 4, each gets 2;
        // otherwise the first would take 3 and the second 1.
        const bool halves = s_.settings.Get(DurakLastCards) == 1 && Stock() <= need;
        if (halves) {
            bool drew = true;
            // Dealing stops after a round in which no DrawOne succeeded.
            while (drew && Stock() > 0) {
                drew = false;
                for (int i = 0; i < count && Stock() > 0; ++i) {
                    const int player = order[i];
                    if (draws[i] && Hand(player) < kHandTarget)
                        drew = DrawOne(player) || drew;
                }
            }
        } else {
            for (int i = 0; i < count; ++i) {
                const int player = order[i];
                while (draws[i] && Hand(player) < kHandTarget && Stock() > 0)
                    if (!DrawOne(player))
                        break;
            }
        }
    }
    // A shown draw sorted the hand card by card; otherwise the hands that drew are sorted once now.
    // Kind 6's cards all open with the last card of the stock.
    if (kind_.closedCards && Stock() == 0) {
        // Clears the marks of all kMaxPlayers piles, so every closed card opens.
        for (int player = 0; player < kMaxPlayers; ++player) t_.marks[player] = {};
        SortAll();
    } else {
        for (int player = 0; player < players; ++player)
            if (unsorted_[player])
                SortPile(player);
    }
    unsorted_ = {};
    // Two-deck kinds refill from the reserve once the beaten piles hold any card.
    if (kind_.twoDecks && t_.pileCount[DurakBeatenAttack] + t_.pileCount[DurakBeatenDefence] > 0)
        RestockFromReserve();
    Redraw();
    OpenStashes();
    // The position is noted only after every hand has settled.
    NoteBoutEnd();
}

// ---------------------------------------------------------------------------------------------
// The turn flow's entries

void FinishBeaten(Session& session, DurakModule& durak)
{
    // Each entry builds a fresh Flow over the session and module for that one call.
    Flow(session, durak).FinishBeaten();
}

void TakeTable(Session& session, DurakModule& durak, int player)
{
    Flow(session, durak).TakeTable(player);
}

void DrawUp(Session& session, DurakModule& durak)
{
    Flow(session, durak).DrawUp();
}

}  // namespace tamlo
