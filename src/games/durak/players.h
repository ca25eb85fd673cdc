#pragma once

#include <array>
#include <cstdint>

#include "clock.h"
#include "computer_style.h"
#include "kind_traits.h"
#include "rules.h"
#include "sorting.h"

namespace tamlo {

class Clock;
class GameRandom;
class LiveSettings;
struct Session;

// "Уровень игры" 0 "Низкий" … 3 "Супер"; "Мухлеж (проверка)" 0 "Нет", 1 "Низкий", 2 "Высокий".
constexpr int kSharperLevelHigh = 2;

// Answers that are not a slot of the hand.
constexpr int kNoCard = -1;
constexpr int kTopOfStock = 1000;  // kind 3: attack with the top card of the stock

// What AnswerRow reports: the same numbers as the turn flow's status codes.
constexpr int kRowCovered = 2;
constexpr int kRowTaken = 4;

// Style, level and sharper level of each seat, indexed by player (entry 0, the human, unused).
struct ComputerSeats {
    std::array<std::int32_t, kMaxPlayers> style{5, 5, 5, 5, 5, 5};
    std::array<std::int32_t, kMaxPlayers> level{2, 2, 2, 2, 2, 2};
    std::array<std::int32_t, kMaxPlayers> sharperLevel{};
};
// Settings 58 … 62, 63 … 67 and 68 … 72 hold players 1 … 5.
ComputerSeats ComputerSeatsFrom(const LiveSettings& settings);

// How a computer's card really reaches the table: the turn flow moves it (with its animation and
// sorting) from hand `player` slot `slot` to `pile` slot `targetSlot`.
class CardPlayer {
public:
    virtual ~CardPlayer() = default;
    virtual void PlayCard(int player, int slot, int pile, int targetSlot) = 0;
};

// Everything a computer player's choice reads. Built by the turn flow for each decision; only
// the choices named below write through it.
struct PlayerContext {
    CardTable& table;
    const DurakRules& rules;
    DurakState& state;
    const ComputerSeats& seats;
    GameRandom& random;  // the game stream: every draw of a choice comes from it
    const Clock& clock;
    std::int64_t gameStartMilliseconds = 0;  // on `clock`, when the game was dealt
    bool undoStepExists = false;             // the human has moved in this game
    const HandOrder* handOrder = nullptr;    // the human's suit order, for EndgameAttack's view of his hand
    CardPlayer* player = nullptr;            // needed by AnswerRow only
    // The kind's clauses, looked up once per decision: the choices ask them card by card.
    const KindTraits& kind = TraitsOf(rules.kind);
};

// The context over the session's table, random stream, clock and undo flag. `seats` (from
// ComputerSeatsFrom) must outlive it.
PlayerContext ContextFrom(Session& session, const DurakRules& rules, DurakState& state, const ComputerSeats& seats,
                          std::int64_t gameStartMilliseconds, const HandOrder* handOrder, CardPlayer* player);

// GameLongEnough (clock.h) over the context's clock, deal time and undo flag.
bool GameLongEnough(const PlayerContext& context);

// The choices answer a slot of hand i, kNoCard, or kTopOfStock. Those that may cheat or bluff
// change the table as they answer: BeatChoice's theft of the card sharp and the professional's
// exchange with the stock (the answer is then the hand's last slot), and the face-down mark of a
// bluff (state.faceDown of the defence slot the card will take).
int AttackChoice(const PlayerContext& context, int i);
// The card with which i covers attack slot `slot` of `pile` (always the first uncovered one), or
// kNoCard: i takes.
int BeatChoice(const PlayerContext& context, int pile, int slot, int i);
// A card to throw in on a fully covered row.
int ThrowInChoice(const PlayerContext& context, int i);
// A card the attacker adds while the human takes.
int AddOnChoice(const PlayerContext& context, int i);
// A card with which defender i passes the bout on. Whether the next defender holds enough cards
// is the turn flow's question.
int TransferChoice(const PlayerContext& context, int i);
// i answers every uncovered attack card at once, laying its cards through context.player:
// kRowCovered, or kRowTaken. A dry run that changes nothing first makes sure every card can be
// covered; when it cannot (or there is no context.player) nothing is laid. Clears batchPending.
int AnswerRow(const PlayerContext& context, int i);
// Computer 1's attack at a two-player table once the stock is empty.
int EndgameAttack(const PlayerContext& context);
// Computer 1's late answer to the attack card at (pile, slot), or kNoCard.
int EndgameBeat(const PlayerContext& context, int pile, int slot);
// The late throw-in of i, used instead of ThrowInChoice's card while the stock holds fewer than
// 4 cards; kNoCard keeps ThrowInChoice's card.
int EndgameThrowIn(const PlayerContext& context, int i);

// By the stock's size, the rank below which the card sharp and the professional spend their lowest
// trump on a plain attack card (besides the late cases every style shares).
int TrumpSavingRank(int stockCount);

// The card sharp's check after a loss. Start deals the whole pack into the human's hand; each
// pick lays one of its cards on the attack row. The check ends on the pick that names a stolen
// card (a win) or when the picks run out (a loss): the outcome is counted, the next game's first
// attacker set, the end dialog shown and, when it is confirmed, the next deal asked for.
enum class SharperPick { Ignored, Continue, Caught, Escaped };
void SharperCheckStart(Session& session, const DurakRules& rules, DurakState& state);
SharperPick SharperCheckPick(Session& session, const DurakRules& rules, DurakState& state, int slot);
// Picks the human has in the check: 5 against a sharper of level 1, else 3.
int SharperPicks(const ComputerSeats& seats);

}  // namespace tamlo
