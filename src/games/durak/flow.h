#pragma once

// The turn flow's one action on the game in play, shared by the files that play it: the bout
// (bout.cpp), its end (bout_end.cpp), the human's input (input.cpp) and the kinds' own clauses
// (kinds.cpp).

#include <algorithm>
#include <array>
#include <optional>

#include "card_mover.h"
#include "deal_show.h"
#include "endgame_play.h"
#include "durak_module.h"
#include "kind_traits.h"
#include "layout.h"
#include "live_settings.h"
#include "players.h"
#include "session.h"
#include "sorting.h"
#include "table_view.h"
#include "turnflow.h"

namespace tamlo {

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

constexpr int kHandTarget = 6;  // every hand draws up to six

enum class LayKind { Auto, Attack, Transfer, Cover };

// One action of the turn flow on the game in play. Built on the stack for each event; all state
// stays in the session and the module.
class Flow final : public CardPlayer {
public:
    Flow(Session& session, DurakModule& durak)
        : s_(session),
          m_(durak),
          t_(session.table),
          rules_(durak.rules),
          kind_(TraitsOf(durak.rules.kind)),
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
        if (pile == DurakDefence && !kind_.falseCards && HoldsCard(player, slot) && targetSlot >= 0 &&
            targetSlot < A() && !st_.faceDown[targetSlot] &&
            !Beats(rules_, st_, player, t_.grid[player][slot], t_.grid[DurakAttack][targetSlot]))
            return;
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
    // The network partner's action (partner.cpp), and the computer taking its seat.
    void PartnerAction(const PartnerFacts& facts);
    void PartnerGone();

private:
    enum class Outcome { Refused, Stopped, Done };

    int A() const { return t_.pileCount[DurakAttack]; }
    int D() const { return t_.pileCount[DurakDefence]; }
    int Stock() const { return t_.pileCount[DurakStock]; }
    int Hand(int player) const { return player >= 0 && player < rules_.players ? t_.pileCount[player] : 0; }
    int Next(int player) const { return NextPlayerWithCards(t_, rules_, player); }
    bool Online() const { return rules_.network; }
    bool Flag(int setting) const { return s_.settings.Flag(setting); }
    bool Animated() const { return s_.settings.Flag(CardAnimation); }
    int Random(int n) { return s_.random.RandomBelow(n); }

    HandOrder Order() const { return HandOrder{rules_.kind, st_.trumps, st_.sharperCheckRunning, display_}; }
    PlayerContext Context()
    {
        order_ = Order();
        return ContextFrom(s_, rules_, st_, seats_, f_.gameStartMilliseconds, &order_, this);
    }
    void SortPile(int pile) { SortHand(t_, pile, Order()); }
    void SortAll() { SortAllHands(t_, Order()); }
    void Send(int card, int kind)
    {
        if (Online() && s_.partner)
            s_.partner->Send(card, kind);
    }
    void Redraw() { view_.RedrawTable(true); }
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
    void CloseGap(int pile, int slot);
    bool Append(int pile, Card card);
    void RecordTakenByOne(Card card);
    bool Lay(int player, int slot, int pile, int targetSlot, LayKind kind);
    int AttackCardOf(int player);

    // Pictures and places for the flights.
    CardPicture Face(Card card) const { return FacePicture(s_, card); }
    CardPicture Back() const
    {
        return CardPicture{static_cast<std::int16_t>(kBackImageBase + s_.settings.CardBackPicture())};
    }
    CardPicture SidewaysBack() const
    {
        return CardPicture{static_cast<std::int16_t>(s_.settings.CardBackPicture()), true};
    }
    Point HandPoint(int player, int slot, int count) const;
    Point TablePoint(int pile, int slot) const;
    Point StockPoint() const { return {s_.layout.SlotX[DurakStock][1], s_.layout.SlotY[DurakStock][1]}; }
    void Fly(int effect, CardPicture picture, Point from, Point to) { tamlo::Fly(view_, {effect, picture, from, to}); }

    // The steps.
    bool Judge();
    bool ThreeOpeningOpen() const;
    bool ComputerMayTransfer(int player, int slot, int nextHandAtLeast) const;
    // The exact ending (setting 236): computer `player`'s moves come from the solver, level 3's
    // choice kept among moves of equal value.
    bool Exact(int player) const;
    std::optional<EndgameMove> ExactMove(std::optional<EndgameMove> levelMove, bool gaveUp);
    // Computer `defender` answers the row move by move: covers, passes it on, or takes.
    int ExactDefence(int defender, std::optional<EndgameMove> levelMove);
    // Level 3's answer as a move: cover with `slot`, or take.
    EndgameMove LevelAnswer(int defender, int slot) const
    {
        if (HoldsCard(defender, slot))
            return {EndgameAct::Cover, t_.CardCodeAt(defender, slot)};
        return {EndgameAct::Take, -1};
    }
    int AnswerOne(int defender);
    int AnswerAll(int defender);
    int AnswerOpening(int defender);
    void ComputerAttacks(int player);
    void ComputerOneAttacks();
    Outcome HumanAttack(int slot, int defender, int& result);
    Outcome HumanDefence(int slot, int limit, int& result);
    int Penalty(int slot, bool defence, int defender);
    int ComputerChallenge();
    void DoubtCover(int slot);
    bool SettleDoubt(int last, int limit, int& result);
    void OpenClosedCard(int defender);
    void RestockFromReserve();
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
    void PartnerExchange(const PartnerFacts& facts);
    bool GameOver() const;

    Session& s_;
    DurakModule& m_;
    CardTable& t_;
    const DurakRules& rules_;
    const KindTraits& kind_;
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

}  // namespace tamlo
