#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <string_view>

#include "endgame_solver.h"

namespace tamlo {
namespace {

constexpr int kClubs = 0, kSpades = 1, kDiamonds = 2, kHearts = 3;

int Code(std::string_view text) { return ParseEndgameCard(text); }

CardMask Hand(std::string_view cards)
{
    CardMask mask = 0;
    while (!cards.empty()) {
        const auto end = cards.find(' ');
        mask |= CardBit(Code(cards.substr(0, end)));
        cards = end == std::string_view::npos ? std::string_view{} : cards.substr(end + 1);
    }
    return mask;
}

EndgamePosition Start(std::string_view seat0, std::string_view seat1, int trump, int attacker)
{
    EndgamePosition p;
    p.hands[0] = Hand(seat0);
    p.hands[1] = Hand(seat1);
    p.trump = trump;
    p.attacker = attacker;
    return p;
}

// The plain minimax the solver must agree with: no memo, no symmetry, a bout start met again on
// the line is a draw.
struct Reference {
    EndgameRules rules;
    std::vector<EndgamePosition> line;

    static bool SameBoutStart(const EndgamePosition& a, const EndgamePosition& b)
    {
        return a.hands[0] == b.hands[0] && a.hands[1] == b.hands[1] && a.attacker == b.attacker;
    }

    int Value(const EndgamePosition& p)  // for p's mover
    {
        if (p.attackCount == 0)
            for (const EndgamePosition& seen : line)
                if (SameBoutStart(seen, p))
                    return 0;
        if (p.attackCount == 0)
            line.push_back(p);
        int best = -1;
        for (const EndgameMove move : EndgameMoves(p, rules)) best = std::max(best, MoveValue(p, move));
        if (p.attackCount == 0)
            line.pop_back();
        return best;
    }

    int MoveValue(const EndgamePosition& p, EndgameMove move)
    {
        const EndgamePosition next = AfterEndgameMove(p, move);
        const int mover = p.Mover();
        if (const auto outcome = EndgameOutcome(next, rules))
            return mover == 0 ? *outcome : -*outcome;
        const int value = Value(next);
        return next.Mover() == mover ? value : -value;
    }

    int RootMove(const EndgamePosition& p, EndgameMove move)
    {
        line.clear();
        if (p.attackCount == 0)
            line.push_back(p);
        return MoveValue(p, move);
    }
};

// Deals up to `most` + `most` cards of a 36-card deck and plays a few random moves into the game.
EndgamePosition RandomPosition(std::mt19937& rng, const EndgameRules& rules, int most = 3)
{
    for (;;) {
        std::vector<int> deck;
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 4; rank < 13; ++rank) deck.push_back(suit * 13 + rank);
        std::shuffle(deck.begin(), deck.end(), rng);
        EndgamePosition p;
        const auto most_ = static_cast<unsigned>(most);
        const int sizes[2] = {1 + static_cast<int>(rng() % most_), 1 + static_cast<int>(rng() % most_)};
        int next = 0;
        for (int seat = 0; seat < 2; ++seat)
            for (int k = 0; k < sizes[seat]; ++k) p.hands[seat] |= CardBit(deck[next++]);
        p.trump = static_cast<int>(rng() % 4);
        p.attacker = static_cast<int>(rng() % 2);
        for (int steps = static_cast<int>(rng() % 4); steps > 0; --steps) {
            const auto moves = EndgameMoves(p, rules);
            const EndgamePosition after = AfterEndgameMove(p, moves[rng() % moves.size()]);
            if (EndgameOutcome(after, rules))
                break;
            p = after;
        }
        if (!EndgameOutcome(p, rules))
            return p;
    }
}

// Every move's value against the plain minimax; the search for the best move alone (the one
// play uses) gives the same value and the same move, with or without a preferred move.
void ExpectAgreement(const EndgameRules& rules, int positions, int most, std::mt19937& rng)
{
    EndgameSolver solver(12);  // small, so entries are overwritten too
    Reference reference{rules, {}};
    for (int n = 0; n < positions; ++n) {
        const EndgamePosition p = RandomPosition(rng, rules, most);
        const EndgameAnswer answer = solver.Solve(p, rules);
        ASSERT_TRUE(answer.complete);
        ASSERT_EQ(answer.moves.size(), EndgameMoves(p, rules).size());
        int best = -1;
        for (const EndgameMoveValue& m : answer.moves) {
            ASSERT_EQ(m.value, reference.RootMove(p, m.move))
                << "variant " << rules.variant << " position " << n << " move " << EndgameActName(m.move.act) << ' '
                << EndgameCardText(m.move.card);
            best = std::max(best, m.value);
        }
        EXPECT_EQ(answer.value, best);
        const auto moves = EndgameMoves(p, rules);
        const EndgameMove preferred = moves[rng() % moves.size()];
        for (const std::optional<EndgameMove> prefer : {std::optional<EndgameMove>{}, std::optional{preferred}}) {
            const EndgameAnswer full = solver.Solve(p, rules, prefer);
            const EndgameAnswer quick = solver.Solve(p, rules, prefer, nullptr, 0, EndgameWant::BestMove);
            ASSERT_TRUE(quick.complete);
            EXPECT_EQ(quick.value, full.value) << "variant " << rules.variant << " position " << n;
            EXPECT_EQ(quick.best, full.best) << "variant " << rules.variant << " position " << n;
        }
    }
}

TEST(EndgameSolver, AgreesWithPlainMinimaxOnEveryMove)
{
    std::mt19937 rng(31);
    for (int variant = 0; variant < 4; ++variant)
        for (const bool noDraws : {false, true}) ExpectAgreement({variant, 6, noDraws}, 60, 3, rng);
}

// Larger hands with transfers, where lines come back to earlier bout starts and values that
// rest on those repetitions are kept while the line lasts.
TEST(EndgameSolver, AgreesWithPlainMinimaxOnLongerTransferEndings)
{
    std::mt19937 rng(32);
    for (int variant = 2; variant < 4; ++variant) ExpectAgreement({variant, 6, false}, 40, 4, rng);
}

struct WorkedCase {
    const char* name;
    EndgamePosition position;
    EndgameRules rules;
    int value;          // for the side to move
    const char* best;   // a card the best move lays, or "" when any best move will do
};

TEST(EndgameSolver, HandWorkedPositions)
{
    const EndgamePosition example = Start("AC 7D AD", "TS AH", kSpades, 0);
    const WorkedCase cases[] = {
        // A♣; on 10♠ throw in A♦; 7♦ last.
        {"throw-in example", example, {1, 6, false}, 1, "AC"},
        // A♥ passes either ace back.
        {"transfer example", example, {2, 6, false}, -1, ""},
        // The last card of each side: the cover empties both hands.
        {"shared last card", Start("7H", "8H", kSpades, 0), {1, 6, false}, 0, "7H"},
        {"shared last card, no draws", Start("7H", "8H", kSpades, 0), {1, 6, true}, 1, "7H"},
        {"last card not covered", Start("7H", "6H", kSpades, 0), {1, 6, false}, 1, "7H"},
        // "Игра без ничьих" leaves no draw but the one of passing the cards round for ever.
        {"transfers round for ever", Start("6S JS QD", "QS 6D JD 6H", kClubs, 0), {2, 6, true}, 0, ""},
        {"transfers round for ever, variant 3", Start("6S JS QD", "QS 6D JD 6H", kClubs, 0), {3, 6, true}, 0, ""},
        // Seat 1 must lead into a hand that covers everything.
        {"led into trumps", Start("AS KS", "7H 8C", kSpades, 1), {1, 6, false}, -1, ""},
    };
    for (const WorkedCase& c : cases) {
        EndgameSolver solver(12);
        const EndgameAnswer answer = solver.Solve(c.position, c.rules);
        ASSERT_TRUE(answer.complete) << c.name;
        EXPECT_EQ(answer.value, c.value) << c.name;
        Reference reference{c.rules, {}};
        int best = -1;
        for (const EndgameMove move : EndgameMoves(c.position, c.rules))
            best = std::max(best, reference.RootMove(c.position, move));
        EXPECT_EQ(best, c.value) << c.name;
        if (*c.best) {
            EXPECT_EQ(answer.best.card, Code(c.best)) << c.name;
        }
    }
}

TEST(EndgameSolver, TransferNeedsMoreCardsThanTheRowLeavesUncovered)
{
    struct Case {
        const char* attackerHand;
        int variant;
        int covered;  // of the row 7C, 8C (or just 7C)
        bool transfer;
    } const cases[] = {
        {"9H", 2, 0, false},     // one card against one uncovered: refused
        {"9H JH", 2, 0, true},
        {"9H JH", 1, 0, false},  // not a transfer variant
        {"9H JH", 2, 1, false},  // variant 2: nothing may be covered yet
        {"9H JH", 3, 1, true},
    };
    for (const Case& c : cases) {
        EndgamePosition p = Start(c.attackerHand, "7S 8S KD", kDiamonds, 0);
        p.attack[p.attackCount++] = Code("7C");
        if (c.covered) {
            p.defence[p.defenceCount++] = Code("KD");
            p.hands[1] &= ~CardBit(Code("KD"));
            p.attack[p.attackCount++] = Code("7H");
        }
        const auto moves = EndgameMoves(p, {c.variant, 6, false});
        const bool transfer = std::any_of(moves.begin(), moves.end(),
                                          [](const EndgameMove& m) { return m.act == EndgameAct::Transfer; });
        EXPECT_EQ(transfer, c.transfer) << c.attackerHand << " variant " << c.variant;
    }
}

TEST(EndgameSolver, SuitRelabelledPositionSharesItsEntries)
{
    const EndgameRules rules{1, 6, false};
    EndgameSolver solver(16);
    const EndgameAnswer first = solver.Solve(Start("6C 9C AD QH", "7C TD KS JS", kSpades, 0), rules);
    const std::size_t stored = solver.StoredEntries();
    // Clubs → hearts, spades → diamonds as trump, diamonds → spades, hearts → clubs; the six, the
    // lowest card, becomes a two.
    const EndgameAnswer second = solver.Solve(Start("2H 9H AS QC", "7H TS KD JD", kDiamonds, 0), rules);
    ASSERT_TRUE(first.complete && second.complete);
    EXPECT_EQ(first.value, second.value);
    EXPECT_EQ(solver.StoredEntries(), stored);
    EXPECT_LT(second.nodes, first.nodes);
}

TEST(EndgameSolver, PrefersTheGivenMoveOnlyAmongTheBest)
{
    const EndgameRules rules{1, 6, false};
    const EndgamePosition p = Start("AC 7D AD", "TS AH", kSpades, 0);
    EndgameSolver solver(12);
    const EndgameAnswer plain = solver.Solve(p, rules);
    std::vector<EndgameMove> winning, losing;
    for (const EndgameMoveValue& m : plain.moves) (m.value == plain.value ? winning : losing).push_back(m.move);
    ASSERT_FALSE(losing.empty());
    for (const EndgameMove& move : winning) EXPECT_EQ(solver.Solve(p, rules, move).best, move);
    EXPECT_EQ(solver.Solve(p, rules, losing.front()).best, plain.best);
}

TEST(EndgameSolver, StopsWhenAsked)
{
    std::atomic<bool> stop{true};
    EndgameSolver solver(12);
    const EndgamePosition p = Start("6C 7C 8C 9C TC JC QC KC", "6D 7D 8D 9D TD JD QD KD", kHearts, 0);
    EXPECT_FALSE(solver.Solve(p, {3, 6, false}, std::nullopt, &stop).complete);
    EXPECT_EQ(solver.StoredEntries(), 0u);
}

}  // namespace
}  // namespace tamlo
