#pragma once

#include <array>
#include <cstdint>

#include "cards.h"
#include "durak_module.h"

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
    CzechSimple = 0,     // "Простой": the human draws until he can play, the computer likewise
    CzechFirst = 1,      // "1 вариант"
    CzechSecond = 2,     // "2 вариант": 32 cards; a seven acts as a six, an eight as a seven
    CzechThird = 3,      // "3 вариант": the jack orders the suit; left holding a jack loses the match
    CzechEnglish = 4,    // "Английский": a card laid on an ace of its own suit orders the suit
    CzechPharaoh = 5,    // "Фараон": four cards a hand; a lone queen costs 30, going out on one earns 30
    CzechPentagon = 6,   // "Пентагон": only the current suit may be laid; its own points table
    CzechCrocodile = 7,  // "Крокодил": the king of hearts makes the opponent draw five
    kCzechVariants = 8
};

// What a card does once it lies on the heap.
enum class CzechEffect : int {
    None,       // the turn passes
    DrawTwo,    // a six: the opponent draws two, the player goes on
    DrawOne,    // a seven: the opponent draws one, the player goes on
    DrawFive,   // variant 7's king of hearts: the opponent draws five, the player goes on
    PlayAgain,  // an ace
    OrderSuit,  // the queen (the variant's suit order): the player names the suit to follow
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
    // Over the network: the partner owes a suit order, and has drawn in this turn.
    bool partnerOrderDue = false;
    bool partnerDrew = false;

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

// Kind 24 as the table sees it: it plays on the Durak table, with Durak's rules of dealing, and
// keeps its match and its turn here.
class CzechModule : public GameModule {
public:
    explicit CzechModule(DurakModule& durak) : durak(durak) {}

    void ResetMatch(Session& session) override;
    void Deal(Session& session) override;
    void PlayDeal(Session& session) override;
    TableLayout Layout(const LayoutInput& input) const override { return durak.Layout(input); }
    void Compose(const Session& session, TableScene& scene) const override;
    int HitTest(const Session& session, int x, int y, PointerTarget& target) const override
    {
        return durak.HitTest(session, x, y, target);
    }
    void PointerUp(Session& session, int button) override;
    void MoveButtonClick(Session& session) override;
    void KeyPlayCard(Session& session, int slot, bool severalCards) override;
    GamePanelState Panel(const Session& session) const override;
    void PanelButton(Session& session, int button) override;
    void ControlKey(Session& session) override { durak.ControlKey(session); }
    void Resort(Session& session) override { durak.Resort(session); }
    GameStatusFacts StatusFacts(const Session& session) const override { return durak.StatusFacts(session); }
    int Seats(const Session& session) const override { return durak.Seats(session); }
    std::array<std::int32_t, kMaxPlayers> SeatTrumps(const Session& session) const override
    {
        return durak.SeatTrumps(session);
    }
    std::array<std::int32_t, kMaxPlayers> Points(const Session& session) const override;
    bool PositionRepeated(const Session& session) const override { return durak.PositionRepeated(session); }
    bool MatchGoesOn(Session& session, int result) override;
    // The snapshot holds the Durak state, then the match and the turn from PerGame(9, 0, 0).
    void SaveState(const Session& session, SnapshotBytes& bytes) const override;
    bool CheckState(const Session& session, const SnapshotBytes& bytes) const override;
    void LoadState(Session& session, const SnapshotBytes& bytes) override;
    void Restored(Session& session) override { durak.Restored(session); }

    // Network play: a card laid (kind 0, its code), a draw (2), a pass (3) and a suit ordered
    // (8, the suit); what a card does follows from it on both tables.
    bool PartnerKindKnown(int game, int kind) const override;
    int CopiesInDeck(int game, int variant, int deckSize, int code) const override;
    int CardsOnPiles(int game, int variant, int deckSize) const override;
    void FillFrameFacts(const Session& session, PartnerFacts& facts) const override;
    void RebuildDeal(Session& session, const PartnerFacts& facts) override;
    bool PartnerActionLawful(const Session& session, const PartnerFacts& facts) const override;
    void ApplyPartnerAction(Session& session, const PartnerFacts& facts) override;
    void PartnerGone(Session& session) override;

    DurakModule& durak;  // the table, rules and deal it plays on
    CzechState czech;
    CzechObserver* observer = nullptr;  // its own move-log events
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
bool CzechMatchGoesOn(Session& session, CzechModule& czech, int result);

// The play of the game in progress.
void CzechStartPlay(Session& session, CzechModule& czech);
// The human's card in hand slot `slot`.
void CzechHumanCard(Session& session, CzechModule& czech, int slot);
// The Move button: draw, or pass once drawn (or while a suit order is due).
void CzechMoveButton(Session& session, CzechModule& czech);
// One of the four suit buttons of the suit-order panel (0 clubs, 1 spades, 2 diamonds, 3 hearts).
void TrumpButtonClick(Session& session, CzechModule& czech, int suit);
// Whether the suit buttons take a click now.
bool CzechOrderDue(const Session& session, const CzechModule& czech);

// For the simulator's seat 0: a card of the human's hand that may be laid, or −1, and a suit to
// order (the suit weighted by the cards he holds of each). Both are drawn from the game stream.
int CzechSuggestedCard(Session& session, const CzechModule& czech);
int CzechSuggestedSuit(Session& session, const CzechModule& czech);

}  // namespace tamlo
