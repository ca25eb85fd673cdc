#include "czech.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "clock.h"
#include "durak_module.h"
#include "game_outcome.h"
#include "live_settings.h"
#include "random.h"
#include "session.h"
#include "statistics.h"
#include "table_fixture.h"
#include "table_view.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

using test::C;
using test::Read;

class Czech : public ::testing::Test {
protected:
    Czech() : store(folder.path()), session(clock, view, store)
    {
        store.SetCurrentPlayer(-1);
        session.settings.Set(CardAnimation, 0);
        session.games[KindCzech] = &kind24;
    }

    // A deal under way in `variant`: the human (hand 0) to move unless `mover` says otherwise,
    // `top` the heap's cards from the bottom and its top card's suit to follow.
    void Table(int variant, std::string_view human, std::string_view computer, std::string_view stock,
               std::string_view heap, int mover = 0)
    {
        session.gameNumber = KindCzech;
        session.gameVariant = variant;
        durak.rules = DurakRulesFrom(KindCzech, variant, false, session.settings);
        ResetForNewGame(durak.state);
        session.table.ClearForNewGame();
        test::Fill(session.table, 0, human);
        test::Fill(session.table, 1, computer);
        test::Fill(session.table, DurakStock, stock);
        test::Fill(session.table, DurakAttack, heap);
        const int top = session.table.pileCount[DurakAttack] - 1;
        durak.state.trumps.fill(top >= 0 ? session.table.SuitAt(DurakAttack, top) : -1);
        durak.state.firstMover = mover;
        durak.state.defender = 1 - mover;
        durak.flow = {};
        kind24.czech.orderDue = false;
        kind24.czech.humanDrew = false;
    }
    int SlotOf(int pile, std::string_view card) const
    {
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (session.table.IsPresent(pile, slot) && session.table.grid[pile][slot] == C(card))
                return slot;
        return -1;
    }
    void Click(std::string_view card)
    {
        session.pointer.Reset();
        session.pointer.hoverSlot = SlotOf(0, card);
        kind24.PointerUp(session, 0);
    }
    int Count(int pile) const { return session.table.pileCount[pile]; }
    int Suit() const { return durak.state.trumps[0]; }

    testing::TempFolder folder;
    FixedClock clock{1700000000};
    NullTableView view;
    SettingsStore store;
    Session session;
    DurakModule durak;
    CzechModule kind24{durak};
};

struct EffectCase {
    int variant;
    const char* card;
    const char* under;  // "" for the first card of a deal
    CzechEffect effect;
};

TEST(CzechRules, EachVariantGivesItsCardsTheirEffects)
{
    const std::vector<EffectCase> cases = {
        {CzechSimple, "6C", "9C", CzechEffect::DrawTwo},
        {CzechSimple, "7C", "9C", CzechEffect::DrawOne},
        {CzechSimple, "QH", "9C", CzechEffect::OrderSuit},
        {CzechSimple, "AC", "9C", CzechEffect::PlayAgain},
        {CzechSimple, "TC", "", CzechEffect::None},
        {CzechSimple, "JC", "9C", CzechEffect::None},
        {CzechSecond, "7C", "9C", CzechEffect::DrawTwo},  // a seven counts as a six
        {CzechSecond, "8C", "9C", CzechEffect::DrawOne},  // an eight as a seven
        {CzechThird, "JC", "9C", CzechEffect::OrderSuit},
        {CzechThird, "QC", "9C", CzechEffect::None},
        {CzechEnglish, "QC", "9C", CzechEffect::None},
        {CzechEnglish, "9C", "AC", CzechEffect::OrderSuit},  // laid on an ace of its own suit
        {CzechEnglish, "6D", "AD", CzechEffect::OrderSuit},
        {CzechEnglish, "AD", "AC", CzechEffect::PlayAgain},  // an ace of another suit: an ace
        {CzechPharaoh, "QS", "9S", CzechEffect::OrderSuit},
        {CzechPentagon, "QS", "9S", CzechEffect::OrderSuit},
        {CzechCrocodile, "KH", "9H", CzechEffect::DrawFive},
        {CzechCrocodile, "KS", "9S", CzechEffect::None},
        {CzechCrocodile, "6S", "9S", CzechEffect::DrawTwo},
    };
    for (const EffectCase& c : cases) {
        const Card under = *c.under ? C(c.under) : Card{};
        EXPECT_EQ(CzechEffectOf(c.variant, C(c.card), under), c.effect)
            << "variant " << c.variant << ": " << c.card << " on " << c.under;
    }
}

TEST(CzechRules, ACardFollowsTheSuitOrTheRankOrIsTheVariantsSuitOrder)
{
    struct Case {
        int variant;
        const char* card;
        const char* top;
        int suit;
        bool playable;
    };
    const std::vector<Case> cases = {
        {CzechSimple, "9H", "", Clubs, true},  // the first card of a deal
        {CzechSimple, "9C", "TC", Clubs, true},
        {CzechSimple, "TH", "TC", Clubs, true},
        {CzechSimple, "9H", "TC", Clubs, false},
        {CzechSimple, "QH", "TC", Clubs, true},
        {CzechSimple, "9H", "QC", Hearts, true},  // the suit ordered, not the queen's
        {CzechSimple, "9C", "QC", Hearts, false},
        {CzechThird, "JH", "TC", Clubs, true},
        {CzechThird, "QH", "TC", Clubs, false},
        {CzechPentagon, "TH", "TC", Clubs, false},  // only the current suit
        {CzechPentagon, "QH", "TC", Clubs, false},
        {CzechPentagon, "6C", "TC", Clubs, true},
    };
    for (const Case& c : cases) {
        const Card top = *c.top ? C(c.top) : Card{};
        EXPECT_EQ(CzechMayPlay(c.variant, C(c.card), top, c.suit), c.playable)
            << "variant " << c.variant << ": " << c.card << " on " << c.top;
    }
}

TEST(CzechRules, PenaltyPointsByVariantAndTheLoneQueen)
{
    struct Case {
        int variant;
        const char* hand;
        int points;
    };
    const std::vector<Case> cases = {
        {CzechSimple, "6C 7C 8C 9C TC JC QC KC AC", 60},
        {CzechPentagon, "6C 7C 8C 9C TC JC QC KC AC", 47},
        {CzechSimple, "QS", 20},
        {CzechThird, "QS", 20},
        {CzechPharaoh, "QS", 30},
        {CzechPentagon, "QS", 20},
        {CzechSimple, "QS QH", 6},
        {CzechSimple, "", 0},
    };
    for (const Case& c : cases) {
        CardTable table;
        test::Fill(table, 1, c.hand);
        EXPECT_EQ(CzechPenalty(table, 1, c.variant), c.points) << "variant " << c.variant << ": " << c.hand;
    }
}

TEST(CzechRules, TheHumanStartsUnlessAnEarlierGameLeftAResult)
{
    FixedClock clock;
    GameRandom random(clock);
    random.Seed(7);
    EXPECT_EQ(CzechFirstMover(kUndecided, false, random), 0);  // the first game
    EXPECT_EQ(CzechFirstMover(1, false, random), 0);           // after a draw
    EXPECT_EQ(CzechFirstMover(1, true, random), 1);
    EXPECT_EQ(CzechFirstMover(0, true, random), 0);
    for (int k = 0; k < 8; ++k) {
        const int mover = CzechFirstMover(kUndecided, true, random);
        EXPECT_TRUE(mover == 0 || mover == 1);
    }
}

TEST_F(Czech, TheFirstDealOfTheProgramIsTheHumans)
{
    session.gameNumber = KindCzech;
    session.gameVariant = CzechSimple;
    for (const int carried : {1, kUndecided}) {
        durak.state.previousGameHadLoser = false;
        durak.state.firstMover = carried;
        BuildDeck(session.table.deck);
        session.table.ClearForNewGame();
        kind24.Deal(session);
        EXPECT_EQ(durak.state.firstMover, 0);
        EXPECT_EQ(Count(0), 5);
        EXPECT_EQ(Count(DurakStock), 26);
    }
}

TEST_F(Czech, ASixMakesTheComputerDrawTwoAndLeavesTheHumanToPlayAgain)
{
    Table(CzechSimple, "6C TC 9H", "TD JD", "KS KD 8S", "9C");
    Click("6C");
    EXPECT_EQ(Count(1), 4);
    EXPECT_GE(SlotOf(1, "8S"), 0);
    EXPECT_GE(SlotOf(1, "KD"), 0);
    EXPECT_EQ(Count(DurakStock), 1);
    EXPECT_EQ(durak.state.firstMover, 0);
    EXPECT_EQ(view.lastMode, 3);  // "Взять"
    Click("TC");
    EXPECT_EQ(Read(session.table, DurakAttack).substr(0, 8), "9C 6C TC");
}

TEST_F(Czech, AnEffectlessCardGivesTheTurnAndTheComputerAnswersAtOnce)
{
    Table(CzechFirst, "9C TH", "JC 8D", "KS", "8C");
    Click("9C");
    // The computer lays its last playable card (the jack of clubs), which passes the turn back.
    EXPECT_EQ(Read(session.table, DurakAttack), "8C 9C JC");
    EXPECT_EQ(Read(session.table, 1), "8D");
    EXPECT_EQ(durak.state.firstMover, 0);
    EXPECT_EQ(Count(DurakBeatenAttack), 2);  // both cards are in the record
}

TEST_F(Czech, AQueenOpensTheSuitOrderAndRefusesEveryCardUntilASuitIsNamed)
{
    Table(CzechSimple, "QC 9C 9H TS", "8H 7D", "KS KD", "8C");
    Click("QC");
    EXPECT_TRUE(CzechOrderDue(session, kind24));
    EXPECT_EQ(view.lastStatus, 11);
    EXPECT_EQ(view.lastMode, 4);
    for (const char* card : {"9C", "9H", "TS"}) Click(card);
    EXPECT_EQ(Read(session.table, DurakAttack), "8C QC");
    EXPECT_EQ(Count(0), 3);

    TrumpButtonClick(session, kind24, Hearts);
    EXPECT_FALSE(CzechOrderDue(session, kind24));
    // Hearts ordered: the computer follows with its eight and the turn comes back.
    EXPECT_EQ(Read(session.table, DurakAttack), "8C QC 8H");
    EXPECT_EQ(Suit(), Hearts);
    EXPECT_EQ(durak.state.firstMover, 0);
    TrumpButtonClick(session, kind24, Spades);  // no order is due
    EXPECT_EQ(Suit(), Hearts);
}

TEST_F(Czech, PassDuringTheOrderKeepsTheQueensSuit)
{
    Table(CzechFirst, "QC 9H", "8C 7D", "KS KD", "8S");
    Click("QC");
    kind24.MoveButtonClick(session);  // "Пас"
    EXPECT_FALSE(CzechOrderDue(session, kind24));
    // The computer follows the clubs of the queen.
    EXPECT_EQ(Read(session.table, DurakAttack), "8S QC 8C");
    EXPECT_EQ(durak.state.firstMover, 0);
}

TEST_F(Czech, InPentagonTheHumanOrdersAndPlaysOn)
{
    Table(CzechPentagon, "QC 9H TS", "8D", "KS", "8C");
    Click("QC");
    EXPECT_EQ(view.lastStatus, 12);
    EXPECT_EQ(view.lastMode, 3);
    TrumpButtonClick(session, kind24, Spades);
    EXPECT_EQ(durak.state.firstMover, 0);
    Click("TS");
    EXPECT_EQ(Read(session.table, DurakAttack).substr(0, 8), "8C QC TS");
}

TEST_F(Czech, TheComputerOrdersItsMostNumerousSuitOnlyAsAThinkingStyle)
{
    for (const int style : {5, 1}) {
        session.settings.Set(DurakStyleFirst, style);
        session.settings.Set(DurakLevelFirst, 2);
        Table(CzechFirst, "9C 7D", "QC 6S 7S 8S TH", "KD KH", "8C");
        Click("9C");  // the computer answers with its queen
        EXPECT_EQ(Read(session.table, DurakAttack), "8C 9C QC");
        EXPECT_EQ(Suit(), style == 5 ? Spades : Clubs) << "style " << style;
    }
}

TEST_F(Czech, MoveDrawsThenPassesAndInVariantZeroDrawsUntilNothingIsLeft)
{
    Table(CzechFirst, "9H", "TD", "KS KD", "8C");
    kind24.MoveButtonClick(session);
    EXPECT_GE(SlotOf(0, "KD"), 0);
    EXPECT_EQ(view.lastMode, 4);  // "Пас"
    kind24.MoveButtonClick(session);
    // The computer has nothing to lay, draws the king of spades and passes.
    EXPECT_EQ(Count(1), 2);
    EXPECT_GE(SlotOf(1, "KS"), 0);
    EXPECT_EQ(durak.state.firstMover, 0);

    Table(CzechSimple, "9H", "TD", "KS KD", "8C");
    kind24.MoveButtonClick(session);
    kind24.MoveButtonClick(session);
    EXPECT_EQ(Count(0), 3);
    EXPECT_EQ(view.lastMode, 4);  // nothing left to draw: the button passes
    kind24.MoveButtonClick(session);
    // The computer cannot draw either and passes instead of waiting for ever.
    EXPECT_EQ(durak.state.firstMover, 0);
    EXPECT_EQ(Read(session.table, 1), "TD");
}

TEST_F(Czech, AnEmptyStockIsRefilledFromTheHeapUnderItsTopCard)
{
    Table(CzechSimple, "9H", "TD", "", "8C 6C JC KC AC");
    kind24.MoveButtonClick(session);
    // The second card from the bottom comes first, the bottom card last.
    EXPECT_GE(SlotOf(0, "6C"), 0);
    EXPECT_EQ(Read(session.table, DurakStock), "8C KC JC");
    EXPECT_EQ(Read(session.table, DurakAttack), "AC");
    EXPECT_EQ(Count(DurakAttack), 1);
}

TEST_F(Czech, TheRecordOfPlayedCardsKeepsTheLatestWithinItsPile)
{
    Table(CzechSimple, "9C 9H", "TD", "KS", "8C");
    for (int slot = 0; slot < kSlotCount; ++slot) session.table.grid[DurakBeatenAttack][slot] = CardFromCode(slot);
    session.table.Recount();
    Click("9C");
    EXPECT_EQ(Count(DurakBeatenAttack), kSlotCount);
    EXPECT_EQ(session.table.grid[DurakBeatenAttack][kSlotCount - 1], C("9C"));
    EXPECT_EQ(session.table.grid[DurakBeatenAttack][0], CardFromCode(1));
}

TEST_F(Czech, ADealOfTheMatchScoresTheLoserAndTheMatchEndsAtAHundred)
{
    kind24.czech.points = {0, 70};
    Table(CzechFirst, "9C", "TD AH", "KS", "8C");
    Click("9C");  // the human goes out
    EXPECT_TRUE(durak.flow.over);
    EXPECT_EQ(view.lastMessage, EndDealOver);
    EXPECT_EQ(kind24.czech.points[1], 91);  // a ten and an ace
    EXPECT_EQ(session.statistics[KindCzech][Victories], 0);

    Table(CzechFirst, "9C", "TD", "KS", "8C");
    Click("9C");
    EXPECT_EQ(view.lastMessage, EndWon);  // 91 + 10: the match is over
    EXPECT_EQ(kind24.czech.points[0], 0);
    EXPECT_EQ(kind24.czech.points[1], 0);
    EXPECT_EQ(session.statistics[KindCzech][Victories], 1);
}

TEST_F(Czech, MatchEndsInTheVariantsOwnWays)
{
    // Variant 3: left holding a jack loses the match whatever the points.
    Table(CzechThird, "9C", "JD", "KS", "8C");
    Click("9C");
    EXPECT_EQ(view.lastMessage, EndWon);

    // Variant 5: going out on a queen takes 30 off the winner; a lone queen left costs 30.
    kind24.czech.points = {40, 0};
    Table(CzechPharaoh, "QC", "QD", "KS", "8C");
    Click("QC");
    EXPECT_EQ(view.lastMessage, EndDealOver);
    EXPECT_EQ(kind24.czech.points[0], 10);
    EXPECT_EQ(kind24.czech.points[1], 30);

    kind24.ResetMatch(session);
    EXPECT_EQ(kind24.czech.points[0], 0);
    EXPECT_EQ(kind24.czech.points[1], 0);
}

TEST_F(Czech, TheComputerThatStartsLaysItsLastCardThenItsEffectActs)
{
    Table(CzechSimple, "9H TH", "6C 6D", "KS KD", "", 1);
    CzechStartPlay(session, kind24);
    // A six: the human draws two and the computer plays on with its other six, and is out.
    EXPECT_EQ(Count(0), 4);
    EXPECT_EQ(Count(1), 0);
    EXPECT_TRUE(durak.flow.over);
    EXPECT_EQ(view.lastMessage, EndDealOver);
}

}  // namespace
}  // namespace tamlo
