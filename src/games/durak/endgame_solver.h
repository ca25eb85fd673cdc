#pragma once

// The exact end of a two-player game of kind 0 once the stock is empty: who wins with perfect
// play on both sides, and by which move. Plain C++; the window runs it on a worker thread and
// polls nothing but the stop flag handed in.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamlo {

constexpr int kEndgameRowMost = 26;  // the largest table limit: half of a 52-card deck

// A card is its code, suit × 13 + rank; a hand is a mask of codes.
using CardMask = std::uint64_t;
constexpr CardMask CardBit(int code) { return CardMask{1} << code; }

struct EndgamePosition {
    CardMask hands[2] = {0, 0};  // by seat
    int trump = 0;
    int attacker = 0;  // the seat that leads the bout under way (or the next one)
    std::int8_t attack[kEndgameRowMost] = {};  // card codes
    std::int8_t defence[kEndgameRowMost] = {};  // defence[k] covers attack[k]
    int attackCount = 0;
    int defenceCount = 0;
    bool gaveUp = false;  // the defender takes: the attacker may only add cards

    int Defender() const { return 1 - attacker; }
    // The defender while he has cards to answer, else the attacker.
    int Mover() const { return attackCount > defenceCount && !gaveUp ? Defender() : attacker; }
};

struct EndgameRules {
    int variant = 1;      // 0 "Простой" … 3 "Переводной 2"
    int tableLimit = 6;   // attack cards one bout may hold
    bool noDraws = false; // "Игра без ничьих": a draw goes to the attacker
    friend bool operator==(const EndgameRules&, const EndgameRules&) = default;
};

enum class EndgameAct : std::uint8_t { Attack, Cover, Transfer, Take, ThrowIn, Beaten, Add, Done };
const char* EndgameActName(EndgameAct act);

// Plain data, so that a list of moves costs nothing to set up.
struct EndgameMove {
    EndgameAct act;
    int card;  // −1 for take, beaten and done
    friend bool operator==(const EndgameMove&, const EndgameMove&) = default;
};

// Values are for the side to move: 1 won, 0 drawn, −1 lost with perfect play.
struct EndgameMoveValue {
    EndgameMove move{EndgameAct::Take, -1};
    int value = 0;
};

// What a search must settle: the value of every lawful move (for a listing), or only the best
// move and the position's value (for play and hints, often far cheaper).
enum class EndgameWant : std::uint8_t { EveryMove, BestMove };

struct EndgameAnswer {
    bool complete = false;  // false: stopped before the search ended; nothing else is meaningful
    int mover = 0;
    int value = 0;
    EndgameMove best{EndgameAct::Take, -1};
    std::vector<EndgameMoveValue> moves;  // EveryMove: every lawful move, in the order tried
    std::uint64_t nodes = 0;
};

// A card written as rank and suit ("7D", "TS" or "10S", "AH"), as a code; −1 when malformed.
int ParseEndgameCard(std::string_view text);
std::string EndgameCardText(int code);

// The lawful moves of a position: at most a hand of cards and one move without a card.
class EndgameMoveList {
public:
    void push_back(EndgameMove move) { moves_[count_++] = move; }
    std::size_t size() const { return static_cast<std::size_t>(count_); }
    bool empty() const { return count_ == 0; }
    EndgameMove* begin() { return moves_.data(); }
    EndgameMove* end() { return moves_.data() + count_; }
    const EndgameMove* begin() const { return moves_.data(); }
    const EndgameMove* end() const { return moves_.data() + count_; }
    const EndgameMove& operator[](std::size_t i) const { return moves_[i]; }

private:
    std::array<EndgameMove, 53> moves_;  // only the first count_ are set
    int count_ = 0;
};

// The lawful moves of the side to move, in the order the search tries them.
EndgameMoveList EndgameMoves(const EndgamePosition& position, const EndgameRules& rules);
// The position after a lawful move.
EndgamePosition AfterEndgameMove(const EndgamePosition& position, EndgameMove move);
// The end as the table judges it after every move: nullopt while the game goes on, else the
// value for seat 0 (1 won, 0 drawn, −1 lost).
std::optional<int> EndgameOutcome(const EndgamePosition& position, const EndgameRules& rules);
// Whether `card` played on `target` beats it.
bool EndgameBeats(int card, int target, int trump);
// What is wrong with a position given from outside (empty when it is one the table can reach
// with an empty stock; the game being already over is not checked here).
std::string EndgamePositionProblem(const EndgamePosition& position, const EndgameRules& rules);

class EndgameSolver {
public:
    // `tableBits`: the transposition table holds 2^tableBits entries, kept from call to call.
    explicit EndgameSolver(int tableBits = 20);

    // Solves the position (which must not be over). Among moves of the best value `preferred`
    // is chosen when it is one of them, else the first of them in the order EndgameMoves gives.
    // `stop` is polled, and so is the time limit when one is given; once either says stop the
    // answer comes back incomplete.
    EndgameAnswer Solve(const EndgamePosition& position, const EndgameRules& rules,
                        std::optional<EndgameMove> preferred = std::nullopt,
                        const std::atomic<bool>* stop = nullptr, int timeLimitMillis = 0,
                        EndgameWant want = EndgameWant::EveryMove);

    // Forgets every stored value (a new game).
    void Clear();
    // Entries stored so far.
    std::size_t StoredEntries() const { return stored_; }

    struct Key {
        CardMask mover = 0, other = 0, covered = 0, row = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

private:
    // Bout starts of the line a value rested on (a repetition there is a draw): bit d for the
    // bout start at depth d; the top bit stands for every depth from it on.
    using Depends = std::uint64_t;
    struct Entry {
        Key key;
        Depends depends = 0;     // 0: the value holds on any line
        std::uint32_t visit = 0; // else it holds while this visit of its deepest bout start lasts
        std::int8_t lower = -2;  // -2: empty
        std::int8_t upper = 2;
    };
    struct Node;

    int Search(const Node& node, int alpha, int beta, Depends& depends);
    int ValueOf(const Node& child, int mover, int floor);
    bool Holds(const Entry& entry) const;
    const Entry* Find(const Key& key) const;
    void Store(const Key& key, int value, int alpha, int beta, Depends depends);

    std::vector<Entry> table_;
    std::size_t mask_ = 0;
    std::size_t stored_ = 0;
    EndgameRules rules_;
    std::vector<Key> path_;              // the bout starts of the line being searched
    std::vector<std::uint32_t> visits_;  // and the number of each one's visit
    std::uint32_t nextVisit_ = 0;
    std::uint64_t nodes_ = 0;
    const std::atomic<bool>* stop_ = nullptr;
    std::chrono::steady_clock::time_point deadline_;
    bool timed_ = false;
    bool stopped_ = false;
};

}  // namespace tamlo
