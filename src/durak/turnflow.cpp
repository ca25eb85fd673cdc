/*
 * Runs each Durak action, a click, a key, the Move button or the start of play, through a Flow
 * object. Flow is built on the stack for one call and holds references to the session's table and
 * view and the module's rules, state and flow record. Human moves are checked first; then Lay puts
 * cards on the table and the computer players answer through their choice functions. TakeAndNext
 * or BeatenAndNext closes the bout, DrawUp refills the hands, Judge asks whether the game is over,
 * and SetStatus posts the message and button pair. In a network game each move is sent to the
 * peer, and the peer answers in place of the computer. The copy of state and flow taken at
 * construction goes to the undo snapshot when the human lays a card.
 */
#include "turnflow.h"

#include <algorithm>

#include "clock.h"
#include "deal.h"
#include "durak_module.h"
#include "durak_snapshot.h"
#include "game_end.h"
#include "game_outcome.h"
#include "layout.h"
#include "live_settings.h"
#include "piles.h"
#include "players.h"
#include "session.h"
#include "sounds.h"
#include "table_view.h"

namespace tamlo {

namespace {

// Effect sounds and voice phrases of the moves.

// Comment-line messages of the status pair.
constexpr int kMessageHumanAttacks = 0;
constexpr int kMessageBeatOrTake = 1;
constexpr int kMessageDefenderTakes = 2;
constexpr int kMessageThrowInOrClose = 3;
constexpr int kMessageAddForTaker = 4;
constexpr int kMessageFirstBoutFull = 5;
constexpr int kMessageLastCardCovered = 6;
constexpr int kMessageClose = 7;
constexpr int kMessagePeerAwaited = 13;
constexpr int kMessageChallenge = 42;  // kind 10: "не верю"
// Move-button captions of the status pair.
constexpr int kModeNone = 0;
constexpr int kModeTake = 1;
constexpr int kModeClose = 2;
constexpr int kModeLetTake = 5;
constexpr int kModeWaiting = 6;

// Events sent to the network peer: (card, kind).
constexpr int kNoCardSent = 255;
// Sent as the card when the human opens from the stock (slot kStockHit).
constexpr int kStockCardSent = 100;
constexpr int kSendAttack = 0;
constexpr int kSendBatchCard = 1;
constexpr int kSendAnswerRow = 2;
constexpr int kSendDefence = 3;
constexpr int kSendBeaten = 4;
constexpr int kSendTake = 5;
constexpr int kSendTransfer = 6;
constexpr int kSendFalseThrowIn = 7;
constexpr int kSendFalseDefence = 8;
constexpr int kSendExchange = 9;

// Pauses of the kinds, in milliseconds.
constexpr int kPenaltyPause = 500;         // kind 2, before the human takes for a false card
constexpr int kHumanChallengePause = 600;  // kind 10
constexpr int kComputerChallengePause = 1400;
constexpr int kExchangeOutPause = 100;  // kind 19, per card leaving the game
constexpr int kExchangeInPause = 200;   // kind 19, per card coming from the stock

constexpr int kLastStashKind = 23;  // the held-back cards and "На отбой" serve kinds up to here
// Click treats a pointer on an attack or defence card as a press of the Move button only in kinds
// up to this one.
constexpr int kLastTableClickKind = 21;
constexpr int kFirstNoReturnKind = 22;  // "Возврат отбойных карт" serves the kinds below
// Named here by number only; Lay treats it as it treats KindCzech, making the laid card's suit
// both trump entries.
constexpr int kEightsGame = 25;

constexpr int kHandTarget = 6;           // every hand draws up to six
constexpr int kThreeOpening = 3;         // kind 15 opens with three cards
constexpr int kAddOnWithheldAt = 4;      // a row of four untouched cards invites no more
constexpr int kBigAddOnWithheldAt = 8;   // kind 14
constexpr int kExchangeMost = 3;         // kind 19
constexpr int kExchangeFromHand = 6;     // kind 19 counts the first six slots
constexpr int kExchangeMinStock = 4;     // kind 19: the stock must hold more
constexpr int kExchangeMaxHand = 7;      // kind 19: the human must hold fewer
constexpr int kEndgameThrowInStock = 4;  // below this the late throw-in is asked
constexpr int kRestockBottom = 1;        // kind 4 inserts just above the open card
// A cover lies this far right of and below its attack card; TablePoint adds it.
constexpr int kDefenceOffsetX = 3;
constexpr int kDefenceOffsetY = 48;
constexpr int kOffTableX = -72;        // a beaten card flies off the left edge
constexpr int kDiscardSourceX = -100;  // "На отбой": the discard comes in from the left

// Screen position of a card, used as the start or end of a flight.
struct Point {
    int x = 0;
    int y = 0;
};

// Judge and DurakVerdict both go through here, so both put the same question to DurakResult with
// the flow's points and the repetition flag.
int VerdictOf(const CardTable& table, const DurakRules& rules, const DurakState& state, const DurakFlow& flow,
              bool repeated, const LiveSettings& settings)
{
    return DurakResult(table, rules, state, settings, flow.points, repeated);
}

// Tells Lay what to report to the observer: any card on the defence pile is a cover, Transfer is
// reported as a transfer, and Auto and Attack both as an attack.
enum class LayKind { Auto, Attack, Transfer, Cover };

// One action of the turn flow on the game in play. Built on the stack for each event; all state
// stays in the session and the module.
class Flow final : public CardPlayer {
public:
    // Members start in declaration order, so before_ and flowBefore_ copy state and flow before
    // this action changes either. seats_ and display_ are read from the settings now and serve
    // only this one call.
    Flow(Session& session, DurakModule& durak)
        : s_(session),
          m_(durak),
          t_(session.table),
          rules_(durak.rules),
          st_(durak.state),
          f_(durak.flow),
          view_(*session.view),
          seats_(ComputerSeatsFrom(session.settings)),
          display_(HandOrderSettingsFrom(session.settings)),
          before_(durak.state),
          flowBefore_(durak.flow)
    {
    }

    // The computer's answer to a whole row. Outside kind 2 a card that does not beat (and is not
    // a face-down bluff) stays in the hand, and the row counts as taken.
    void PlayCard(int player, int slot, int pile, int targetSlot) override
    {
        // The card is dropped only when all of these hold: it is a defence outside KindReversed,
        // the card is held, the target lies inside the attack row and is face up, and the card
        // does not beat it.
        if (pile == DurakDefence && rules_.kind != KindReversed && HoldsCard(player, slot) && targetSlot >= 0 &&
            targetSlot < A() && !st_.faceDown[targetSlot] &&
            !Beats(rules_, st_, player, t_.grid[player][slot], t_.grid[DurakAttack][targetSlot]))
            return;
        // Every other case goes to Lay, which itself refuses a card that is not held or a target
        // slot that is already taken.
        Lay(player, slot, pile, targetSlot, LayKind::Auto);
    }

    void StartPlay();
    void HumanCard(int slot);
    void MoveButton(bool tableClicked);
    void FinishBeaten();
    void TakeTable(int player);
    void DrawUp();
    void TrumpChangeAtEnd();
    void OpenStashes();
    void ExchangeHands();
    void SetStatus(int result, int player, int limit);
    int ComputerOpens();
    void Click(int button);
    void KeyCard(int slot, bool severalCards);
    void ChooseClick();
    void ChangeClick();

private:
    enum class Outcome { Refused, Stopped, Done };

    int A() const { return t_.pileCount[DurakAttack]; }
    int D() const { return t_.pileCount[DurakDefence]; }
    int Stock() const { return t_.pileCount[DurakStock]; }
    // The stock, table and discard piles are not hands; any index outside the seated players reads
    // as 0 cards, so Hand(-1) is 0.
    int Hand(int player) const { return player >= 0 && player < rules_.players ? t_.pileCount[player] : 0; }
    // Callers that need another player check for a result equal to the argument (see
    // ComputerMayTransfer).
    int Next(int player) const { return NextPlayerWithCards(t_, rules_, player); }
    bool Online() const { return rules_.network; }
    bool Flag(int setting) const { return s_.settings.Flag(setting); }
    bool Animated() const { return s_.settings.Flag(CardAnimation); }
    int Random(int n) { return s_.random.RandomBelow(n); }

    // The order depends on the kind, the trumps in force and whether the sharper check runs, so it
    // is built again for every sort.
    HandOrder Order() const { return HandOrder{rules_.kind, st_.trumps, s_.sharperCheckRunning, display_}; }
    PlayerContext Context()
    {
        // ContextFrom is handed a pointer to order_, so the order has to live in the Flow and be
        // refreshed before each choice call.
        order_ = Order();
        return ContextFrom(s_, rules_, st_, seats_, f_.gameStartMilliseconds, &order_, this);
    }
    void SortPile(int pile) { SortHand(t_, pile, Order()); }
    void SortAll() { SortAllHands(t_, Order()); }
    // Offline, or with no connection object, nothing is sent, so callers may call Send
    // unconditionally.
    void Send(int card, int kind)
    {
        if (Online() && f_.network)
            f_.network->Send(card, kind);
    }
    void Redraw() { view_.RedrawTable(true); }
    // The turn marks are drawn only at tables of three or more.
    void SetTurn(int attacker, int defender)
    {
        st_.firstMover = attacker;
        st_.defender = defender;
        if (rules_.players > 2)
            view_.MarkTurn(attacker, defender);
    }

    // Cards.
    bool HoldsCard(int player, int slot) const
    {
        return player >= 0 && player < rules_.players && slot >= 0 && slot < kSlotCount && t_.IsPresent(player, slot);
    }
    int FreeSlot(int pile) const;
    void MoveCard(int pile, int slot, int fromPile, int fromSlot);
    void CloseGap(int pile, int slot);
    bool Append(int pile, Card card);
    void RecordTakenByOne(Card card);
    bool Lay(int player, int slot, int pile, int targetSlot, LayKind kind);
    int AttackCardOf(int player);

    // Pictures and places for the flights.
    CardPicture Face(Card card) const
    {
        return CardPicture{static_cast<std::int16_t>(FaceImage(CardCode(card), s_.settings.Get(DeckFaceSet)))};
    }
    CardPicture Back() const
    {
        // The normal back adds kBackImageBase to the chosen back picture; SidewaysBack uses the
        // bare picture number with the sideways flag.
        return CardPicture{static_cast<std::int16_t>(kBackImageBase + s_.settings.CardBackPicture())};
    }
    CardPicture SidewaysBack() const
    {
        return CardPicture{static_cast<std::int16_t>(s_.settings.CardBackPicture()), true};
    }
    Point HandPoint(int player, int slot, int count) const;
    Point TablePoint(int pile, int slot) const;
    Point StockPoint() const { return {s_.layout.SlotX[DurakStock][1], s_.layout.SlotY[DurakStock][1]}; }
    void Fly(int effect, CardPicture picture, Point from, Point to)
    {
        view_.FlyCard(effect, picture, from.x, from.y, to.x, to.y, RestoreFrom::Table);
    }

    // The steps.
    bool Judge();
    bool ThreeOpeningOpen() const;
    bool ComputerMayTransfer(int player, int slot, int nextHandAtLeast) const;
    int AnswerOne(int defender);
    int AnswerAll(int defender);
    int AnswerOpening(int defender);
    void ComputerAttacks(int player);
    void ComputerOneAttacks();
    Outcome HumanAttack(int slot, int defender, int& result);
    Outcome HumanDefence(int slot, int limit, int& result);
    int Penalty(int slot, bool defence, int defender);
    int ComputerChallenge();
    // Remembers the position a bout has left (the repetition rule).
    void NoteBoutEnd();
    bool TakeAndNext(int attacker, int taker, int limit, bool addFirst, int& result);
    bool BeatenAndNext(int attacker, int& result);
    void OpenNextBout(int after, bool humanLeads, int& result);
    void ToDiscard();
    void BackIntoStock();
    bool DrawOne(int player);
    void ToggleExchange(int slot);
    void LayInBatch(int slot);

    Session& s_;
    DurakModule& m_;
    CardTable& t_;
    const DurakRules& rules_;
    DurakState& st_;
    DurakFlow& f_;
    TableView& view_;
    ComputerSeats seats_;
    HandOrderSettings display_;
    HandOrder order_{};
    bool ended_ = false;                        // the judge ended the game during this action
    bool taken_ = false;                        // the bout that DrawUp follows was taken, not beaten
    std::array<bool, kMaxPlayers> unsorted_{};  // hands that drew without being shown: sorted once
    // The game as this action found it: what Undo brings back.
    const DurakState before_;
    const DurakFlow flowBefore_;
};

// ---------------------------------------------------------------------------------------------
// Cards

int Flow::FreeSlot(int pile) const
{
    // Tries the slot just past the count first, which is the free one in a pile without gaps, and
    // falls back to the lowest empty slot. Example: count 3 with slot 3 empty gives 3; count 3
    // with slot 3 taken and slot 1 empty gives 1. -1 means all kSlotCount slots are taken.
    const int count = t_.pileCount[pile];
    if (count >= 0 && count < kSlotCount && !t_.IsPresent(pile, count))
        return count;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!t_.IsPresent(pile, slot))
            return slot;
    return -1;
}

// A card leaves its slot for an empty one. A hand's closed mark stays behind with the slot it
// meant; a card arriving anywhere arrives open.
void Flow::MoveCard(int pile, int slot, int fromPile, int fromSlot)
{
    // The counts change without any check, so the caller must name an empty destination and a
    // source that holds a card.
    t_.grid[pile][slot] = t_.grid[fromPile][fromSlot];
    t_.grid[fromPile][fromSlot].present = 0;
    t_.marks[pile][slot] = 0;
    t_.marks[fromPile][fromSlot] = 0;
    ++t_.pileCount[pile];
    --t_.pileCount[fromPile];
}

// A hand in order that loses a card is in order again once the cards after it move up a slot,
// which is what sorting it would give.
void Flow::CloseGap(int pile, int slot)
{
    // Past KindRoad the gap is closed by sorting the whole pile rather than by shifting.
    if (rules_.kind > KindRoad) {
        SortPile(pile);
        return;
    }
    // Moves each later card and its mark down one slot up to the first empty slot, then empties
    // the last slot moved from. Example: cards in 0 to 4 and slot 1 leaves: 2, 3 and 4 move to 1,
    // 2 and 3, and slot 4 is cleared.
    int at = slot;
    for (; at + 1 < kSlotCount && t_.IsPresent(pile, at + 1); ++at) {
        t_.grid[pile][at] = t_.grid[pile][at + 1];
        t_.marks[pile][at] = t_.marks[pile][at + 1];
    }
    t_.grid[pile][at].present = 0;
    t_.marks[pile][at] = 0;
}

// Adds a card at the end of a pile; a full pile (only two decks can fill one) refuses it.
bool Flow::Append(int pile, Card card)
{
    const int slot = FreeSlot(pile);
    if (slot < 0)
        return false;
    // The copy is marked present, so a card copied from a slot that was just cleared still arrives
    // as a card.
    card.present = 1;
    t_.grid[pile][slot] = card;
    t_.marks[pile][slot] = 0;
    ++t_.pileCount[pile];
    return true;
}

// What the human saw computer 1 pick up: a card taken twice is recorded once.
void Flow::RecordTakenByOne(Card card)
{
    // Cards compare by suit and rank only.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Card& seen = t_.grid[DurakTakenByOne][slot];
        if (seen.present && seen.suit == card.suit && seen.rank == card.rank)
            return;
    }
    Append(DurakTakenByOne, card);
}

// The human's row lies at the bottom and, at two players, computer 1's row at the top, each spread
// by RowX over count cards. At larger tables every seat has fixed slot positions, and the slot is
// clamped into range.
Point Flow::HandPoint(int player, int slot, int count) const
{
    const TableLayout& at = s_.layout;
    if (player == 0)
        return {RowX(at, count, slot), at.BottomRowY};
    if (rules_.players == 2)
        return {RowX(at, count, slot), at.TopRowY};
    return {at.SlotX[player][std::clamp(slot, 0, kSlotCount - 1)],
            at.SlotY[player][std::clamp(slot, 0, kSlotCount - 1)]};
}

Point Flow::TablePoint(int pile, int slot) const
{
    const TableLayout& at = s_.layout;
    // The step depends on how many attack cards lie, so every table position shifts as the row
    // grows.
    const int step = TableStepFor(at, A());
    if (pile == DurakDefence)
        return {at.TableX + kDefenceOffsetX + slot * step, at.MiddleY + kDefenceOffsetY};
    return {at.TableX + slot * step, at.MiddleY};
}

bool Flow::Lay(int player, int slot, int pile, int targetSlot, LayKind kind)
{
    // kTopOfStock lays the stock's top card on the player's behalf; the player must still be a
    // seated one.
    const bool fromStock = slot == kTopOfStock;
    int fromPile = player;
    int fromSlot = slot;
    if (fromStock) {
        fromPile = DurakStock;
        fromSlot = Stock() - 1;
        if (player < 0 || player >= rules_.players || fromSlot < 0 || !t_.IsPresent(DurakStock, fromSlot))
            return false;
    } else if (!HoldsCard(player, slot)) {
        return false;
    }
    // A card is never laid over another: the target slot must be inside the pile and empty.
    if (targetSlot < 0 || targetSlot >= kSlotCount || t_.IsPresent(pile, targetSlot))
        return false;

    // Only the human's cards are snapshotted, and the snapshot holds the game from before this
    // whole action, not just from before this card.
    if (player == 0)
        TakeUndoSnapshot(s_, m_, before_, flowBefore_);
    const Card card = t_.grid[fromPile][fromSlot];
    // In these kinds the laid card's suit goes into both trump entries, and the following moves
    // must match it.
    if (rules_.kind == KindCzech || rules_.kind == kEightsGame) {
        st_.trumps[0] = card.suit;  // the suit to follow
        st_.trumps[1] = card.suit;
    }
    // The sound follows who leads the bout, not who lays: a computer covering the human's attack
    // plays the human's sound.
    const int effect = st_.firstMover != 0 ? EffectComputerCard : EffectHumanCard;
    // A computer's card leaves from anywhere in its hand, except where its cards are seen.
    int shownSlot = fromSlot;
    // A hidden computer hand shows the card leaving from the slot that s_.cosmetic.Below gives for
    // the hand size; KindReversed and KindMagadan use the real slot.
    if (!fromStock && player != 0 && rules_.kind != KindReversed && rules_.kind != KindMagadan)
        shownSlot = s_.cosmetic.Below(Hand(player));
    const Point from = fromStock ? StockPoint() : HandPoint(player, shownSlot, Hand(player));
    // Read before the move: a cover laid on a face-down target keeps mark 1, and the flights and
    // the discard then show its back.
    const bool faceDown = pile == DurakDefence && st_.faceDown[targetSlot];

    MoveCard(pile, targetSlot, fromPile, fromSlot);
    if (faceDown)
        t_.marks[pile][targetSlot] = 1;
    // The stock gives up its top card, which leaves no gap; a hand closes the gap at fromSlot.
    if (fromPile != DurakStock)
        CloseGap(fromPile, fromSlot);
    // The laid card is hidden for one redraw, so the table is drawn without it while it flies, and
    // is shown again for the final Redraw.
    if (Animated()) {
        const Point to = TablePoint(pile, targetSlot);
        t_.grid[pile][targetSlot].present = 0;
        view_.RedrawTable(false);
        t_.grid[pile][targetSlot].present = 1;
        Fly(effect, faceDown ? Back() : Face(card), from, to);
    } else {
        view_.PlayEffect(effect, -1);
    }
    // The hands are sorted again because the trumps, which the hand order uses, have just changed.
    if (rules_.kind == KindCzech || rules_.kind == kEightsGame)
        SortAll();
    Redraw();
    // A card that empties its hand may release that player's held-back cards.
    OpenStashes();

    if (DurakObserver* observer = f_.observer) {
        if (pile == DurakDefence)
            observer->Covered(player, CardCode(card), t_.CardCodeAt(DurakAttack, targetSlot));
        else if (kind == LayKind::Transfer)
            observer->Transferred(player, CardCode(card));
        else
            observer->Attacked(player, CardCode(card));
    }
    return true;
}

// A computer's attack card: its choice, or, should the choice name no card of its hand, its last
// open card, so that a bout never waits for a card that will not come.
int Flow::AttackCardOf(int player)
{
    // kTopOfStock is accepted only while the stock holds a card.
    const int slot = AttackChoice(Context(), player);
    if (slot == kTopOfStock && Stock() > 0)
        return slot;
    if (HoldsCard(player, slot))
        return slot;
    // KindTedious falls back to the player's highest rank.
    if (rules_.kind == KindTedious)
        return HighestRankSlot(t_, player);
    // Otherwise the last present card, skipping KindMagadan's closed cards (mark not 0). If
    // nothing qualifies the result is Hand - 1, which Lay refuses if that slot is not held.
    for (int last = Hand(player) - 1; last >= 0; --last)
        if (t_.IsPresent(player, last) && (rules_.kind != KindMagadan || t_.marks[player][last] == 0))
            return last;
    return Hand(player) - 1;
}

// ---------------------------------------------------------------------------------------------
// The judge

// Asked after every step that may end the game; once it has ended, the rest of the action does
// nothing more.
bool Flow::Judge()
{
    // ended_ keeps a second verdict and a second JudgeGameEnd from running within one action.
    if (ended_)
        return true;
    const int result = VerdictOf(t_, rules_, st_, f_, m_.positions.repeated, s_.settings);
    if (result == ResultNotOver)
        return false;
    if (DurakObserver* observer = f_.observer) {
        // The observer is told the fool: the human on a loss, the lowest-numbered computer still
        // holding cards on a win, and -1 for any other result.
        int fool = -1;
        if (result == ResultLost) {
            fool = 0;
        } else if (result == ResultWon) {
            for (int player = 1; player < rules_.players && fool < 0; ++player)
                if (Hand(player) > 0)
                    fool = player;
        }
        observer->Ended(result, fool);
    }
    ended_ = true;
    f_.over = true;
    JudgeGameEnd(s_, rules_, st_, m_);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Computer answers

// Kind 15's opening still wants cards: fewer than three lie untouched, and the defender and the
// attacker can both take another.
bool Flow::ThreeOpeningOpen() const
{
    // Example: stock 10, nothing covered, two attack cards, the defender holding 5 and the
    // attacker 3: still open, so a third card may come. With three attack cards, or a defender
    // holding 2, it is closed.
    return rules_.kind == KindThree && Stock() > 0 && D() == 0 && A() < kThreeOpening && A() < Hand(st_.defender) &&
           Hand(st_.firstMover) > 0;
}

bool Flow::ComputerMayTransfer(int player, int slot, int nextHandAtLeast) const
{
    // Below VariantTransfer there is no transfer; VariantTransfer allows one only before any
    // cover, and the variants above it also after covers.
    if (!HoldsCard(player, slot) || rules_.variant < VariantTransfer)
        return false;
    if (rules_.variant == VariantTransfer && D() > 0)
        return false;
    // With noFirstTransfer the first bout of the game cannot be transferred.
    if (rules_.noFirstTransfer && st_.firstBoutDone == 0)
        return false;
    // After the transfer the row holds attacks + 1 cards, which may not exceed kMostAfterTransfer.
    const int attacks = A();
    if (attacks < 1 || attacks + 1 > kMostAfterTransfer)
        return false;
    // The card must match the rank of the last attack card.
    if (t_.RankAt(player, slot) != t_.RankAt(DurakAttack, attacks - 1))
        return false;
    const int next = Next(player);
    if (next == player)
        return false;
    const int handAfter = Hand(next);
    // The receiver must hold at least nextHandAtLeast cards, and enough to answer every uncovered
    // card including the new one. Example: two attacks, one cover, nextHandAtLeast 3: a receiver
    // holding 2 fails the first test; one holding 3 passes, since 2 + 1 - 1 = 2 is at most 3.
    return handAfter >= nextHandAtLeast && attacks + 1 - D() <= handAfter;
}

// The defender answers the first uncovered attack card: covers it (2) or takes (4). Kind 2 lays
// whatever it chose and marks the phase by whether it really beats; a bluff of kind 10 goes face
// down unseen.
int Flow::AnswerOne(int defender)
{
    // Covers fill from slot 0 in order, so the first uncovered attack card is at index D(). The
    // human is never answered for here; his own card answers.
    const int target = D();
    if (target >= A() || defender == 0)
        return BoutHumanAnswers;
    const int slot = BeatChoice(Context(), DurakAttack, target, defender);
    const Card attack = t_.grid[DurakAttack][target];
    // A choice naming no held card means taking. The target's face-down flag is cleared, and in
    // KindReversed the phase records that a take is owed.
    if (!HoldsCard(defender, slot)) {
        st_.faceDown[target] = false;
        if (rules_.kind == KindReversed)
            f_.phase = PhaseMustTake;
        return BoutTaken;
    }
    const bool beats = Beats(rules_, st_, defender, t_.grid[defender][slot], attack);
    // KindReversed lays the chosen card whether or not it beats, and the phase records which it
    // was.
    if (rules_.kind == KindReversed) {
        Lay(defender, slot, DurakDefence, target, LayKind::Cover);
        f_.phase = beats ? PhaseTrueAnswer : PhaseMustTake;
        return beats ? BoutCovered : BoutTaken;
    }
    // Otherwise a card that does not beat stays in the hand, unless the target is face down, in
    // which case the chosen card is laid as it is.
    if (!beats && !st_.faceDown[target])
        return BoutTaken;
    Lay(defender, slot, DurakDefence, target, LayKind::Cover);
    return BoutCovered;
}

// The whole row is answered by one call to AnswerRow. It counts as covered only when AnswerRow
// reports covered and every attack card has a cover; the batch flag is cleared either way.
int Flow::AnswerAll(int defender)
{
    if (defender == 0)
        return BoutHumanAnswers;
    const int answer = AnswerRow(Context(), defender);
    st_.batchPending = false;
    const bool covered = answer == kRowCovered && A() == D();
    if (rules_.kind == KindReversed)
        f_.phase = covered ? PhaseTrueAnswer : PhaseMustTake;
    return covered ? BoutCovered : BoutTaken;
}

// The defender of a freshly opened bout: in the transfer variants it may pass the bout on to the
// player after it, who then answers the whole row (or the human must).
int Flow::AnswerOpening(int defender)
{
    // The computer transfers only if the player after it holds at least three cards (kThreeOpening
    // serves as that count here).
    if (rules_.variant >= VariantTransfer && defender != 0) {
        const int slot = TransferChoice(Context(), defender);
        if (ComputerMayTransfer(defender, slot, kThreeOpening)) {
            const int next = Next(defender);
            SetTurn(defender, next);
            Lay(defender, slot, DurakAttack, A(), LayKind::Transfer);
            st_.transferLock = true;
            // The receiver answers the whole row, now two or more cards; the human answers it with
            // his own clicks.
            return next == 0 ? BoutHumanAnswers : AnswerAll(next);
        }
    }
    return AnswerOne(defender);
}

// The attacker lays its opening card, three in kind 15 while the stock lasts.
void Flow::ComputerAttacks(int player)
{
    // A first card that Lay refuses leaves A() at 0, so no further cards are tried; the loop also
    // stops when the opening is full or Lay refuses a later card.
    const bool three = rules_.kind == KindThree && Stock() > 0;
    Lay(player, AttackCardOf(player), DurakAttack, A(), LayKind::Attack);
    while (three && ThreeOpeningOpen() && A() > 0)
        if (!Lay(player, AttackCardOf(player), DurakAttack, A(), LayKind::Attack))
            break;
}

// Computer 1 at a two-player table: its attack choice while the stock lasts (and always in kinds
// 13 and 23, and in kind 22 while it holds more than six), its endgame plan after.
void Flow::ComputerOneAttacks()
{
    // The turn is set first, so the human defends even when computer 1 has no card and nothing is
    // laid.
    SetTurn(1, 0);
    if (Hand(1) == 0)
        return;
    const bool plain = Stock() > 0 || rules_.kind == KindTedious || rules_.kind == KindRoad ||
                       (rules_.kind == KindPiled && Hand(1) > kHandTarget);
    if (plain) {
        ComputerAttacks(1);
        return;
    }
    // An endgame choice that names no held card falls back to the ordinary choice.
    int slot = EndgameAttack(Context());
    if (!HoldsCard(1, slot))
        slot = AttackCardOf(1);
    // Slot 0: the table is empty when a bout opens.
    Lay(1, slot, DurakAttack, 0, LayKind::Attack);
}

int Flow::ComputerOpens()
{
    // A first mover with an empty hand passes the attack to the next player with cards; if that is
    // the human, the call returns with the human to attack.
    int attacker = st_.firstMover;
    if (attacker != 0 && Hand(attacker) == 0)
        attacker = Next(attacker);
    if (attacker == 0) {
        SetTurn(0, Next(0));
        return BoutHumanAttacks;
    }
    const int defender = Next(attacker);
    SetTurn(attacker, defender);
    ComputerAttacks(attacker);
    if (defender == 0)
        return BoutHumanAnswers;
    // An opening of several cards, as in KindThree, is answered as a row, and a single card is
    // answered on its own.
    return A() > 1 ? AnswerAll(defender) : AnswerOne(defender);
}

// ---------------------------------------------------------------------------------------------
// The human's card

void Flow::HumanCard(int slot)
{
    // Online, while waiting for the peer, every card click only shows the not-connected message.
    if (Online() && f_.statusMode == kModeWaiting) {
        view_.ShowMessage(EndPartnerNotConnected);
        return;
    }
    const int attacker = st_.firstMover;
    // On an empty table the defender is taken again as the player after the attacker.
    if (A() == 0 && HumanActsAsAttacker(rules_, st_))
        st_.defender = Next(attacker);
    const int defender = st_.defender;
    const int limit = TableLimit(rules_, st_);
    int result = BoutNone;
    const Outcome outcome =
        HumanActsAsAttacker(rules_, st_) ? HumanAttack(slot, defender, result) : HumanDefence(slot, limit, result);
    // A refused or stopped move posts no status; a game that ended during the move has already
    // gone through JudgeGameEnd.
    if (outcome != Outcome::Done || ended_)
        return;
    // While a take is owed (PhaseMustTake) the verdict waits until the cards have moved.
    if (f_.phase != PhaseMustTake && Judge())
        return;
    if (rules_.players > 2)
        Redraw();
    SetStatus(result, st_.defender, limit);
}

Flow::Outcome Flow::HumanAttack(int slot, int defender, int& result)
{
    AttackMove move = AttackMove::Ignored;
    // A click on the stock counts only when the rules let the human open from the stock.
    if (slot == kStockHit)
        move = HumanMayOpenFromStock(t_, rules_, st_) ? AttackMove::Lay : AttackMove::Ignored;
    else
        move = CheckHumanAttack(t_, rules_, st_, slot, Online() && f_.statusMode == kModeWaiting);
    // The rules let kind 15's second and third card through whatever the defender holds.
    const bool opening = rules_.kind == KindThree && st_.firstMover == 0 && Stock() > 0 && D() == 0 && A() > 0;
    // Once KindThree's opening is full, further cards are refused here even if the rules check
    // allowed them.
    if (move == AttackMove::Lay && opening && !ThreeOpeningOpen())
        move = AttackMove::Ignored;
    if (move == AttackMove::Ignored)
        return Outcome::Refused;
    f_.phase = PhaseNormal;
    const int sentCard = slot == kStockHit ? kStockCardSent : t_.CardCodeAt(0, slot);

    // AnswerRow asks the defender to answer the human's row; online the peer answers it, so the
    // action stops without a status.
    if (move == AttackMove::AnswerRow) {
        if (Online()) {
            Send(sentCard, kSendAnswerRow);
            return Outcome::Stopped;
        }
        result = AnswerAll(defender);
    } else if (move == AttackMove::LayPenalised) {
        result = Penalty(slot, false, defender);
    } else if (A() == 0) {
        if (!Lay(0, slot, DurakAttack, 0, LayKind::Attack))
            return Outcome::Refused;
        Send(sentCard, kSendAttack);
        if (ThreeOpeningOpen())
            result = BoutHumanAttacks;
        else if (!Online())
            result = AnswerOpening(defender);
    } else if (A() == D()) {
        if (!Lay(0, slot, DurakAttack, A(), LayKind::Attack))
            return Outcome::Refused;
        Send(sentCard, kSendAttack);
        if (!Online())
            result = AnswerOne(defender);
    } else {
        if (!Lay(0, slot, DurakAttack, A(), LayKind::Attack))
            return Outcome::Refused;
        Send(sentCard, kSendAttack);
        if (opening) {
            result = BoutHumanAttacks;
            if (!ThreeOpeningOpen())
                result = Online() ? BoutPeerAwaited : AnswerAll(defender);
        } else {
            result = BoutTaken;
        }
    }
    // Online, any move that produced no local answer waits for the peer.
    if (Online() && result == BoutNone)
        result = BoutPeerAwaited;
    st_.firstBoutDone = 1;
    return Outcome::Done;
}

Flow::Outcome Flow::HumanDefence(int slot, int limit, int& result)
{
    const DefenceMove move = CheckHumanDefence(t_, rules_, st_, slot);
    if (move == DefenceMove::Ignored)
        return Outcome::Refused;
    f_.phase = PhaseNormal;
    const int card = t_.CardCodeAt(0, slot);

    // The human passes the bout to the next player. That computer may pass it on once more only if
    // it holds at least three cards more than the row: after the human's card makes a row of 2, it
    // needs 5.
    if (move == DefenceMove::Transfer) {
        const int next = Next(0);
        SetTurn(0, next);
        Lay(0, slot, DurakAttack, A(), LayKind::Transfer);
        st_.transferLock = true;
        Send(card, kSendTransfer);
        if (Online())
            return Outcome::Done;
        const int passOn = TransferChoice(Context(), next);
        if (ComputerMayTransfer(next, passOn, A() + 3)) {
            const int after = Next(next);
            SetTurn(next, after);
            Lay(next, passOn, DurakAttack, A(), LayKind::Transfer);
            // The player after the second transfer answers the row, or the human has to.
            result = after == 0 ? BoutHumanAnswers : AnswerAll(after);
        } else {
            result = AnswerAll(next);
        }
        return Outcome::Done;
    }
    if (move == DefenceMove::BeatPenalised) {
        // A refused cover is still laid and then punished by Penalty; offline, after a refused
        // cover, computer 1 attacks next.
        result = Penalty(slot, true, st_.firstMover);
        return Outcome::Done;
    }

    // While choosing in KindBelieve the cover goes face down. The flag is set before Lay because
    // Lay reads it to mark the card.
    const bool believing = rules_.kind == KindBelieve && st_.believeMode == kBelieveChoosing;
    if (believing)
        st_.faceDown[D()] = true;
    Lay(0, slot, DurakDefence, D(), LayKind::Cover);
    // Uncovered cards remain, so the human still answers.
    if (A() > D())
        result = BoutHumanAnswers;
    // Online the peer answers any doubt, so choosing ends here and the last cover waits for the
    // peer.
    if (Online()) {
        if (believing) {
            f_.phase = 1;
            st_.believeMode = kBelieveOff;
        }
        if (A() == D())
            result = BoutPeerAwaited;
        Send(card, kSendDefence);
        return Outcome::Done;
    }
    // Offline, a fully covered face-down row is challenged by the computer on one draw in two.
    if (believing && A() == D() && Random(2) == 0) {
        result = ComputerChallenge();
        return Outcome::Done;
    }
    // Covering with the last card may end the game.
    if (Judge())
        return Outcome::Stopped;
    if (A() != D())
        return Outcome::Done;

    // The row is covered: the highest computer with a card to throw in throws it, one per row.
    int thrower = -1;
    int thrown = kNoCard;
    // Each computer is asked in turn. A choice counts only if the card is held and MayThrowIn
    // allows it, and a later player replaces an earlier one.
    for (int player = 1; player < rules_.players; ++player) {
        if (Hand(player) == 0)
            continue;
        const int candidate = ThrowInChoice(Context(), player);
        if (HoldsCard(player, candidate) && MayThrowIn(t_, rules_, st_, player, t_.grid[player][candidate])) {
            thrower = player;
            thrown = candidate;
        }
    }
    // In KindReversed, when no one throws in, the human closes the bout himself.
    if (rules_.kind == KindReversed && thrower < 0) {
        f_.phase = PhaseTrueAnswer;
        f_.statusCode = kMessageClose;
        f_.statusMode = kModeClose;
        view_.ShowStatus(f_.statusCode, f_.statusMode);
        return Outcome::Stopped;
    }
    // A throw-in needs the human to hold a card to answer it, room under the table limit, and no
    // face-down choosing.
    if (thrower >= 0 && Hand(0) > 0 && A() < limit && st_.believeMode == kBelieveOff) {
        // With fewer than four cards in the stock, the thrower's endgame plan may replace its
        // card.
        if (Stock() < kEndgameThrowInStock) {
            const int late = EndgameThrowIn(Context(), thrower);
            if (HoldsCard(thrower, late) && MayThrowIn(t_, rules_, st_, thrower, t_.grid[thrower][late]))
                thrown = late;
        }
        Lay(thrower, thrown, DurakAttack, A(), LayKind::Attack);
        result = BoutHumanAnswers;
    } else if (rules_.returnBeaten && rules_.kind < kFirstNoReturnKind) {
        result = BoutMayTakeBack;
    } else {
        FinishBeaten();
        DrawUp();
        if (rules_.kind == KindCircular)
            ExchangeHands();
        SetTurn(0, Next(0));
        result = BoutHumanAttacks;
    }
    return Outcome::Done;
}

// Kind 2: a card the rules refuse is laid all the same; the human then takes the table and the
// player who was to answer attacks him.
int Flow::Penalty(int slot, bool defence, int answerer)
{
    const int card = t_.CardCodeAt(0, slot);
    // The refused card goes into the next free slot of the row it was aimed at.
    Lay(0, slot, defence ? DurakDefence : DurakAttack, defence ? D() : A(), defence ? LayKind::Cover : LayKind::Attack);
    if (Online()) {
        f_.phase = PhaseMustTake;
        Send(card, defence ? kSendFalseDefence : kSendFalseThrowIn);
        SetTurn(answerer, Next(answerer));
        return BoutPeerAwaited;
    }
    // The pause leaves the refused card in view before the human takes it.
    view_.Pause(kPenaltyPause);
    TakeTable(0);
    DrawUp();
    if (Judge())
        return BoutNone;
    // After a refused cover computer 1 attacks, and after a refused throw-in the player who was to
    // answer does. A seat that is out of range or has no cards gives way to the player after the
    // human.
    int attacker = defence ? 1 : answerer;
    if (attacker <= 0 || attacker >= rules_.players || Hand(attacker) == 0)
        attacker = Next(0);
    if (attacker == 0) {
        SetTurn(0, Next(0));
        return BoutHumanAttacks;
    }
    const int next = Next(attacker);
    SetTurn(attacker, next);
    Lay(attacker, AttackCardOf(attacker), DurakAttack, 0, LayKind::Attack);
    return next == 0 ? BoutHumanAnswers : AnswerOne(next);
}

// Kind 10: computer 1 does not believe the human's face-down row.
int Flow::ComputerChallenge()
{
    // Pending events are processed so that the challenge message shows before the pause.
    view_.ShowStatus(kMessageChallenge, -1);
    view_.ProcessPendingEvents();
    view_.Pause(kComputerChallengePause);
    st_.believeMode = kBelieveOff;
    bool allBeat = true;
    // Every cover is turned face up and checked against its attack card; allBeat stays true only
    // while each one beats.
    for (int k = 0; k < D(); ++k) {
        allBeat = allBeat && Beats(rules_, st_, 0, t_.grid[DurakDefence][k], t_.grid[DurakAttack][k]);
        st_.faceDown[k] = false;
        t_.marks[DurakDefence][k] = 0;
    }
    Redraw();
    view_.Pause(kComputerChallengePause);
    // min keeps the challenger inside the table: computer 1, or seat 0 when there is only one
    // seat.
    const int challenger = std::min(1, rules_.players - 1);
    // An honest row makes the challenger take and the human attack; a bluff makes the human take
    // and the challenger attack him.
    if (allBeat) {
        TakeTable(challenger);
        DrawUp();
        SetTurn(0, Next(0));
        return BoutHumanAttacks;
    }
    TakeTable(0);
    DrawUp();
    if (Judge())
        return BoutNone;
    const int next = Next(challenger);
    SetTurn(challenger, next);
    Lay(challenger, AttackCardOf(challenger), DurakAttack, 0, LayKind::Attack);
    return next == 0 ? BoutHumanAnswers : AnswerOne(next);
}

// ---------------------------------------------------------------------------------------------
// The Move button

void Flow::MoveButton(bool tableClicked)
{
    if (f_.statusMode == kModeWaiting && Online())
        return;
    // During KindThree's opening the button waits until the three cards lie or no more can be
    // added.
    if (ThreeOpeningOpen())
        return;
    // In KindPoker, while cards are marked for exchange, the button is ignored; Change handles
    // them.
    if (rules_.kind == KindPoker)
        for (int k = 0; k < kExchangeFromHand; ++k)
            if (st_.revealed[k])
                return;

    // The bout's defender takes, even when he has covered with his last card.
    const int attacker = st_.firstMover;
    // The recorded defender is used when he is seated and is not the attacker; otherwise the
    // player after the attacker defends.
    const bool seated = st_.defender >= 0 && st_.defender < rules_.players && st_.defender != attacker;
    const int defender = seated ? st_.defender : Next(attacker);
    const int limit = TableLimit(rules_, st_);
    int result = BoutNone;
    st_.believeMode = kBelieveOff;
    bool sentBatch = false;

    const int last = D() - 1;
    // The human's batch is answered as one row. Online only a batch laid by the human is sent, and
    // the peer answers it.
    if (st_.batchPending) {
        if (!Online()) {
            result = AnswerAll(defender);
        } else if (attacker == 0) {
            Send(kNoCardSent, kSendAnswerRow);
            sentBatch = true;
            SetTurn(1, 0);
            result = BoutPeerAwaited;
        }
    } else if (rules_.kind == KindBelieve && last >= 0 && A() == D() && st_.faceDown[last] && st_.revealed[last]) {
        // The human doubted the last face-down card: whoever was wrong takes.
        st_.revealed[last] = false;
        st_.faceDown[last] = false;
        t_.marks[DurakDefence][last] = 0;
        // The player whose cover was doubted is the one who laid it. If the cover really beats,
        // the human was wrong: he takes, and computer 1 then attacks him. Otherwise that player
        // owes the take and the human keeps the attack.
        const int layer = st_.defender;
        int taker = layer;
        int bout = 0;
        if (Beats(rules_, st_, layer, t_.grid[DurakDefence][last], t_.grid[DurakAttack][last])) {
            taker = 0;
            bout = std::min(1, rules_.players - 1);
            SetTurn(bout, 0);
        } else {
            f_.phase = PhaseMustTake;
        }
        // addFirst is false: no cards are added to a doubted row before it is taken.
        if (TakeAndNext(bout, taker, limit, false, result))
            return;
    } else if (A() > D() || (rules_.kind == KindReversed && f_.phase == PhaseMustTake && A() > 0) ||
               (tableClicked && attacker != 0 && A() > 0)) {
        if (TakeAndNext(attacker, defender, limit, true, result))
            return;
    } else if (A() == D() && A() > 0) {
        if (BeatenAndNext(attacker, result))
            return;
    }

    if (rules_.players > 2)
        Redraw();
    // The limit is half the deck when throw-ins past six are allowed: a 36-card deck gives 18.
    // Otherwise it is kBoutLimit.
    if (result != BoutNone)
        SetStatus(result, st_.defender, rules_.throwInPastSix ? rules_.deckSize / 2 : kBoutLimit);
    st_.firstBoutDone = 1;
    // After a batch is sent the peer's answer comes first, so no verdict is asked now.
    if (!sentBatch)
        Judge();
}

// The taking steps. True when the action ends here (cards were added for the human first, or the
// game is over).
bool Flow::TakeAndNext(int attacker, int taker, int limit, bool addFirst, int& result)
{
    // Offline, before the human takes from a computer's attack, the attacker may add cards: always
    // once the stock is empty, otherwise on one draw in two.
    if (addFirst && taker == 0 && attacker != 0 && !Online() && (Stock() == 0 || Random(2) == 0)) {
        // There are as many attempts as the human has cards beyond those still uncovered. Example:
        // hand 5, three attacks, one cover: 5 - 2 = 3 attempts, each stopped by the table limit or
        // when the uncovered cards reach the hand size.
        const int attempts = Hand(0) - (A() - D());
        int added = 0;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            if (A() >= limit || A() - D() >= Hand(0))
                break;
            const int slot = AddOnChoice(Context(), attacker);
            if (!HoldsCard(attacker, slot) || !MayThrowIn(t_, rules_, st_, attacker, t_.grid[attacker][slot]))
                break;
            Lay(attacker, slot, DurakAttack, A(), LayKind::Attack);
            ++added;
        }
        // Cards were added, so the human takes with a later press: the current status is shown
        // again and the action ends here.
        if (added > 0) {
            view_.ShowStatus(f_.statusCode, f_.statusMode);
            return true;
        }
    }
    TakeTable(taker);
    DrawUp();
    // Online with a take owed, this value stands; offline OpenNextBout replaces it.
    result = taker == 0 ? BoutHumanAnswers : BoutHumanAttacks;
    if (Online()) {
        Send(kNoCardSent, kSendTake);
        if (f_.phase != PhaseMustTake)
            result = BoutPeerAwaited;
    }
    // The next bout opens only on a game that goes on.
    if (Judge())
        return true;
    // After a take, KindCircular swaps hands only with DurakCircularExchange set; after a beaten
    // bout it always swaps.
    if (rules_.kind == KindCircular && Flag(DurakCircularExchange))
        ExchangeHands();
    if (!Online())
        OpenNextBout(taker, attacker == 0, result);  // a taken bout leaves the attack where it was
    return false;
}

bool Flow::BeatenAndNext(int attacker, int& result)
{
    FinishBeaten();
    DrawUp();
    result = attacker == 0 ? BoutHumanAnswers : BoutHumanAttacks;
    if (Online()) {
        Send(kNoCardSent, kSendBeaten);
        // Online, the turn goes to seat 1 and the result waits for the peer.
        SetTurn(1, 0);
        result = BoutPeerAwaited;
    }
    if (Judge())
        return true;
    if (rules_.kind == KindCircular)
        ExchangeHands();
    if (!Online())
        OpenNextBout(attacker, attacker != 0, result);  // a beaten bout passes the attack on
    return false;
}

void Flow::NoteBoutEnd()
{
    // While watching, the position hash is xor'd with the parity of restockCounter, so equal
    // positions on either side of an odd number of restocks count as different. Otherwise the
    // memory only counts a quiet bout.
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
    // The callers choose humanLeads: a taken bout passes true when the human was attacking, and a
    // beaten bout passes true when a computer was.
    if (rules_.players > 2) {
        const int next = Next(after);
        SetTurn(next, Next(next));
        result = ComputerOpens();
    } else if (humanLeads) {
        SetTurn(0, Next(0));
        result = BoutHumanAttacks;
    } else {
        // Computer 1 lays its opening at once, so the human answers.
        ComputerOneAttacks();
        result = BoutHumanAnswers;
    }
}

// ---------------------------------------------------------------------------------------------
// Closing a bout

void Flow::FinishBeaten()
{
    const int attacker = st_.firstMover;
    const int defender = st_.defender;
    view_.PlayEffect(-1, attacker != 0 ? PhraseBeatenComputerAttacked : PhraseBeatenHumanAttacked);
    taken_ = false;  // one action may close a taken bout and then a beaten one
    // KindMagadan opens the defender's closed card in the highest slot once he has beaten the
    // bout.
    if (rules_.kind == KindMagadan && defender >= 0 && defender < rules_.players) {
        for (int slot = kSlotCount - 1; slot >= 0; --slot) {
            if (t_.IsPresent(defender, slot) && t_.marks[defender][slot] != 0) {
                t_.marks[defender][slot] = 0;
                break;
            }
        }
        SortPile(defender);  // the opened card joins the open cards' order
    }
    // KindTrump, with every card covered and stock left, calls ExchangeLowTrump on the cover row,
    // and the piles are recounted after it.
    if (rules_.kind == KindTrump && A() == D() && Stock() > 0) {
        ExchangeLowTrump(s_, m_, DurakDefence);
        t_.Recount();
    }
    // KindPoints credits the defender one point per cover.
    if (rules_.kind == KindPoints && defender >= 0 && defender < kMaxPlayers)
        f_.points[defender] += D();
    // KindBeaten with more than one stock card sends every second beaten bout back into the stock.
    // The counter only advances in this case: at 0 the row is discarded and the counter becomes 1,
    // and the next time it is restocked.
    if (rules_.kind == KindBeaten && Stock() > 1 && f_.restockCounter++ % 2 == 1)
        BackIntoStock();
    else
        ToDiscard();
    st_.firstBoutDone = 1;
    st_.believeMode = kBelieveOff;
    f_.phase = PhaseNormal;
}

void Flow::ToDiscard()
{
    const int attacks = A();
    const int covers = D();
    // The rows are copied first because each flight clears its card's present flag.
    std::array<Card, kSlotCount> attack = t_.grid[DurakAttack];
    std::array<Card, kSlotCount> defence = t_.grid[DurakDefence];
    if (Animated()) {
        // Flies from the last slot back, each cover before its attack card, off the left edge at
        // the card's own height.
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
    // Appends from the copies, so cards hidden for their flights still reach the discard piles.
    for (int slot = 0; slot < attacks; ++slot)
        if (attack[slot].present)
            Append(DurakBeatenAttack, attack[slot]);
    for (int slot = 0; slot < covers; ++slot)
        if (defence[slot].present)
            Append(DurakBeatenDefence, defence[slot]);
    ClearRows(t_, DurakAttack, DurakDefence);
    st_.faceDown = {};
    st_.revealed = {};
    Redraw();
    if (f_.observer)
        f_.observer->Discarded();
}

// Kind 4: pair by pair, the attack card and then its cover go in just above the open card; the
// card each displaces moves to the top.
void Flow::BackIntoStock()
{
    // Position starts at 1, so slot 0, the open card, stays at the bottom.
    int position = kRestockBottom;
    const Point stock = StockPoint();
    for (int slot = 0; slot < A(); ++slot) {
        for (const int pile : {DurakAttack, DurakDefence}) {
            if (!t_.IsPresent(pile, slot))
                continue;
            const Card card = t_.grid[pile][slot];
            const int top = Stock();
            // A full stock sends the card to its row's discard pile instead.
            if (top >= kSlotCount) {
                Append(pile == DurakAttack ? DurakBeatenAttack : DurakBeatenDefence, card);
                continue;
            }
            if (Animated()) {
                const Point from = TablePoint(pile, slot);
                t_.grid[pile][slot].present = 0;
                view_.RedrawTable(false);
                t_.grid[pile][slot].present = 1;
                Fly(-1, Face(card), from, stock);
            }
            // Example: stock of 5 in slots 0 to 4. The first attack card finds top 5, so slot 1
            // moves up to 5 and the card takes slot 1; its cover finds top 6, so slot 2 moves to 6
            // and the cover takes slot 2. Once position reaches top, the card simply goes on top.
            if (position < top)
                t_.grid[DurakStock][top] = t_.grid[DurakStock][position];
            t_.grid[DurakStock][std::min(position, top)] = card;
            ++t_.pileCount[DurakStock];
            ++position;
        }
    }
    ClearRows(t_, DurakAttack, DurakDefence);
    st_.faceDown = {};
    st_.revealed = {};
    Redraw();
    if (f_.observer)
        f_.observer->Restocked();
}

void Flow::TakeTable(int player)
{
    if (player < 0 || player >= rules_.players)
        return;
    view_.PlayEffect(EffectTake, player == 0 ? PhraseHumanTakes : PhraseComputerTakes);
    // taken_ tells NoteBoutEnd that this bout was taken.
    taken_ = true;
    const int attacks = A();
    const int covers = D();
    // What is taken is recorded only for computer 1 at a two-player table.
    const bool record = rules_.players == 2 && player == 1;
    const bool partial = Flag(DurakPartialDiscard) && rules_.kind != KindRoad;

    // The order the cards go into the hand.
    std::array<int, 2 * kSlotCount> piles{};
    std::array<int, 2 * kSlotCount> slots{};
    int count = 0;
    const auto take = [&](int pile, int slot) {
        if (t_.IsPresent(pile, slot)) {
            piles[count] = pile;
            slots[count++] = slot;
        }
    };
    // KindRoad takes pair by pair in row order, each attack card followed by its cover.
    if (rules_.kind == KindRoad) {
        for (int slot = 0; slot < attacks; ++slot) {
            take(DurakAttack, slot);
            take(DurakDefence, slot);
        }
    } else if (partial) {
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
        // Otherwise attack cards go left to right, then covers right to left.
        for (int slot = 0; slot < attacks; ++slot) take(DurakAttack, slot);
        for (int slot = covers - 1; slot >= 0; --slot) take(DurakDefence, slot);
    }

    for (int i = 0; i < count; ++i) {
        const Card card = t_.grid[piles[i]][slots[i]];
        const Point from = TablePoint(piles[i], slots[i]);
        t_.grid[piles[i]][slots[i]].present = 0;
        // A full hand sends the card to its row's discard pile, so no card is lost.
        const bool kept =
            Append(player, card) || Append(piles[i] == DurakAttack ? DurakBeatenAttack : DurakBeatenDefence, card);
        if (kept && record)
            RecordTakenByOne(card);
        if (Animated()) {
            // The card flies to the hand's new last place, face down for a computer.
            const int held = Hand(player);
            view_.RedrawTable(false);
            Fly(-1, player == 0 ? Face(card) : Back(), from, HandPoint(player, held - 1, held));
        }
    }
    ClearRows(t_, DurakAttack, DurakDefence);
    st_.faceDown = {};
    st_.revealed = {};
    f_.phase = PhaseNormal;  // the phase belongs to the bout just taken

    // With DurakNaOtboi, in kinds up to 23, the taker also gets every discarded card while his
    // hand has room, and each discard pile is compacted afterwards.
    if (Flag(DurakNaOtboi) && rules_.kind <= kLastStashKind) {
        for (const int pile : {DurakBeatenAttack, DurakBeatenDefence}) {
            for (int slot = 0; slot < kSlotCount; ++slot) {
                if (!t_.IsPresent(pile, slot) || Hand(player) >= kSlotCount)
                    continue;
                const Card card = t_.grid[pile][slot];
                MoveCard(player, FreeSlot(player), pile, slot);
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
    SortPile(player);
    Redraw();
    if (f_.observer)
        f_.observer->Took(player);
}

// ---------------------------------------------------------------------------------------------
// Drawing up

bool Flow::DrawOne(int player)
{
    // The end-of-stock trump change is checked before each card, so it happens when the stock
    // count reaches 2 (4 with two trumps) during drawing.
    TrumpChangeAtEnd();
    const int top = Stock() - 1;
    if (top < 0 || !t_.IsPresent(DurakStock, top))
        return false;
    const Card card = t_.grid[DurakStock][top];
    const int slot = FreeSlot(player);
    if (slot < 0)
        return false;
    MoveCard(player, slot, DurakStock, top);
    // Without animation the hand is marked, and DrawUp sorts it once at the end.
    unsorted_[player] = !Animated();
    if (Animated()) {
        SortPile(player);  // the card flies to its place in the hand
        const int count = Hand(player);
        const Point to = HandPoint(player, count - 1, count);
        // The card first flies sideways and face down from the stock to the hand's column, then to
        // its place in the hand.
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
    const int players = std::clamp(rules_.players, 2, kMaxPlayers);
    bool anyEmpty = false;
    for (int player = 0; player < players; ++player) anyEmpty = anyEmpty || Hand(player) == 0;

    // With DurakShustry set, nobody draws while any hand is empty.
    if (!(Flag(DurakShustry) && anyEmpty) && Stock() > 0) {
        // The last bout's attacker, then everybody else from the highest player down.
        std::array<int, kMaxPlayers> order{};
        std::array<bool, kMaxPlayers> draws{};
        int count = 0;
        // Example: four players with player 2 the first mover draw in the order 2, 3, 1, 0.
        const int first = std::clamp(st_.firstMover, 0, players - 1);
        order[count++] = first;
        for (int player = players - 1; player >= 0; --player)
            if (player != first)
                order[count++] = player;
        int need = 0;
        for (int i = 0; i < count; ++i) {
            const int player = order[i];
            // KindEmpty lets only empty hands draw; need sums what the drawing hands lack of six.
            draws[i] = rules_.kind != KindEmpty || Hand(player) == 0;
            if (draws[i])
                need += std::max(0, kHandTarget - Hand(player));
        }
        // With DurakLastCards 1 and too few cards for everyone, the cards go one per player per
        // round. Example: stock 3 and two players needing 4 and 2: the first player, the second,
        // then the first again, instead of the first taking all three.
        const bool halves = s_.settings.Get(DurakLastCards) == 1 && Stock() <= need;
        if (halves) {
            bool drew = true;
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
    if (rules_.kind == KindMagadan && Stock() == 0) {
        // The marks of every seat index are cleared, not just of the seated players.
        for (int player = 0; player < kMaxPlayers; ++player) t_.marks[player] = {};
        SortAll();
    } else {
        for (int player = 0; player < players; ++player)
            if (unsorted_[player])
                SortPile(player);
    }
    unsorted_ = {};
    // KindBig refills the stock from DurakReserve, top card first, once anything lies in the
    // discard, until the stock is full or the reserve is empty.
    if (rules_.kind == KindBig && t_.pileCount[DurakBeatenAttack] + t_.pileCount[DurakBeatenDefence] > 0) {
        while (Stock() < kSlotCount && t_.pileCount[DurakReserve] > 0) {
            int top = kSlotCount - 1;
            while (top >= 0 && !t_.IsPresent(DurakReserve, top)) --top;
            if (top < 0)
                break;
            MoveCard(DurakStock, Stock(), DurakReserve, top);
        }
    }
    Redraw();
    OpenStashes();
    // Every draw-up ends a bout, so the repetition memory is fed here.
    NoteBoutEnd();
}

void Flow::TrumpChangeAtEnd()
{
    // With DurakTrumpChangeEnd, when exactly 2 cards remain (4 in KindTwoTrumps), the bottom cards
    // swap with those above them and the trumps follow the new bottom.
    if (!Flag(DurakTrumpChangeEnd) || rules_.kind == KindNoTrump)
        return;
    const bool two = rules_.kind == KindTwoTrumps;
    if (Stock() != (two ? 4 : 2))
        return;
    const Point bottom = {s_.layout.SlotX[DurakStock][0], s_.layout.SlotY[DurakStock][0]};
    const auto exchange = [&](int a, int b) {
        t_.SwapSlots(DurakStock, a, DurakStock, b);
        view_.PlayEffect(EffectWin, -1);
        view_.BlinkCard(Face(t_.grid[DurakStock][0]), Back(), bottom.x, bottom.y);
    };
    if (two) {
        exchange(0, 2);
        exchange(1, 3);
        const int own = t_.SuitAt(DurakStock, 0);
        const int others = t_.SuitAt(DurakStock, 1);
        // In KindTwoTrumps, entry 0 (the human) gets the suit at stock slot 0 and every other
        // entry the suit at slot 1; on the network client the two are mirrored.
        const bool client = s_.netRole == NetClient;
        st_.trumps.fill(client ? own : others);
        st_.trumps[0] = client ? others : own;
    } else {
        exchange(0, 1);
        st_.trumps.fill(t_.SuitAt(DurakStock, 0));
    }
    SortAll();
    Redraw();
}

void Flow::OpenStashes()
{
    // DurakHeldBack gives the stash size; once the stock is empty, each empty hand receives up to
    // three of its held-back cards.
    const int size = s_.settings.Get(DurakHeldBack);
    if (size <= 0 || rules_.kind > kLastStashKind || Stock() > 0)
        return;
    bool opened = false;
    for (int player = 0; player < rules_.players; ++player) {
        if (Hand(player) > 0)
            continue;
        for (int k = 0; k < std::min(size, 3); ++k) {
            const int slot = StashSlot(player, k);
            if (!t_.IsPresent(DurakStashes, slot))
                continue;
            const Card card = t_.grid[DurakStashes][slot];
            const Point from{s_.layout.SlotX[DurakStashes][slot], s_.layout.SlotY[DurakStashes][slot]};
            MoveCard(player, FreeSlot(player), DurakStashes, slot);
            opened = true;
            if (Animated()) {
                const int count = Hand(player);
                view_.RedrawTable(false);
                Fly(-1, player == 0 ? Face(card) : Back(), from, HandPoint(player, count - 1, count));
            }
        }
    }
    if (opened) {
        SortAll();
        Redraw();
    }
}

void Flow::ExchangeHands()
{
    // Whole hands of the first mover and the next player swap, marks and counts included; nothing
    // happens when either hand is empty or both are the same player.
    const int first = st_.firstMover;
    const int second = Next(first);
    if (first == second || Hand(first) == 0 || Hand(second) == 0)
        return;
    std::swap(t_.grid[first], t_.grid[second]);
    std::swap(t_.marks[first], t_.marks[second]);
    std::swap(t_.pileCount[first], t_.pileCount[second]);
    SortPile(first);
    SortPile(second);
    Redraw();
}

// ---------------------------------------------------------------------------------------------
// Status

void Flow::SetStatus(int result, int player, int limit)
{
    // player is the defender, so h is the hand that must answer.
    const int h = Hand(player);
    const int attacks = A();
    const int covers = D();
    int code = kMessageHumanAttacks;
    int mode = kModeNone;
    switch (result) {
        case BoutHumanAnswers:
            code = kMessageBeatOrTake;
            mode = kModeTake;
            break;
        case BoutCovered:
            mode = kModeClose;
            // Simple variant only offers closing. Otherwise the message depends on the defender:
            // an empty hand, a full first bout, room for more throw-ins, or no room, where the
            // button shows nothing.
            if (rules_.variant == VariantSimple)
                code = kMessageClose;
            else if (h == 0)
                code = kMessageLastCardCovered;
            else if (st_.firstBoutDone == 0 && attacks == kFirstBoutLimit && covers == kFirstBoutLimit)
                code = kMessageFirstBoutFull;
            else if (attacks - covers < h)
                code = covers > 0 && attacks != limit ? kMessageThrowInOrClose : kMessageClose;
            else
                mode = kModeNone;
            break;
        case BoutClose:
            code = kMessageClose;
            mode = kModeClose;
            break;
        case BoutTaken: {
            // A take invites the human to add cards, except when the row is four untouched cards
            // (eight in KindBig), when the uncovered cards already match the taker's hand, or in
            // KindRoad. Example: three attacks, no cover, taker holding 5: 3 is under 5 and not 4,
            // so the human is invited.
            const int withheldAt = rules_.kind == KindBig ? kBigAddOnWithheldAt : kAddOnWithheldAt;
            const bool invite = rules_.variant > VariantSimple && Hand(0) > 0 &&
                                !(attacks == withheldAt && covers == 0) && attacks - covers < h &&
                                rules_.kind != KindRoad;
            code = invite ? kMessageAddForTaker : kMessageDefenderTakes;
            mode = kModeLetTake;
            break;
        }
        case BoutMayTakeBack: mode = kModeClose; break;
        case BoutPeerAwaited:
            code = kMessagePeerAwaited;
            mode = kModeWaiting;
            break;
        default: break;
    }
    f_.statusCode = code;
    f_.statusMode = mode;
    view_.ShowStatus(code, mode);
}

// ---------------------------------------------------------------------------------------------
// Start of play and the pointer

void Flow::StartPlay()
{
    f_.phase = PhaseNormal;
    f_.statusCode = -1;
    f_.statusMode = -1;
    f_.over = false;
    m_.positions.Clear();
    // Points are cleared only in kinds up to 23; later kinds keep them between games.
    if (rules_.kind <= kLastStashKind)
        f_.points = {};
    f_.gameStartMilliseconds = s_.clock->Milliseconds();
    if (f_.observer)
        f_.observer->Dealt();
    // Online, when the peer moves first, the human simply waits.
    if (Online() && st_.firstMover != 0) {
        SetStatus(BoutPeerAwaited, st_.defender, TableLimit(rules_, st_));
        return;
    }
    int result = BoutHumanAttacks;
    if (st_.firstMover == 0) {
        SetTurn(0, Next(0));
    } else if (!Online()) {
        if (rules_.players > 2) {
            result = ComputerOpens();
        } else {
            ComputerOneAttacks();
            result = BoutHumanAnswers;
        }
    }
    if (Judge())
        return;
    SetStatus(result, st_.defender, TableLimit(rules_, st_));
}

void Flow::ToggleExchange(int slot)
{
    // At most three cards can be marked; unmarking is always allowed.
    if (!HoldsCard(0, slot))
        return;
    if (!st_.revealed[slot]) {
        int chosen = 0;
        for (int k = 0; k < kSlotCount; ++k) chosen += st_.revealed[k] ? 1 : 0;
        if (chosen >= kExchangeMost)
            return;
    }
    st_.revealed[slot] = !st_.revealed[slot];
    Redraw();
}

// A card laid without letting the defender answer yet: he answers the whole row when the human
// closes.
void Flow::LayInBatch(int slot)
{
    // KindThree has no batch. The flag makes the Move button ask for a whole-row answer.
    if (rules_.kind == KindThree || !HumanMayLayInBatch(t_, rules_, st_, slot))
        return;
    const int card = t_.CardCodeAt(0, slot);
    if (!Lay(0, slot, DurakAttack, A(), LayKind::Attack))
        return;
    st_.batchPending = true;
    SetStatus(BoutClose, st_.defender, TableLimit(rules_, st_));
    Send(card, kSendBatchCard);
}

void Flow::Click(int button)
{
    // Kinds past KindRoad get no pointer play here.
    if (rules_.kind > KindRoad)
        return;
    PointerTarget& target = s_.pointer;
    const int slot = target.hoverSlot;
    // During the sharper check a click only picks a slot for it.
    if (s_.sharperCheckRunning) {
        if (slot >= 0 && slot < kSlotCount)
            SharperCheckPick(s_, rules_, st_, slot);
        return;
    }
    if (rules_.kind == KindPoker && st_.believeMode == kBelieveChoosing) {
        ToggleExchange(slot);
        return;
    }
    if (slot < 0)
        return;
    // A click on a table card acts as the Move button. In KindBelieve it first reveals a face-down
    // cover that is not yet revealed, unless the last seat leads, and the Move button then settles
    // who takes.
    if (rules_.kind <= kLastTableClickKind && (target.targetPile == DurakAttack || target.targetPile == DurakDefence)) {
        const int pile = target.targetPile;
        target.targetPile = -1;
        target.targetSlot = -1;
        if (rules_.kind == KindBelieve && pile == DurakDefence && slot < kSlotCount && st_.faceDown[slot] &&
            !st_.revealed[slot] && st_.firstMover != rules_.players - 1) {
            view_.PlayEffect(EffectHumanCard, -1);
            st_.revealed[slot] = true;
            t_.marks[DurakDefence][slot] = 0;
            SetTurn(0, st_.defender);
            Redraw();
            view_.Pause(kHumanChallengePause);
        }
        MoveButton(true);
        return;
    }
    if (Online() && f_.statusMode == kModeWaiting)
        return;

    const bool attacking = HumanActsAsAttacker(rules_, st_);
    // The stock answers only the first button.
    if (slot == kStockHit) {
        if (button == 0)
            HumanCard(slot);
        return;
    }
    if (slot >= kSlotCount || !t_.IsPresent(0, slot))
        return;
    const int attacks = A();
    const bool sameRankAsLast = attacks > 0 && t_.RankAt(0, slot) == t_.RankAt(DurakAttack, attacks - 1);
    // With another button, an attacker lays in batch (online only under a transfer lock), and a
    // defender goes on only with a same-rank card in a transfer variant.
    if (button != 0) {
        if (rules_.kind == KindThree)
            return;
        if (attacking) {
            if (!Online() || st_.transferLock)
                LayInBatch(slot);
            return;
        }
        const bool transferVariant =
            rules_.variant == VariantTransferTwo || (rules_.variant == VariantTransfer && D() == 0);
        if (!(transferVariant && sameRankAsLast))
            return;
    } else if (ClickAsksForTransfer(t_, rules_, st_, slot)) {
        st_.transferLock = false;
        if (rules_.travel && MayTransfer(t_, rules_, st_, t_.grid[0][slot])) {
            // "Проездной": the card is only shown; the next player answers the row as it lies.
            SetTurn(0, Next(0));
            // The row is sent on as a batch, so the Move button makes the next player answer it.
            st_.batchPending = true;
            st_.transferLock = true;
            MoveButton(false);
            return;
        }
    }
    HumanCard(slot);
}

// The Up key. With Shift an attacker lays the card as one of several; a defender asks for a
// transfer when computer 1 attacks with more than one card left and nothing is covered yet.
void Flow::KeyCard(int slot, bool severalCards)
{
    if (rules_.kind > KindRoad || s_.sharperCheckRunning || !HoldsCard(0, slot))
        return;
    if (Online() && f_.statusMode == kModeWaiting)
        return;
    if (severalCards && HumanActsAsAttacker(rules_, st_)) {
        LayInBatch(slot);
        return;
    }
    if (severalCards && rules_.variant >= VariantTransfer && D() == 0 && A() > 0 && st_.firstMover == 1 &&
        Hand(1) > 1 && t_.RankAt(0, slot) == t_.RankAt(DurakAttack, A() - 1) &&
        !(rules_.noFirstTransfer && st_.firstBoutDone == 0))
        st_.transferLock = false;
    HumanCard(slot);
}

// ---------------------------------------------------------------------------------------------
// Kinds 10 and 19: the Move button's menu

void Flow::ChooseClick()
{
    // Choosing mode starts; KindPoker begins with no card marked.
    if (rules_.kind != KindBelieve && rules_.kind != KindPoker)
        return;
    st_.believeMode = kBelieveChoosing;
    if (rules_.kind == KindPoker)
        st_.revealed = {};
    Redraw();
}

void Flow::ChangeClick()
{
    if (st_.believeMode != kBelieveChoosing)
        return;
    // In KindBelieve, Change only cancels the choosing.
    if (rules_.kind == KindBelieve) {
        st_.believeMode = kBelieveOff;
        return;
    }
    if (rules_.kind != KindPoker)
        return;
    // Collects up to three marked cards in slot order.
    std::array<int, kExchangeMost> chosen{};
    int count = 0;
    for (int slot = 0; slot < kSlotCount && count < kExchangeMost; ++slot)
        if (st_.revealed[slot] && t_.IsPresent(0, slot))
            chosen[count++] = slot;
    std::array<Card, kExchangeMost> gone{};
    const Point stock = StockPoint();
    for (int i = 0; i < count; ++i) {
        const int slot = chosen[i];
        const Card card = t_.grid[0][slot];
        gone[i] = card;
        const Point from = HandPoint(0, slot, Hand(0));
        // Each marked card leaves the game outright: its slot is emptied, its count lowered, and
        // it goes to no pile.
        t_.grid[0][slot].present = 0;  // out of the game
        --t_.pileCount[0];
        view_.RedrawTable(false);
        view_.FlyCard(-1, Face(card), from.x, from.y, stock.x, stock.y, RestoreFrom::Table);
        view_.Pause(kExchangeOutPause);
    }
    int unfilled = count;  // the slots below this one found the stock empty
    // Refills in reverse order, so when the stock runs dry the first marked slots are the ones
    // left empty, and the observer gets -1 for them. Example: three marked and a stock of 2:
    // chosen[2] and chosen[1] are refilled, unfilled becomes 1, and chosen[0] is reported with -1.
    for (int i = count - 1; i >= 0; --i) {
        const int top = Stock() - 1;
        if (top < 0)
            break;
        unfilled = i;
        const Card card = t_.grid[DurakStock][top];
        MoveCard(0, chosen[i], DurakStock, top);
        const Point to = HandPoint(0, chosen[i], Hand(0));
        view_.RedrawTable(false);
        view_.FlyCard(-1, Face(card), stock.x, stock.y, to.x, to.y, RestoreFrom::Table);
        view_.Pause(kExchangeInPause);
        if (f_.observer)
            f_.observer->Exchanged(CardCode(gone[i]), CardCode(card));
    }
    for (int i = 0; i < unfilled && f_.observer; ++i) f_.observer->Exchanged(CardCode(gone[i]), -1);
    // phase holds the number of cards exchanged.
    f_.phase = count;
    st_.revealed = {};
    st_.believeMode = kBelieveExchanged;
    SortAll();
    Redraw();
    Send(kNoCardSent, kSendExchange);
}

}  // namespace

// Each free function builds one Flow for a single call; only the state it wrote outlives it.
void StartPlay(Session& session, DurakModule& durak)
{
    Flow(session, durak).StartPlay();
}

void PlayCard(Session& session, DurakModule& durak, int player, int slot, int pile, int targetSlot)
{
    Flow(session, durak).PlayCard(player, slot, pile, targetSlot);
}

void HumanCard(Session& session, DurakModule& durak, int slot)
{
    Flow(session, durak).HumanCard(slot);
}

void MoveButton(Session& session, DurakModule& durak, bool tableClicked)
{
    Flow(session, durak).MoveButton(tableClicked);
}

void FinishBeaten(Session& session, DurakModule& durak)
{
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
void TrumpChangeAtEnd(Session& session, DurakModule& durak)
{
    Flow(session, durak).TrumpChangeAtEnd();
}
void OpenStashes(Session& session, DurakModule& durak)
{
    Flow(session, durak).OpenStashes();
}
void ExchangeHands(Session& session, DurakModule& durak)
{
    Flow(session, durak).ExchangeHands();
}

void SetStatus(Session& session, DurakModule& durak, int result, int player, int limit)
{
    Flow(session, durak).SetStatus(result, player, limit);
}

int ComputerOpens(Session& session, DurakModule& durak)
{
    return Flow(session, durak).ComputerOpens();
}

void DurakClick(Session& session, DurakModule& durak, int button)
{
    Flow(session, durak).Click(button);
}

// KindBelieve enables it only when the last seat leads. KindPoker enables it when the stock holds
// more than four, a computer leads, and the human holds fewer than seven.
bool ChooseEnabled(const Session& session, const DurakModule& durak)
{
    const DurakRules& rules = durak.rules;
    const DurakState& state = durak.state;
    const bool waiting = rules.network && durak.flow.statusMode == kModeWaiting;
    if (waiting || state.believeMode != kBelieveOff)
        return false;
    if (rules.kind == KindBelieve)
        return state.firstMover == rules.players - 1;
    if (rules.kind == KindPoker)
        return session.table.pileCount[DurakStock] > kExchangeMinStock && state.firstMover != 0 &&
               session.table.pileCount[0] < kExchangeMaxHand;
    return false;
}

bool ChangeEnabled(const Session&, const DurakModule& durak)
{
    const int kind = durak.rules.kind;
    return (kind == KindBelieve || kind == KindPoker) && durak.state.believeMode == kBelieveChoosing;
}

// Both menu actions test their enable rule again, so a click arriving when it no longer applies
// does nothing.
void ChooseClick(Session& session, DurakModule& durak)
{
    if (ChooseEnabled(session, durak))
        Flow(session, durak).ChooseClick();
}

void ChangeClick(Session& session, DurakModule& durak)
{
    if (ChangeEnabled(session, durak))
        Flow(session, durak).ChangeClick();
}

// Asks the same question as Judge, without ending anything.
int DurakVerdict(const Session& session, const DurakModule& durak)
{
    return VerdictOf(session.table, durak.rules, durak.state, durak.flow, durak.positions.repeated, session.settings);
}

// The module's questions.

void DurakModule::PointerUp(Session& session, int button)
{
    // KindCzech has its own handlers for the pointer, the key and the Move button.
    if (rules.kind == KindCzech) {
        CzechHumanCard(session, *this, session.pointer.hoverSlot);
        return;
    }
    DurakClick(session, *this, button);
}

void DurakModule::KeyPlayCard(Session& session, int slot, bool severalCards)
{
    if (rules.kind == KindCzech) {
        CzechHumanCard(session, *this, slot);
        return;
    }
    Flow(session, *this).KeyCard(slot, severalCards);
}

void DurakModule::MoveButtonClick(Session& session)
{
    if (rules.kind == KindCzech) {
        CzechMoveButton(session, *this);
        return;
    }
    // Kinds past KindRoad, and the sharper check, ignore the Move button.
    if (rules.kind > KindRoad || session.sharperCheckRunning)
        return;
    MoveButton(session, *this, false);
}

std::array<std::int32_t, kMaxPlayers> DurakModule::Points(const Session&) const
{
    // KindCzech keeps two points of its own.
    if (rules.kind == KindCzech)
        return {czech.points[0], czech.points[1]};
    return flow.points;
}

bool DurakModule::PositionRepeated(const Session&) const
{
    return positions.repeated;
}

// The :: qualification reaches the free function, not this member of the same name.
void DurakModule::SharperCheckStart(Session& session)
{
    ::tamlo::SharperCheckStart(session, rules, state);
}

}  // namespace tamlo
