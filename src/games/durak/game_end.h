#pragma once

#include <array>
#include <cstdint>

#include "game_module.h"
#include "game_outcome.h"
#include "rules.h"
#include "sounds.h"

namespace tamlo {

class LiveSettings;
struct Session;

// The games that the Durak judge serves besides the kinds 0 … 24.
constexpr int kEights = 25;
constexpr int kNine = 26;
constexpr int kDomino = 29;

// Whether the position ends the game (Durak kinds 0 … 24, Eights, Nine) and with which
// GameResult for the human, before the points of kind 16 and the no-draw option are applied.
// `shustry`: "Шустрый", a player who runs out of cards is out even while the stock lasts.
int JudgeDurakPosition(const CardTable& table, const DurakRules& rules, const DurakState& state, bool shustry);
// The result the judge announces: the position's own; a game that goes on but whose position has
// come round too often is drawn; then kind 16's points and "Игра без ничьих".
int DurakResult(const CardTable& table, const DurakRules& rules, const DurakState& state, const LiveSettings& settings,
                const std::array<std::int32_t, kMaxPlayers>& points, bool repeated);
// The hands, the stock, the size of the discard, the trumps and the two seats of the bout just
// over, as one number: equal positions give equal numbers, which is all the repetition rule asks.
std::uint64_t BoutEndPosition(const CardTable& table, const DurakRules& rules, const DurakState& state, bool taken);

// Remembers the positions at the ends of bouts. The computers answer a position the same way each
// time, so one that comes round a third time would come round for ever (the forced leads of kind
// 13 can pass the same two cards round the table while nobody draws): the game is drawn instead.
// Ordinary games are over long before anything is watched; a game that outlasts every cycle the
// memory can hold is drawn at kMostBouts.
struct PositionMemory {
    static constexpr int kSize = 1024;
    static constexpr int kRepeatsToDraw = 3;
    static constexpr int kBoutsBeforeWatching = 64;
    static constexpr int kMostBouts = 10000;

    void Clear()
    {
        filled = 0;
        next = 0;
        bouts = 0;
        repeated = false;
    }
    // Whether positions are worth noting yet: before, a bout is only counted.
    bool Watching() const { return bouts >= kBoutsBeforeWatching; }
    void NoteQuietBout() { repeated = repeated || ++bouts >= kMostBouts; }
    // Notes the position a bout has left; true once the game is to be drawn.
    bool Note(std::uint64_t position);

    std::array<std::uint64_t, kSize> seen{};  // the last kSize positions, the oldest overwritten
    std::int32_t filled = 0;
    std::int32_t next = 0;
    std::int32_t bouts = 0;  // bouts noted in this game
    std::uint64_t last = 0;  // the position noted last
    bool repeated = false;
};

// Kind 16: the human wins with more points than everybody else and loses to anybody with more.
int ResultByPoints(const std::array<std::int32_t, kMaxPlayers>& points, int players);
// "Игра без ничьих": a draw goes to the attacker's side, won when he is the human, lost when he
// is player 1. An attacker further round the table leaves it a draw.
int DecideDrawByAttacker(int result, int attacker);
// Domino: the human's empty hand wins and the computer's loses; with both holding cards the game
// goes on while the stock lasts or a card of either hand fits the heap's top card, else it is
// blocked (ResultNone).
int JudgeDominoPosition(const CardTable& table);
// Domino's heap (slot 0 the first card, the top card last) and its fit rule: a card fits when its
// rank is next to the top card's in the circle of ranks; suits play no part.
constexpr int kDominoHeap = 9;
bool DominoFits(Card card, Card top);
// The heap's top card, absent while it is empty.
Card DominoTop(const CardTable& table);
// Whether some card of `player`'s hand fits the heap.
bool DominoAnyFit(const CardTable& table, int player);
// Eights: whether either player holds a card of the current suit, of the top card's rank or an eight.
bool EightsCanPlay(const CardTable& table, const DurakState& state);
// The attacker of the next game after this result: the winner's side, the loser's neighbour at a
// larger table ("Под дурака": the player before him, else the player after him), or undecided.
int NextFirstMover(int result, int players, bool underFool);
// Whether some computer at the table cheats and may be checked ("Катала" with a sharper level).
bool CardSharpAtTable(const LiveSettings& settings, int players);

// Asked after every action of the game: false while it goes on. At an end it runs the closing
// sequence (controls, sound, statistics and IQ, the end dialog, the table swept, the result
// carried over) and returns true. The next deal is left to the event loop through
// session.nextDeal, so ending game after game never nests one inside the other.
bool JudgeGameEnd(Session& session, const DurakRules& rules, DurakState& state, GameModule& hooks);
bool JudgeGameEnd(Session& session, const DurakRules& rules, DurakState& state);

}  // namespace tamlo
