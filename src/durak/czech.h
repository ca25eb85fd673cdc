#pragma once

#include <array>
#include <cstdint>

#include "cards.h"

namespace tamlo {

class GameRandom;
struct Session;
class DurakModule;

// Kind 24, "Чешский": a two-player shedding game on the Durak table. Cards go one at a time onto
// a heap (pile 6) following its suit or rank; sixes, sevens, aces and the suit order act on the
// turn; the loser of a deal scores penalty points for the cards he kept, and a match runs until
// somebody reaches 100. The human is player 0, the computer player 1. The current suit is entry
// 0 of the trump suits (entry 1 kept equal); the player to move is the Durak state's firstMover.
enum CzechVariant : int {
    CzechSimple = 0,    // "Простой": the human draws until he can play, the computer likewise
    CzechFirst = 1,     // "1 вариант"
    CzechSecond = 2,    // "2 вариант": 32 cards; a seven acts as a six, an eight as a seven
    CzechThird = 3,     // "3 вариант": the jack orders the suit; left holding a jack loses the match
    CzechEnglish = 4,   // "Английский": a card laid on an ace of its own suit orders the suit
    CzechPharaoh = 5,   // "Фараон": four cards a hand; a lone queen costs 30, going out on one earns 30
    CzechPentagon = 6,  // "Пентагон": only the current suit may be laid; its own points table
    CzechCrocodile = 7, // "Крокодил": the king of hearts makes the opponent draw five
    kCzechVariants = 8
};

// What a card does once it lies on the heap.
enum class CzechEffect : int {
    None,        // the turn passes
    DrawTwo,     // a six: the opponent draws two, the player goes on
    DrawOne,     // a seven: the opponent draws one, the player goes on
    DrawFive,    // variant 7's king of hearts: the opponent draws five, the player goes on
    PlayAgain,   // an ace
    OrderSuit,   // the queen (the variant's suit order): the player names the suit to follow
};

constexpr int kCzechMatchPoints = 100;  // the match ends when the loser of a deal reaches this total

// Everything kind 24 keeps besides the cards, the current suit and the player to move. A saved
// game stores it whole.
struct CzechState {
    // Penalty points of the match so far: [0] the human's, [1] the computer's. Kept from deal to
    // deal; both return to 0 when a match ends and when a new match is begun.
    std::array<std::int32_t, 2> points{};
    // The human owes a suit order (after his queen, or the variant's card that orders).
    bool orderDue = false;
    // The human has drawn in this turn: outside variant 0 the Move button now passes.
    bool humanDrew = false;
    // A suit was ordered since the last card was laid, so the heap's top card is not what to follow.
    bool suitOrdered = false;

    friend bool operator==(const CzechState&, const CzechState&) = default;
};

// The move log's events that only kind 24 has. The common ones (a card laid, a card drawn, the
// end) go to the turn flow's DurakObserver.
class CzechObserver {
public:
    virtual ~CzechObserver() = default;
    virtual void Ordered(int /*player*/, int /*suit*/) {}
    virtual void Passed(int /*player*/) {}
    virtual void HeapTurnedOver(int /*cards*/) {}  // the heap under its top card became the stock
    // The loser of a deal scored `points`; `total` is his match total afterwards.
    virtual void Penalised(int /*player*/, int /*points*/, int /*total*/) {}
};

// The rules as pure questions.
// What `card` does in `variant` when laid on `under` (not present for the first card of a deal).
CzechEffect CzechEffectOf(int variant, Card card, Card under);
// Whether `card` may be laid on `top` (the heap's top card, not present on an empty heap) with
// `suit` the suit to follow.
bool CzechMayPlay(int variant, Card card, Card top, int suit);
// The penalty a player left holding pile `hand` scores.
int CzechPenalty(const CardTable& table, int hand, int variant);
// Who starts a deal: the human when no earlier game left a result, else the one the last result
// chose, at random when none was chosen.
int CzechFirstMover(int carriedOver, bool previousGameHadLoser, GameRandom& random);
// Books a finished deal into the match: true while the match goes on.
bool CzechMatchGoesOn(Session& session, DurakModule& durak, int result);

// The play, reached through DurakModule when rules.kind is 24.
void CzechStartPlay(Session& session, DurakModule& durak);
// The human's card in hand slot `slot`.
void CzechHumanCard(Session& session, DurakModule& durak, int slot);
// The Move button: draw, or pass once drawn (or while a suit order is due).
void CzechMoveButton(Session& session, DurakModule& durak);
// One of the four suit buttons of the suit-order panel (0 clubs, 1 spades, 2 diamonds, 3 hearts).
void TrumpButtonClick(Session& session, DurakModule& durak, int suit);
// Whether the suit buttons take a click now.
bool CzechOrderDue(const Session& session, const DurakModule& durak);

// For the simulator's seat 0: a card of the human's hand that may be laid, or −1, and a suit to
// order (the suit weighted by the cards he holds of each). Both are drawn from the game stream.
int CzechSuggestedCard(Session& session, const DurakModule& durak);
int CzechSuggestedSuit(Session& session, const DurakModule& durak);

}  // namespace tamlo
