#pragma once

#include <array>
#include <cstdint>

#include "cards.h"
#include "catalogue.h"
#include "seats.h"
#include "sorting.h"

namespace tamlo {

class LiveSettings;

constexpr int kStashScratchSlot = 50;  // of DurakStashes, for exchanging a card with the stock
constexpr int StashSlot(int player, int k) { return 3 * player + k; }

// The kinds of Durak (GameNumber), and what sets each apart.
enum DurakKind : int {
    KindSimple = 0,
    KindJapanese = 1,                 // a spade is beaten only by a spade
    KindReversed = 2,                 // any card may be laid; an illegal one is penalised
    KindArmenian = 3,                 // a bout may open with the top card of the stock
    KindBeaten = 4,                   // every other beaten bout goes back into the stock
    KindCircular = 5,                 // hands exchanged after a bout
    KindMagadan = 6,                  // closed cards, hidden from their holder, lead each hand
    KindTrump = 7,                    // the last card of a fully covered bout becomes the open trump card
    KindTwoTrumps = 8,                // the human and the computers beat with different trumps
    KindInvisible = 9,                // the open card of the stock lies as a back
    KindBelieve = 10,                 // the human may defend face down
    KindAlbanian = 11,                // the stock is sorted by rank, the highest drawn first
    KindRoyal = 12,                   // the lowest rank in play is beaten only by an ace
    KindTedious = 13,                 // every bout opens with the attacker's highest rank
    KindBig = 14,                     // two decks
    KindThree = kDurakThree,          // bouts open with three cards
    KindPoints = 16,                  // the defender scores the cards he covers
    KindNoTrump = 17,
    KindWithSigns = 18,
    KindPoker = 19,           // the human may exchange cards with the stock
    KindEmpty = 20,           // only empty hands draw
    KindChukchi = 21,         // no stock: the cards beyond the hands stay out of play
    KindPiled = 22,           // the whole deck is dealt out
    KindRoad = kDurakRoad,    // a throw-in must beat the last defence card
    KindCzech = kDurakCzech,
};

enum DurakVariant : int { VariantSimple = 0, VariantThrowIn = 1, VariantTransfer = 2, VariantTransferTwo = 3 };

constexpr int kSmallestDeck = 20;
constexpr int kDefaultDeckSize = 36;

constexpr int kFirstBoutLimit = 5;  // attack cards the first bout may hold
constexpr int kBoutLimit = 6;
constexpr int kMostAfterTransfer = 4;  // attack cards a row may hold once a transfer has been laid

// believeMode values.
constexpr int kBelieveOff = -1;
constexpr int kBelieveChoosing = 1;     // kind 10: the next defence card goes face down; kind 19: choosing
constexpr int kBelieveExchanged = -10;  // kind 19: the exchange of this bout has been made

// What the current game is played with: the game pair and the rule settings.
struct DurakRules {
    std::int32_t kind = 0;  // GameNumber
    std::int32_t variant = VariantThrowIn;
    std::int32_t players = 2;
    std::int32_t deckSize = 36;
    bool throwInPastSix = false;   // "Подкидывать больше, чем 6 карт"
    bool noFirstTransfer = false;  // "Первый кон не переводят"
    bool travel = false;           // "Проездной"
    bool returnBeaten = false;     // "Возврат отбойных карт"
    bool network = false;          // played against a peer
    bool followsSuit = false;      // each card laid names the suit to follow (kind 24 and the games like it)
};

// Takes the players and the deck size from the settings, putting values the table cannot seat or
// deal back to their defaults. Kind 24 and network play are always two players.
DurakRules DurakRulesFrom(int game, int variant, bool network, const LiveSettings& settings);

// The deck a game is dealt with for the deck-size setting `deckSize`: a size the table cannot deal
// goes back to the default. Kind 14's second deck keeps a reserve that does not travel, so over
// the network it is dealt with at most 32 cards, which leave none.
int DealtDeckSize(int game, int deckSize, bool network);

constexpr int LowestRankInPlay(const DurakRules& rules) { return (kDeckSize - rules.deckSize) / 4; }

// The Durak state of one game.
// The seats (the attacker, his defender, the trumps) are the frame's, carried from game to game.
struct DurakState : TableSeats {
    std::int32_t firstBoutDone = 0;
    bool transferLock = true;   // set: a same-rank card of the human defender beats; clear: it transfers
    bool batchPending = false;  // the human laid cards that the defender answers all at once
    std::int32_t believeMode = kBelieveOff;
    std::array<bool, kSlotCount> faceDown{};  // kind 10: defence slot laid face down
    std::array<bool, kSlotCount> revealed{};  // kind 10: face-down slot turned up; kind 19: hand slot chosen
    bool previousGameHadLoser = false;  // the last game ended with a winner; the next deal reads it
    bool sharperCheckRunning = false;   // the card sharp's check after a lost game

    friend bool operator==(const DurakState&, const DurakState&) = default;
};

// The start of a game. The attacker and defender, and whether the last game had a loser, are what
// the last result carried over (the deal then confirms or replaces them), so they survive;
// everything else starts afresh.
void ResetForNewGame(DurakState& state);

// The suit a player beats with: the human's own entry, entry 1 for everybody else.
constexpr int PlayerTrump(const DurakState& state, int player) { return state.trumps[player == 0 ? 0 : 1]; }

// The lowest player above p with cards; when none: 0, or 1 when p is 0. Never wraps round to a
// player below p other than that fallback, and the fallback looks at no hand.
int NextPlayerWithCards(const CardTable& table, const DurakRules& rules, int player);
// The lowest trump of the player's hand, or −1. Kind 6 skips the hand's leading closed cards.
int LowestTrumpSlot(const CardTable& table, const DurakRules& rules, const DurakState& state, int player);
// The first slot of the highest rank, trumps not considered; 0 for an empty hand.
int HighestRankSlot(const CardTable& table, int player);
// Whether a card of `rank` lies in the attack or the defence row.
bool RankOnTable(const CardTable& table, int rank);

// Whether card, played by player, beats the attack card target. While kind 10's believe mode is on
// every card is accepted unseen, so a challenge leaves that mode before it judges the cards.
bool Beats(const DurakRules& rules, const DurakState& state, int player, Card card, Card target);
// The most attack cards one bout may hold.
int TableLimit(const DurakRules& rules, const DurakState& state);
// Whether player may add card to the bout under way.
bool MayThrowIn(const CardTable& table, const DurakRules& rules, const DurakState& state, int player, Card card);
// Whether the human defender may pass the bout on with card.
bool MayTransfer(const CardTable& table, const DurakRules& rules, const DurakState& state, Card card);

// The human attacks when he leads the bout, or may throw in while two others fight.
bool HumanActsAsAttacker(const DurakRules& rules, const DurakState& state);

enum class AttackMove {
    Ignored,
    AnswerRow,     // the laid row is waiting: the click makes the defender answer it
    Lay,           // the card goes onto the attack row
    LayPenalised,  // kind 2: laid although the rules refuse it; the human is penalised
};
// A click on hand slot `slot` of the human acting as attacker. peerAwaited: the table waits for
// the network peer's move.
AttackMove CheckHumanAttack(const CardTable& table, const DurakRules& rules, const DurakState& state, int slot,
                            bool peerAwaited);
// Kind 3: whether a click on the stock opens the bout with its top card.
bool HumanMayOpenFromStock(const CardTable& table, const DurakRules& rules, const DurakState& state);
// Whether the secondary button may lay hand slot `slot` without letting the defender answer yet.
bool HumanMayLayInBatch(const CardTable& table, const DurakRules& rules, const DurakState& state, int slot);

enum class DefenceMove {
    Ignored,
    Transfer,       // the bout passes on (with "Проездной" the card is only shown)
    Beat,           // the card covers the first uncovered attack card
    BeatPenalised,  // kind 2: laid on the defence row although it does not beat
};
// A click on hand slot `slot` of the human defender.
DefenceMove CheckHumanDefence(const CardTable& table, const DurakRules& rules, const DurakState& state, int slot);
// Whether a primary click on hand slot `slot` asks for a transfer, i.e. clears transferLock before
// the card is judged.
bool ClickAsksForTransfer(const CardTable& table, const DurakRules& rules, const DurakState& state, int slot);

}  // namespace tamlo
