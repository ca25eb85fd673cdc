/*
 * Checks that dealing leaves a consistent table across many Durak kinds, variants, player counts
 * and other card games. Settings are drawn from a fixed-seed Mersenne Twister, and each deal is
 * started through StartGame on a headless table. Pile counts, compact piles, card copies, trumps,
 * first mover and hand order are then checked. DealtTable is an observer that snapshots the table
 * and Durak state when the deal is shown, so the checks see the position before any computer
 * attacks. A determinism test deals again from the same second, deck order and settings, on this
 * session and on a second one, and expects a different deal when the second or the deck order
 * changes.
 */
#include <gtest/gtest.h>

#include <random>

#include "clock.h"
#include "deal.h"
#include "game_modules.h"
#include "game_start.h"
#include "headless_table.h"
#include "session.h"
#include "table_view.h"

namespace tamlo {
namespace {

// Variant indices tried for each Durak kind; the loop skips any index that has no catalogue entry
// for the kind.
constexpr int kVariants = 8;
// Card codes are suit * kRankCount + rank, the same encoding that Tally indexes, so this can be
// compared with CardCodeAt.
constexpr int kNineOfDiamonds = Diamonds * kRankCount + Nine;

// How often each card code lies on the table or is still present in the deck.
std::array<int, kDeckSize> Tally(const CardTable& table, int skipPile = -1)
{
    // Counts present cards in every pile except skipPile and adds the present cards still in the
    // deck; the default of -1 matches no pile, so all piles count.
    std::array<int, kDeckSize> copies{};
    for (int pile = 0; pile < kPileCount; ++pile)
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (pile != skipPile && table.IsPresent(pile, slot))
                ++copies[table.CardCodeAt(pile, slot)];
    for (const Card& card : table.deck)
        if (card.present)
            ++copies[CardCode(card)];
    return copies;
}

// Each card of rank `lowest` and up `times` times, the others never.
void ExpectEachCard(const std::array<int, kDeckSize>& copies, int lowest, int times)
{
    // code % kRankCount is the rank; with lowest 4, every code whose rank is 0 to 3 must have no
    // copies and every other code exactly `times` copies.
    for (int code = 0; code < kDeckSize; ++code)
        EXPECT_EQ(copies[code], code % kRankCount >= lowest ? times : 0) << "card " << code;
}

// Returns the smallest variant with a catalogue entry for the game; the game needs at least one
// entry for the scan to stop.
int FirstVariantOf(int game)
{
    int variant = 0;
    while (FindCatalogueEntry(variant, game) < 0) ++variant;
    return variant;
}

bool IsCompact(const CardTable& table, int pile)
{
    // Compact means present exactly in slots 0 to pileCount − 1; with pileCount 3, slots 0–2 must
    // be present and slot 3 onward empty.
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(pile, slot) != (slot < table.pileCount[pile]))
            return false;
    return true;
}

// The same cards, closed or not, in the same slots; what an empty slot remembers does not count.
bool SameCards(const CardTable& a, const CardTable& b)
{
    // Presence must match slot by slot; only for present cards are the card value and its mark
    // compared, so leftovers in empty slots are ignored.
    for (int pile = 0; pile < kPileCount; ++pile) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (a.IsPresent(pile, slot) != b.IsPresent(pile, slot))
                return false;
            if (a.IsPresent(pile, slot) &&
                (!(a.grid[pile][slot] == b.grid[pile][slot]) || a.marks[pile][slot] != b.marks[pile][slot]))
                return false;
        }
    }
    return true;
}

void ExpectCountsTrue(const CardTable& table)
{
    // Recount rebuilds pileCount from the grid on a copy; a difference means the deal left stale
    // counts behind.
    CardTable recounted = table;
    recounted.Recount();
    EXPECT_EQ(table.pileCount, recounted.pileCount);
}

// A computer that moves first attacks as soon as the deal has been shown: StartGame, with the
// table and the Durak state put back as they were when play began.
class DealtTable final : public DurakObserver {
public:
    DealtTable(const Session& session, const DurakModule& durak) : session_(session), durak_(durak) {}
    void Dealt() override
    {
        // Copies the live table and state at the moment the flow reports the deal; later play by
        // StartGame no longer affects the copy.
        table = session_.table;
        state = durak_.state;
        taken = true;
    }
    CardTable table;
    DurakState state;
    bool taken = false;

private:
    const Session& session_;
    const DurakModule& durak_;
};

void StartAtDeal(Session& session, GameModules& modules)
{
    // The observer lives on this stack frame, so it is attached only for the StartGame call and
    // detached before it goes out of scope.
    DealtTable dealt(session, modules.durak);
    modules.durak.flow.observer = &dealt;
    StartGame(session);
    modules.durak.flow.observer = nullptr;
    // Only if the observer fired is the table rolled back to the dealt position; otherwise
    // whatever StartGame left stays.
    if (dealt.taken) {
        session.table = dealt.table;
        modules.durak.state = dealt.state;
    }
}

class DealInvariants : public ::testing::Test, protected testing::HeadlessTable {
protected:
    // Settings a player may choose, drawn for each deal.
    void DrawSettings()
    {
        LiveSettings& s = session.settings;
        // Below(9) yields 0–8, so deck sizes run 20, 24, … 52.
        s.Set(DurakDeckSize, 20 + 4 * Below(9));
        s.Set(DurakHeldBack, Below(4));
        s.Set(164, Below(5));  // "Козырных карт с раздачи не более"
        s.Set(DurakFirstMove, Below(4));
        s.Set(DurakChangeTrump, Below(4));
        s.Set(CardOrderSide, Below(2));
        s.Set(SortBySuits, Below(2));
        s.Set(SortWithTrump, Below(2));
        s.Set(SortOrder, Below(3));
        s.Set(ShuffleBlock, Below(4));
        // From 1 to 600 passes.
        s.Set(ShufflePasses, 1 + Below(600));
        s.Set(CardAnimation, Below(2));
        s.Set(TurnCardsWhileDealing, Below(2));
        s.Set(OchkoDeckSize, 20 + 4 * Below(9));
        for (const int option : {133, 134, 135, 136}) s.Set(option, Below(2));
        // The carried state is randomized too; firstMover up to 6 can name a seat the table does
        // not have, and the deal must still pick a valid mover.
        modules.durak.state.previousGameHadLoser = Below(2) == 1;
        modules.durak.state.firstMover = Below(7);
        modules.durak.dealStyle = Below(10);
    }
    // Reduces the next 32-bit draw modulo n, giving 0 to n − 1; n must be positive.
    int Below(int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); }

    void Start(int game, int variant, int second)
    {
        session.gameNumber = game;
        session.gameVariant = variant;
        // The clock second is an input the deal depends on, as the determinism test shows, so each
        // call passes its own second.
        clock.SetSeconds(1700000000 + second);
        StartAtDeal(session, modules);
    }

    void CheckDurak(int kind)
    {
        const CardTable& table = session.table;
        const DurakRules& rules = modules.durak.rules;
        const DurakState& state = modules.durak.state;
        const int players = rules.players;
        const int lowest = LowestRankInPlay(rules);
        // KindCzech deals no held-back cards, so its expected count is 0 whatever the setting
        // says.
        const int heldBack = kind == KindCzech ? 0 : session.settings.Get(DurakHeldBack);

        ExpectCountsTrue(table);
        // Hands 0–5, the stock and the reserve must be compact; the stashes are not in this list
        // because held-back slots are sparse.
        for (const int pile : {0, 1, 2, 3, 4, 5, int{DurakStock}, int{DurakReserve}})
            EXPECT_TRUE(IsCompact(table, pile)) << "pile " << pile;
        for (int pile = 0; pile < kPileCount; ++pile) {
            // A pile is in use if it is a seated player's hand or one of the stock, stash and
            // reserve piles; every other pile must be empty.
            const bool used = pile < players || pile == DurakStock || pile == DurakStashes || pile == DurakReserve;
            if (!used) {
                EXPECT_EQ(table.pileCount[pile], 0) << "pile " << pile;
            }
        }
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (table.IsPresent(DurakStashes, slot)) {
                // Stash slots come in threes per player: slot 7 is player 2's second card, allowed
                // only when heldBack is at least 2.
                EXPECT_TRUE(slot / 3 < players && slot % 3 < heldBack) << "held-back slot " << slot;
            }
        }

        const auto copies = Tally(table);
        // KindBig deals from two copies: with two players each card in play appears twice, at
        // larger tables once or twice.
        if (kind == KindBig) {
            for (int code = 0; code < kDeckSize; ++code) {
                if (code % kRankCount < lowest)
                    EXPECT_EQ(copies[code], 0);
                else if (players == 2)
                    EXPECT_EQ(copies[code], 2);
                else
                    EXPECT_TRUE(copies[code] == 1 || copies[code] == 2);
            }
        } else {
            ExpectEachCard(copies, lowest, 1);
        }

        if (kind == KindNoTrump || kind == KindCzech) {
            EXPECT_EQ(state.trumps, kNoTrumps);
        } else {
            // Entry 0 is not compared with the others, so it may hold a trump of its own; entries
            // 2 and up must match entry 1.
            for (int p = 0; p < kMaxPlayers; ++p) {
                EXPECT_TRUE(state.trumps[p] >= 0 && state.trumps[p] < kSuitCount);
                if (p > 1) {
                    EXPECT_EQ(state.trumps[p], state.trumps[1]);
                }
            }
        }
        EXPECT_TRUE(state.firstMover >= 0 && state.firstMover < players);
        EXPECT_TRUE(state.defender >= 0 && state.defender < players && state.defender != state.firstMover);

        // Every hand is in hand order: sorting it again changes nothing.
        CardTable sorted = table;
        // Sorts a copy with the same kind, trumps and display settings; if any card moves, the
        // deal left a hand unsorted.
        SortAllHands(sorted, HandOrder{kind, state.trumps, false, HandOrderSettingsFrom(session.settings)});
        EXPECT_TRUE(SameCards(sorted, table));
    }

    void CheckCardGame(int game)
    {
        const CardTable& table = session.table;
        // kCardGameDeals is indexed from kFirstCardGame.
        const CardGameDeal& deal = kCardGameDeals[game - kFirstCardGame];
        const DurakState& state = modules.durak.state;
        // A deck of 0 in the deal table means the size comes from the OchkoDeckSize setting.
        const int deck = deal.deck ? deal.deck : session.settings.Get(OchkoDeckSize);
        // Each of the four suits loses a quarter of the missing cards: 16 missing cards drop the
        // four lowest ranks.
        const int lowest = (kDeckSize - deck) / 4;

        ExpectCountsTrue(table);
        for (int hand = 0; hand < deal.hands; ++hand) {
            EXPECT_EQ(table.pileCount[hand], deal.handSize) << "hand " << hand;
            EXPECT_TRUE(IsCompact(table, hand));
        }
        // Pile 8 is where the trump is read from below, so it must be compact too.
        EXPECT_TRUE(IsCompact(table, 8));
        EXPECT_EQ(session.cardsInPlay, deck);

        switch (game) {
            case 29:  // the first bone starts the line as well
                // Pile 11 is left out of the tally because its first card repeats pile 9's single
                // card, which would count that card twice.
                ExpectEachCard(Tally(table, 11), lowest, 1);
                EXPECT_EQ(table.pileCount[9], 1);
                EXPECT_EQ(table.grid[11][0], table.grid[9][0]);
                break;
            case 32:  // two decks
            case 37: ExpectEachCard(Tally(table), lowest, 2); break;
            default: ExpectEachCard(Tally(table), lowest, 1); break;
        }

        // The stock's bottom card names the trump when the deal says so; game 44 uses hearts;
        // otherwise there is no suit. All six entries must be the same.
        int trump = kNoSuit;
        if (deal.trumpFromStock)
            trump = table.SuitAt(8, 0);
        else if (game == 44)
            trump = Hearts;
        EXPECT_EQ(state.trumps, (TrumpSuits{trump, trump, trump, trump, trump, trump}));

        switch (deal.first) {
            case FirstPlayer::ZeroIfUndecided: EXPECT_NE(state.firstMover, kUndecided); break;
            case FirstPlayer::LowerFirstCard:
                // If hand 0's first card ranks below hand 1's, player 1 moves first; a tie or a
                // higher card gives player 0.
                EXPECT_EQ(state.firstMover, table.RankAt(0, 0) < table.RankAt(1, 0) ? 1 : 0);
                break;
            case FirstPlayer::LowerLastCard:
                EXPECT_EQ(state.firstMover, table.RankAt(0, 17) < table.RankAt(1, 17) ? 1 : 0);
                break;
            case FirstPlayer::NineOfDiamonds: {
                bool humanHolds = false;
                // Looks only at the human's hand; if the nine of diamonds is not there, player 1
                // must lead.
                for (int slot = 0; slot < table.pileCount[0]; ++slot)
                    humanHolds = humanHolds || table.CardCodeAt(0, slot) == kNineOfDiamonds;
                EXPECT_EQ(state.firstMover, humanHolds ? 0 : 1);
                break;
            }
            case FirstPlayer::Random: EXPECT_TRUE(state.firstMover == 0 || state.firstMover == 1); break;
            case FirstPlayer::Kept: break;
        }

        if (game == 33) {
            EXPECT_EQ(table.pileCount[6], 3);
            for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(table.marks[6][slot], 1);
        }
        if (game == 38) {
            EXPECT_EQ(table.pileCount[2], 20);
            for (int slot = 0; slot < 20; ++slot) EXPECT_LE(table.RankAt(2, slot), Six);
        }
        // With these options set, no two cards in either hand may share a rank or a suit.
        if ((game == 35 && session.settings.Flag(133)) || (game == 36 && session.settings.Flag(134))) {
            for (int hand = 0; hand < 2; ++hand)
                for (int a = 0; a < deal.handSize; ++a)
                    for (int b = a + 1; b < deal.handSize; ++b) {
                        EXPECT_NE(table.RankAt(hand, a), table.RankAt(hand, b));
                        EXPECT_NE(table.SuitAt(hand, a), table.SuitAt(hand, b));
                    }
        }
        if (deal.sorted) {
            CardTable sorted = table;
            SortAllHands(sorted, HandOrder{game, state.trumps, false, HandOrderSettingsFrom(session.settings)});
            EXPECT_TRUE(SameCards(sorted, table));
        }
    }

    // A fixed seed makes every run draw the same settings.
    std::mt19937 draw{20240611};
};

TEST_F(DealInvariants, EveryDurakKindVariantAndTableDealsEveryCardOnceIntoCompactPiles)
{
    int deals = 0;
    for (int kind = 0; kind < kDurakKinds; ++kind) {
        for (int variant = 0; variant < kVariants; ++variant) {
            if (FindCatalogueEntry(variant, kind) < 0)
                continue;
            for (int players = 2; players <= kMaxPlayers; ++players) {
                for (int seed = 0; seed < 8; ++seed) {
                    DrawSettings();
                    session.settings.Set(DurakPlayersMinusTwo, players - 2);
                    // Builds a different second from the seed, the player count and the kind, so
                    // deals differ between loop steps.
                    Start(kind, variant, seed * 7919 + players * 131 + kind);
                    SCOPED_TRACE(::testing::Message() << "kind " << kind << " variant " << variant << ", " << players
                                                      << " players, deal " << deals);
                    CheckDurak(kind);
                    ++deals;
                    // Stops at the first failing deal so that one fault does not flood the log
                    // over thousands of deals.
                    if (HasFailure())
                        return;
                }
            }
        }
    }
    // Guards against the loops silently skipping everything, for example when no catalogue entries
    // are found.
    EXPECT_GT(deals, 3000);
}

TEST_F(DealInvariants, EveryOtherCardGameDealsItsTable)
{
    for (int game = kFirstCardGame; game <= kLastDealtCardGame; ++game) {
        for (int seed = 0; seed < 60; ++seed) {
            DrawSettings();
            Start(game, 0, seed * 104729 + game);
            SCOPED_TRACE(::testing::Message() << "game " << game << ", seed " << seed);
            CheckCardGame(game);
            if (HasFailure())
                return;
        }
    }
}

struct Snapshot {
    CardTable table;
    DurakState state;

    friend bool operator==(const Snapshot& a, const Snapshot& b)
    {
        // Equality ignores what empty slots remember, but the Durak state must match field for
        // field.
        return SameCards(a.table, b.table) && a.state == b.state;
    }
};

TEST_F(DealInvariants, ADealFollowsFromTheSecondThePreviousDeckOrderAndTheSettingsAlone)
{
    for (const int game : {0, 8, 14, 22, 24, 29, 32, 37, 44}) {
        SCOPED_TRACE(::testing::Message() << "game " << game);
        DrawSettings();
        // The deck order and state are captured once, so each deal below starts from the same
        // inputs unless the test changes one of them.
        const Deck previous = session.table.deck;
        const DurakState carried = modules.durak.state;
        const auto dealAgain = [&](int second, const Deck& order) {
            session.table.deck = order;
            modules.durak.state = carried;
            // A fresh style is drawn for every deal; equal snapshots show that the style changes
            // only how the deal looks.
            modules.durak.dealStyle = Below(10);  // looks only
            Start(game, FirstVariantOf(game), second);
            return Snapshot{session.table, modules.durak.state};
        };
        const Snapshot first = dealAgain(5, previous);
        // Dealing twice from identical inputs must give identical snapshots.
        EXPECT_TRUE(dealAgain(5, previous) == first);

        // Another table with the same deck, settings and second deals the same cards.
        NullTableView otherView;
        // The second session has its own view and store but shares the clock, so the second is the
        // same.
        SettingsStore otherStore(folder.path());
        Session other(clock, otherView, otherStore);
        GameModules otherModules;
        InstallGameModules(other, otherModules);
        other.settings = session.settings;
        other.table.deck = previous;
        otherModules.durak.state = carried;
        other.gameNumber = game;
        other.gameVariant = FirstVariantOf(game);
        StartAtDeal(other, otherModules);
        EXPECT_TRUE((Snapshot{other.table, otherModules.durak.state}) == first);

        // Changing only the second must change the deal.
        EXPECT_FALSE(dealAgain(6, previous) == first);
        // Two aces change places in the previous order: both are in play in every deck.
        Deck reordered = previous;
        // Searches from slot 0 and stops at the first match; the code must be in the deck or the
        // search runs past its end.
        const auto slotOf = [&reordered](int code) {
            int slot = 0;
            while (CardCode(reordered[slot]) != code) ++slot;
            return slot;
        };
        // Ace on its own is the code of the first suit's ace.
        std::swap(reordered[slotOf(Ace)], reordered[slotOf(Hearts * kRankCount + Ace)]);
        EXPECT_FALSE(dealAgain(5, reordered) == first);
    }
}

}  // namespace
}  // namespace tamlo

namespace tamlo {
namespace {

// Every card game on the Durak table — "31" too — can pick the cards of the human's hand.
TEST(CardGameHitTest, TheHandRowAnswersInTheGamesThatShareTheDurakTable)
{
    // Builds a session with real game modules, independent of the fixture.
    testing::TempFolder folder;
    FixedClock clock{1700000000};
    NullTableView view;
    SettingsStore store(folder.path());
    Session session(clock, view, store);
    GameModules modules;
    InstallGameModules(session, modules);
    for (const int game : {25, 30, 38}) {
        session.gameNumber = game;
        session.gameVariant = 0;
        StartGame(session);
        if (session.table.pileCount[0] == 0) {  // "31" deals its hands in its own play
            // Puts three cards into the human's hand, then recounts and lays out again, so
            // RowStart and the hit test see them.
            for (int slot = 0; slot < 3; ++slot) session.table.grid[0][slot] = CardFromCode(slot);
            session.table.Recount();
            session.Relayout();
        }
        const int count = session.table.pileCount[0];
        // Aims 5 pixels into the first card of a row of `count` cards and 50 pixels below the top
        // of the bottom row.
        const int x = session.layout.RowStart[count] + 5;
        const int y = session.layout.BottomRowY + 50;
        PointerTarget target;
        // A hit must return 0 and set handCursor.
        EXPECT_EQ(session.CurrentGame()->HitTest(session, x, y, target), 0) << game;
        EXPECT_TRUE(target.handCursor) << game;
    }
}

}  // namespace
}  // namespace tamlo
