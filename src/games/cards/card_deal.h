#pragma once

#include <array>
#include <cstdint>

#include "seats.h"
#include "session.h"

namespace tamlo {

// The games of this family by number.
// clang-format off
enum CardGame : int {
    GameEights = 25, GameNine, GameOchko, GamePoker, GameDomino, GameTerts, GameDeberts, GameBezik, GameThousand,
    GamePolinyak, GameBura, GameBurkozel, GameLoto, GameThirtyOne, GameDrunkard, GamePass, GameDonkey, GameHearts,
    GameKing, GameTousAtouts, GameBelka,
};
// clang-format on

constexpr int kFirstCardGame = 25;
constexpr int kLastDealtCardGame = 45;

// Who leads the first deal of a game, by the cards dealt or by what the last game left.
enum class FirstPlayer : std::uint8_t {
    Kept,             // the game's own rules decide later
    ZeroIfUndecided,  // the carried-over FirstMover, or the human when none is
    LowerFirstCard,   // player 1 when hand 0's first card ranks below hand 1's, else player 0
    LowerLastCard,    // the same with the hands' last cards
    NineOfDiamonds,   // whoever holds it
    Random,
};

// How one of the games 25 … 45 is dealt: the ranks below its deck stripped, `hands` hands of
// `handSize` cards from pile 0 up, then the stock.
struct CardGameDeal {
    std::int8_t deck;  // cards in play; 0: the Ochko deck of the settings
    std::int8_t hands;
    std::int8_t handSize;
    std::int8_t stock;  // −1: every card the hands leave
    bool sorted;
    bool trumpFromStock;  // all trumps the suit of stock slot 0
    FirstPlayer first;
};

extern const std::array<CardGameDeal, kLastDealtCardGame - kFirstCardGame + 1> kCardGameDeals;

// Games 25 … 45 until each gets its own rules: dealt as its table says and shown like a Durak
// deal. They keep the seats of the frame (trumps, FirstMover), as their rules read them.
class CardGameModule : public GameModule {
public:
    explicit CardGameModule(SeatKeeper& keeper) : keeper_(keeper) {}

    void Deal(Session& session) override;
    void PlayDeal(Session& session) override;
    TableLayout Layout(const LayoutInput& input) const override;
    void Compose(const Session& session, TableScene& scene) const override;
    int HitTest(const Session& session, int x, int y, PointerTarget& target) const override;
    void Resort(Session& session) override;
    GameStatusFacts StatusFacts(const Session& session) const override;
    int Seats(const Session& session) const override;
    std::array<std::int32_t, kMaxPlayers> SeatTrumps(const Session&) const override
    {
        return keeper_.FrameSeats().trumps;
    }
    GameControlSet Controls(const Session& session) const override;
    ControlPlacement PlaceControls(const Session& session, const ControlContext& context) const override;

    std::int32_t nineDeals = 0;  // Nine: deals since the program started

private:
    SeatKeeper& keeper_;
};

}  // namespace tamlo
