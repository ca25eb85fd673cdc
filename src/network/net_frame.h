#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game_module.h"

namespace tamlo {

// The one message two copies of the program exchange: 296 bytes, sent whole. docs/network.md maps
// its bytes.
constexpr std::size_t kFrameSize = 296;
using NetFrame = std::array<std::uint8_t, kFrameSize>;

// Message kinds below 0; 0 and up are the game's own actions.
enum NetKind : int {
    NetDealAcknowledged = -8,
    NetRefused = -7,
    NetName = -6,
    NetChat = -5,
    NetGameLoaded = -4,
    NetRestart = -3,
    NetNewGame = -2,
    NetNextDeal = -1,
};
constexpr int kLowestNetKind = NetDealAcknowledged;

constexpr int kNoArgument = 255;
constexpr int kStockTopArgument = 100;
constexpr int kMostTextBytes = 127;
constexpr int kMostNameChars = 10;
constexpr int kFramePiles = 13;                     // piles 0 … 12 travel
constexpr std::uint8_t kOffPiles = kOffFramePiles;  // a card table's pile byte for a card not on them

constexpr bool IsFullState(int kind)
{
    return kind >= NetGameLoaded && kind != NetChat && kind != NetName && kind != NetRefused;
}
constexpr bool IsDealKind(int kind)
{
    return kind == NetNewGame || kind == NetNextDeal || kind == NetRestart;
}
constexpr bool IsTextKind(int kind)
{
    return kind == NetName || kind == NetChat;
}

// Where one card lies: a pile 0 … 12 and a slot, or kOffPiles.
struct CardPlace {
    std::uint8_t pile = kOffPiles;
    std::uint8_t slot = 0;

    friend bool operator==(const CardPlace&, const CardPlace&) = default;
};
using CardPlaces = std::array<CardPlace, 52>;

// The server's rule settings, in the order of their bytes.
constexpr int kRuleCount = 16;
struct RuleByte {
    int offset;
    int setting;
};
extern const std::array<RuleByte, kRuleCount> kRuleBytes;

// A frame read into fields; every field as its byte says, in the sender's orientation.
struct NetMessage {
    int game = 0;
    int variant = 0;
    bool receiverLeads = false;  // byte 2: the sender's initiative marker is seat 1, the receiver
    int phase = 0;
    int argument = kNoArgument;  // 0 … 255 as sent
    int kind = 0;
    std::array<std::uint8_t, kRuleCount> rules{};
    bool severalCards = false;
    bool transferLock = false;
    std::array<int, 2> trumps{-1, -1};  // of the sender's seats 0 and 1
    int textLength = 0;                 // signed as sent; negative: no text
    std::array<char, kMostTextBytes> text{};
    CardPlaces tableA{};
    CardPlaces tableB{};
    std::array<std::int16_t, 2> points{};
    std::array<std::int16_t, 4> values{};

    std::string_view Text() const { return {text.data(), static_cast<std::size_t>(textLength > 0 ? textLength : 0)}; }
};

NetFrame EncodeFrame(const NetMessage& message);

// Why a frame was refused; FrameOk when it was taken.
enum class FrameFault {
    Ok,
    Kind,       // a kind below −8
    Role,       // a kind the sender's role may not send
    Byte,       // a flag, trump, phase or argument out of its range
    Rule,       // a rule byte outside the setting's range
    Table,      // a card table names a pile or slot that does not exist, or two cards on one slot
    Game,       // a game that cannot travel, or a variant it has not
    Deck,       // a card not of the game's deck, or a deal that leaves one out
    NotInPlay,  // an action of another game or variant than the deal in play
    Turn,       // an action when the partner is not to move, or one the rules refuse
};
const char* FrameFaultName(FrameFault fault);

// Reads a frame and checks what it says on its own: the kind for the sender's role, every byte
// within its range, the card tables within the grid with no two cards on one slot. What needs the
// game in play is checked by the network core.
FrameFault DecodeFrame(const NetFrame& frame, bool fromServer, NetMessage& message);

// The receiver's view of a place the sender wrote: seats 0 and 1 change places, hands and their
// held-back cards both.
CardPlace MirrorPlace(CardPlace place);

// Text as it travels: at most 127 bytes, bytes below 32 made blanks. A name is cut to 10
// characters.
int CleanText(std::string_view bytes, std::array<char, kMostTextBytes>& text);

}  // namespace tamlo
