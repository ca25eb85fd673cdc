#pragma once

#include <array>
#include <cstdint>

#include "cards.h"
#include "game_module.h"

namespace tamlo {

class GameRandom;
class LiveSettings;

// Ochko: twenty-one between the human (hand 0) and the computer (hand 1), from a stock (pile 8)
// drawn at its top slot. Played with the three buttons of the game's panel; no card goes to the
// table.
constexpr int kOchkoGame = 27;
constexpr int kOchkoStock = 8;
constexpr int kOchkoMostHeld = 7;  // two dealt and at most five taken
constexpr int kOchkoTwentyOne = 21;

// Where the game stands (byte 3 of the snapshot).
enum OchkoPhase : int {
    OchkoOpened = 0,         // the cards are open: the game is over
    OchkoHumanTakes = 1,     // the human may take more
    OchkoHumanAtLimit = 2,   // he holds his most
    OchkoComputerPlayed = 3, // the computer has taken its cards: only "Открыть карты" is left
};

// The three buttons of the panel, by their tags.
enum OchkoButton : int { OchkoTakeButton = 0, OchkoPassButton = 1, OchkoOpenButton = 2 };

// The page "Очко" of the settings, read at each deal.
struct OchkoRules {
    int limit = 3;            // N: the most cards a player takes after the deal (setting 156 + 1)
    int level = 2;            // the computer's level, 0 … 3
    int ace = 11;             // what an ace counts, 1 or 11
    bool twoAcesWin = false;  // a hand of exactly two aces counts 21, and the computer's wins
    bool withBust = false;    // "Играть с перебором": a dealt hand above 21 is not judged at once
    int deck = 36;            // D: 20, 24 … 52
};

OchkoRules OchkoRulesFrom(const LiveSettings& settings);
// The deck size of setting 174; anything but 20, 24 … 52 plays as 36.
int OchkoDeckFrom(int setting);

// What a card of rank `rank` counts.
int OchkoCardValue(int rank, int ace);
// Whether hand `pile` holds exactly two cards, both aces.
bool HoldsTwoAces(const CardTable& table, int pile);
// Both hands' totals: [0] the human's, [1] the computer's.
std::array<std::int32_t, 2> OchkoTotals(const CardTable& table, const OchkoRules& rules);

// The judge: a GameResult (won or lost for the human, ResultNone for no winner), or ResultNotOver.
int OchkoVerdict(const CardTable& table, const OchkoRules& rules, const std::array<std::int32_t, 2>& totals);
// Whether the deal itself is judged: two aces where they win, or a hand above 21 without bust play.
bool JudgedAtDeal(const CardTable& table, const OchkoRules& rules, const std::array<std::int32_t, 2>& totals);

// The cheat counter of the computer: 0 … 10 and round again, kept for the whole run.
int NextCheatCount(int counter);

// The computer's decision before its first card.
struct OchkoPlan {
    int plan = 0;            // the plan index a, 0 … 5
    bool cheat = false;      // the cheat was entered (its chance and a game long enough)
    bool cheated = false;    // … and it set the plan or exchanged the aces
    int counterBefore = 0;
    int slot = -1;           // the stock slot it takes from, −1 none
    int cards = 0;           // how many, already cut to N
    bool exchange = false;   // its two cards change places with the stock's first two aces
    std::array<int, 2> aceSlots{-1, -1};
};

// Steps 1 … 4 and the cut of step 5, on the table as it stands; the counter advances with a
// cheat. Nothing of the table changes.
OchkoPlan OchkoDecide(const CardTable& table, const OchkoRules& rules, GameRandom& random, bool longEnough,
                      int& counter);
// The same once plan index `planIndex` and whether the cheat is entered are drawn; the stream is
// drawn from only by levels 0 and 1 without a plan.
OchkoPlan OchkoPlanFor(const CardTable& table, const OchkoRules& rules, int planIndex, bool cheat, int& counter,
                       GameRandom& random);
// Step 5's stop test, made before every card: the computer leads without passing 21, or has passed.
bool OchkoComputerStops(const std::array<std::int32_t, 2>& totals);

// What tamlo-sim writes of a game as it goes.
class OchkoObserver {
public:
    virtual ~OchkoObserver() = default;
    virtual void Dealt() {}
    virtual void Took(int /*player*/, int /*card*/, int /*slot*/) {}
    virtual void Passed() {}
    virtual void Planned(const OchkoPlan&) {}
    virtual void Exchanged(const std::array<int, 2>& /*gave*/, const std::array<int, 2>& /*took*/,
                           const std::array<int, 2>& /*slots*/) {}
    virtual void Opened() {}
    virtual void Ended(int /*result*/, const std::array<std::int32_t, 2>& /*totals*/) {}
};

struct OchkoState {
    int phase = OchkoHumanTakes;  // as a deal leaves it
    OchkoRules rules;
    std::array<std::int32_t, 2> totals{};
    std::int64_t gameStartMilliseconds = 0;
    // Network play: the partner sits in seat 1 and the server's player takes first.
    bool network = false;
    bool waiting = false;        // this side waits for the partner (status 13, mode 6)
    bool partnerPassed = false;  // the partner has handed the move over
};

// The kinds of the network actions, each sent with no card (255).
enum OchkoSend : int { OchkoSendTake = 0, OchkoSendPass = 1, OchkoSendOpen = 2 };

// The server's rules that travel with its frames (the facts' neutral values 2 and 3): the deck
// size, and the limit, the ace and the two judging options packed in one value.
int OchkoPackedRules(const OchkoRules& rules);
// Unpacks them onto `rules`; false, and `rules` untouched, for a value no server sends.
bool OchkoUnpackRules(int deck, int packed, OchkoRules& rules);

class OchkoModule : public GameModule {
public:
    void Deal(Session& session) override;
    void PlayDeal(Session& session) override;
    TableLayout Layout(const LayoutInput& input) const override;
    void Compose(const Session& session, TableScene& scene) const override;
    GamePanelState Panel(const Session& session) const override;
    void PanelButton(Session& session, int button) override;
    GameControlSet Controls(const Session& session) const override;
    GameStatusFacts StatusFacts(const Session& session) const override;

    void SaveState(const Session& session, SnapshotBytes& bytes) const override;
    bool CheckState(const Session& session, const SnapshotBytes& bytes) const override;
    void LoadState(Session& session, const SnapshotBytes& bytes) override;
    void Restored(Session& session) override;

    // Network play: "Взять еще" (kind 0), "Передать ход" (1) and "Открыть карты" (2, the
    // server's only).
    bool PartnerKindKnown(int game, int kind) const override;
    int FrameDeckSize(int game, int ruleDeck, const PartnerFacts& facts) const override;
    int CopiesInDeck(int game, int variant, int deckSize, int code) const override;
    int CardsOnPiles(int game, int variant, int deckSize) const override;
    void FillFrameFacts(const Session& session, PartnerFacts& facts) const override;
    void RebuildDeal(Session& session, const PartnerFacts& facts) override;
    bool PartnerActionLawful(const Session& session, const PartnerFacts& facts) const override;
    void ApplyPartnerAction(Session& session, const PartnerFacts& facts) override;
    void PartnerGone(Session& session) override;

    // The panel's buttons (their tags), as the window and tamlo-sim press them.
    void BitBtnOchkoClick(Session& session, int tag);
    // Which of them take a press now.
    bool ButtonEnabled(const Session& session, int tag) const;
    // The computer's turn: its decision, then the exchange or its cards one by one.
    void OchkoComputerPlay(Session& session);
    // The judge; with `onlyOnResult` it does nothing unless the hands decide. True: the game ended.
    bool JudgeEnd(Session& session, bool onlyOnResult);

    OchkoState state;
    int cheatCounter = 0;  // for the whole run of the program, never saved
    OchkoObserver* observer = nullptr;

private:
    void TakeCard(Session& session, int player, int slot);
    void Recount(Session& session);
    void Send(Session& session, int kind) const;
    void WaitForPartner(Session& session);

    int dealStyle_ = 0;  // the deal animation, turning from one deal to the next
};

}  // namespace tamlo
