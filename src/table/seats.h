#pragma once

#include <cstdint>

#include "trumps.h"

namespace tamlo {

// The piles of the common frame every card game is dealt on. Player p holds the cards of pile p
// (0 … 5); the names are those of Durak, whose table this is.
enum FramePile : int {
    DurakAttack = 6,          // attack cards in the order laid, from slot 0
    DurakDefence = 7,         // slot k covers attack slot k
    DurakStock = 8,           // slot 0 the open trump card; cards are drawn from the highest present slot
    DurakStashes = 9,         // player p's held-back cards in slots 3p … 3p + 2
    DurakBeatenAttack = 11,   // discard of the beaten attack cards
    DurakBeatenDefence = 12,  // discard of the cards that beat them
    DurakSharperRecord = 13,  // the cards the card sharp has stolen
    DurakHandSwap = 15,       // scratch for exchanging two hands
    DurakReserve = 16,        // the second deck's cards that did not fit into the stock
    DurakTakenByOne = 17,     // what player 1 picked up from the table at a two-player table
    DurakNetworkDeck = 20,    // the whole dealt deck, as it is sent to the peer
};

constexpr int kUndecided = 6;  // FirstMover before anybody has been chosen

// Who leads and the trumps: what one game on the frame leaves for the next, whichever game dealt.
struct TableSeats {
    std::int32_t firstMover = kUndecided;  // the attacker, who leads the current bout
    std::int32_t defender = kUndecided;    // who must beat him
    TrumpSuits trumps = kNoTrumps;

    friend bool operator==(const TableSeats&, const TableSeats&) = default;
};

// Whoever keeps the seats of the frame for every game dealt on it, so that who leads, the trumps
// and the turn of the deal animation pass from one game to the next whichever game dealt.
class SeatKeeper {
public:
    virtual TableSeats& FrameSeats() = 0;
    virtual int FramePlayers() const = 0;  // the players at the table as last seated
    virtual int& FrameDealStyle() = 0;     // the animation of the next deal, 0 … 9
    // A game starts on the frame: the seats keep who leads, everything else starts afresh.
    virtual void NewFrameGame() = 0;
    // A check left running belongs to the game that started it.
    virtual void StopCheck() = 0;

protected:
    ~SeatKeeper() = default;
};

}  // namespace tamlo
