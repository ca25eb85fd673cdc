/*
 * Turns a NetMessage into its fixed 296-byte frame and back. EncodeFrame writes kind and argument
 * first, then either the text of a name or chat, or, for the full-state kinds (-4 and up), the
 * game, flags, rule bytes, trumps, both card tables and the 16-bit values. DecodeFrame reads in
 * the same layout and refuses at the first byte out of range, returning the FrameFault for it.
 * MirrorPlace and CleanText are the per-card and per-text steps the network core uses on what
 * passes.
 */
#include "net_frame.h"

#include "seats.h"
#include "settings_catalogue.h"

namespace tamlo {

namespace {

// Byte offsets.
constexpr int kGameByte = 0;
constexpr int kVariantByte = 1;
constexpr int kInitiativeByte = 2;
constexpr int kPhaseByte = 3;
constexpr int kArgumentByte = 4;
constexpr int kKindByte = 5;
constexpr int kSeveralCardsByte = 13;
constexpr int kTransferByte = 14;
constexpr int kTrumpBytes = 18;
constexpr int kTextLengthByte = 20;
constexpr int kTextBytes = 27;
constexpr int kTableA = 76;
constexpr int kTableB = 180;
constexpr int kPointsBytes = 284;
constexpr int kValueBytes = 288;

constexpr int kMostPhase = 10;
constexpr int kLastSlot = 51;
// Stash slots 0 … 2 are seat 0's and 3 … 5 seat 1's; MirrorPlace relies on this split.
constexpr int kStashSeatSlots = 3;  // each seat's held-back cards take three slots of their pile

// Little-endian: -2 becomes 0xFFFE and is stored as 0xFE at `at`, then 0xFF at `at + 1`.
void Put16(NetFrame& frame, int at, std::int16_t value)
{
    const auto bits = static_cast<std::uint16_t>(value);
    frame[at] = static_cast<std::uint8_t>(bits & 0xFF);
    frame[at + 1] = static_cast<std::uint8_t>(bits >> 8);
}

std::int16_t Get16(const NetFrame& frame, int at)
{
    // The bytes are joined unsigned and then cast back, so 0xFE, 0xFF reads as -2 again.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(frame[at] | (frame[at + 1] << 8)));
}

int Signed(std::uint8_t byte)
{
    return static_cast<std::int8_t>(byte);
}

bool ArgumentInRange(int argument)
{
    // The byte is 0 … 255, so this admits slots 0 … 51, the top of the stock (100) and no argument
    // (255), and nothing else.
    return argument <= kLastSlot || argument == kStockTopArgument || argument == kNoArgument;
}

bool RuleInRange(int setting, int value)
{
    // The deck size is 20 or a multiple of four from 24 to 52: 36 passes, 30 and 56 fail.
    if (setting == DurakDeckSize)
        return value == 20 || (value >= 24 && value <= 52 && value % 4 == 0);
    return value >= 0 && value <= kSettingsCatalogue[setting].maximum;
}

// Reads a card table; false when a place lies outside piles 0 … 12 and slots 0 … 51.
bool ReadTable(const NetFrame& frame, int at, CardPlaces& places)
{
    for (int code = 0; code < 52; ++code) {
        const CardPlace place{frame[at + 2 * code], frame[at + 2 * code + 1]};
        // An off-table card may carry any slot byte; only a card on a pile must name pile 0 … 12
        // and slot 0 … 51.
        if (place.pile != kOffPiles && (place.pile >= kFramePiles || place.slot > kLastSlot))
            return false;
        places[code] = place;
    }
    return true;
}

void WriteTable(NetFrame& frame, int at, const CardPlaces& places)
{
    for (int code = 0; code < 52; ++code) {
        frame[at + 2 * code] = places[code].pile;
        // The slot of an off-table card is always written as 0.
        frame[at + 2 * code + 1] = places[code].pile == kOffPiles ? 0 : places[code].slot;
    }
}

// No two cards of the two tables on one slot.
bool SlotsUnique(const NetMessage& message)
{
    // One 64-bit mask per pile with a bit per slot; slots reach 51, so every shift stays inside
    // the word.
    std::array<std::uint64_t, kFramePiles> used{};
    // Both tables share the masks, so a card of B on a slot held by a card of A is refused too.
    for (const CardPlaces* table : {&message.tableA, &message.tableB}) {
        for (const CardPlace place : *table) {
            if (place.pile == kOffPiles)
                continue;
            const std::uint64_t bit = std::uint64_t{1} << place.slot;
            if (used[place.pile] & bit)
                return false;
            used[place.pile] |= bit;
        }
    }
    return true;
}

}  // namespace

// Each entry pairs a frame byte with the setting it carries; EncodeFrame and DecodeFrame walk it
// in this order, so an entry's index is its place in NetMessage::rules.
const std::array<RuleByte, kRuleCount> kRuleBytes = {{
    {7, DurakDeckSize},
    {8, DurakChangeTrump},
    {9, DurakFirstMove},
    {10, DurakHeldBack},
    {11, DurakWithoutDraws},
    {12, DurakTrumpChangeEnd},
    {15, DurakLastCards},
    {16, DurakThrowInPastSix},
    {17, DurakNoFirstTransfer},
    {21, DurakNaOtboi},
    {22, DurakWithRefusal},
    {23, DurakPartialDiscard},
    {24, DurakBeatenReturn},
    {25, DurakTravel},
    {26, DurakShustry},
    // Not in the first protocol, whose byte 6 was unused: kind 5's exchange of hands after every
    // bout is the server's rule too, or the two tables part after the first taken bout.
    {6, DurakCircularExchange},
}};

NetFrame EncodeFrame(const NetMessage& m)
{
    NetFrame frame{};
    frame[kKindByte] = static_cast<std::uint8_t>(m.kind);
    frame[kArgumentByte] = static_cast<std::uint8_t>(m.argument);
    // A text frame carries only kind, argument, length and text; the game fields stay zero.
    if (IsTextKind(m.kind)) {
        frame[kTextLengthByte] = static_cast<std::uint8_t>(m.textLength);
        for (int i = 0; i < m.textLength && i < kMostTextBytes; ++i)
            frame[kTextBytes + i] = static_cast<std::uint8_t>(m.text[i]);
        return frame;
    }
    // Kinds -7 and -8 carry only kind and argument.
    if (!IsFullState(m.kind))
        return frame;
    frame[kGameByte] = static_cast<std::uint8_t>(m.game);
    frame[kVariantByte] = static_cast<std::uint8_t>(m.variant);
    frame[kInitiativeByte] = m.receiverLeads ? 1 : 0;
    frame[kPhaseByte] = static_cast<std::uint8_t>(m.phase);
    for (int i = 0; i < kRuleCount; ++i) frame[kRuleBytes[i].offset] = m.rules[i];
    frame[kSeveralCardsByte] = m.severalCards ? 1 : 0;
    frame[kTransferByte] = m.transferLock ? 1 : 0;
    frame[kTrumpBytes] = static_cast<std::uint8_t>(m.trumps[0]);
    frame[kTrumpBytes + 1] = static_cast<std::uint8_t>(m.trumps[1]);
    WriteTable(frame, kTableA, m.tableA);
    WriteTable(frame, kTableB, m.tableB);
    Put16(frame, kPointsBytes, m.points[0]);
    Put16(frame, kPointsBytes + 2, m.points[1]);
    for (int i = 0; i < 4; ++i) Put16(frame, kValueBytes + 2 * i, m.values[i]);
    return frame;
}

FrameFault DecodeFrame(const NetFrame& frame, bool fromServer, NetMessage& m)
{
    // Cleared first, so every field this frame does not carry keeps its default.
    m = NetMessage{};
    m.kind = Signed(frame[kKindByte]);
    m.argument = frame[kArgumentByte];
    if (m.kind < kLowestNetKind)
        return FrameFault::Kind;
    // Kinds -7 and -4 … -1 come only from the server, and -8 only from the client.
    const bool serverOnly = m.kind == NetRefused || (m.kind >= NetGameLoaded && m.kind <= NetNextDeal);
    if ((serverOnly && !fromServer) || (m.kind == NetDealAcknowledged && fromServer))
        return FrameFault::Role;
    if (IsTextKind(m.kind)) {
        // Read signed, so a byte of 128 or more gives a negative length; the loop then copies
        // nothing and the text is empty.
        const int length = Signed(frame[kTextLengthByte]);
        std::array<char, kMostTextBytes> raw{};
        for (int i = 0; i < length; ++i) raw[i] = static_cast<char>(frame[kTextBytes + i]);
        m.textLength = CleanText(std::string_view(raw.data(), length > 0 ? length : 0), m.text);
        // The cut counts bytes, after control bytes have become blanks.
        if (m.kind == NetName && m.textLength > kMostNameChars)
            m.textLength = kMostNameChars;
        return FrameFault::Ok;
    }
    if (!IsFullState(m.kind))
        return FrameFault::Ok;

    m.game = Signed(frame[kGameByte]);
    m.variant = Signed(frame[kVariantByte]);
    m.phase = frame[kPhaseByte];
    const int initiative = frame[kInitiativeByte];
    const int several = frame[kSeveralCardsByte];
    const int transfer = frame[kTransferByte];
    m.trumps = {Signed(frame[kTrumpBytes]), Signed(frame[kTrumpBytes + 1])};
    // Flags must be 0 or 1 and the phase at most kMostPhase; the phase byte is unsigned, so no
    // lower bound is needed.
    if (initiative > 1 || several > 1 || transfer > 1 || m.phase > kMostPhase || !ArgumentInRange(m.argument))
        return FrameFault::Byte;
    for (const int trump : m.trumps)
        if (trump < -1 || trump > 3)
            return FrameFault::Byte;
    m.receiverLeads = initiative == 1;
    m.severalCards = several == 1;
    m.transferLock = transfer == 1;
    for (int i = 0; i < kRuleCount; ++i) {
        m.rules[i] = frame[kRuleBytes[i].offset];
        // Only the server's rule bytes are range-checked; a client's are read as they come.
        if (fromServer && !RuleInRange(kRuleBytes[i].setting, m.rules[i]))
            return FrameFault::Rule;
    }
    if (!ReadTable(frame, kTableA, m.tableA) || !ReadTable(frame, kTableB, m.tableB) || !SlotsUnique(m))
        return FrameFault::Table;
    for (int code = 0; code < 52; ++code)
        if (m.tableB[code].pile != kOffPiles && m.tableA[code].pile == kOffPiles)
            return FrameFault::Table;  // a second copy of a card never comes without the first
    m.points = {Get16(frame, kPointsBytes), Get16(frame, kPointsBytes + 2)};
    for (int i = 0; i < 4; ++i) m.values[i] = Get16(frame, kValueBytes + 2 * i);
    return FrameFault::Ok;
}

const char* FrameFaultName(FrameFault fault)
{
    switch (fault) {
        case FrameFault::Ok: return "ok";
        case FrameFault::Kind: return "kind";
        case FrameFault::Role: return "role";
        case FrameFault::Byte: return "byte";
        case FrameFault::Rule: return "rule";
        case FrameFault::Table: return "table";
        case FrameFault::Game: return "game";
        case FrameFault::Deck: return "deck";
        case FrameFault::NotInPlay: return "not-in-play";
        case FrameFault::Turn: return "turn";
    }
    return "?";
}

CardPlace MirrorPlace(CardPlace place)
{
    // Hands on piles 0 and 1 swap; on the stash pile slot 1 becomes 4 and slot 4 becomes 1. Slots
    // from 6 up and every other pile stay as they are.
    if (place.pile == 0 || place.pile == 1)
        place.pile = static_cast<std::uint8_t>(1 - place.pile);
    else if (place.pile == DurakStashes && place.slot < 2 * kStashSeatSlots)
        place.slot = static_cast<std::uint8_t>(place.slot < kStashSeatSlots ? place.slot + kStashSeatSlots
                                                                            : place.slot - kStashSeatSlots);
    return place;
}

int CleanText(std::string_view bytes, std::array<char, kMostTextBytes>& text)
{
    // Longer input is cut to 127 bytes; nothing past that is looked at.
    const int length = static_cast<int>(bytes.size() < kMostTextBytes ? bytes.size() : kMostTextBytes);
    for (int i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // A tab or newline becomes a blank: "a\tb" gives "a b".
        text[i] = byte < 32 ? ' ' : static_cast<char>(byte);
    }
    return length;
}

}  // namespace tamlo
