/*
 * Checks the fixed-size network frame. EncodeFrame puts each NetMessage field at a set byte
 * offset, and DecodeFrame reads it back or returns a FrameFault that depends on whether the frame
 * came from the server. CleanText limits and cleans chat and name text, MirrorPlace swaps the two
 * seats, and FrameBuffer cuts a byte stream into whole frames. SampleAction fills nearly every
 * field with a value that can be spotted in the encoded bytes.
 */
#include "net_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "frame_buffer.h"
#include "seats.h"

namespace tamlo {
namespace {

// Sets distinct values so each field's bytes can be checked by offset; rules first get i % 2, and
// the first four are then overwritten.
NetMessage SampleAction()
{
    NetMessage m;
    m.kind = 3;
    m.argument = kStockTopArgument;
    m.game = 19;
    m.variant = 3;
    m.receiverLeads = true;
    m.phase = 4;
    for (int i = 0; i < kRuleCount; ++i) m.rules[i] = static_cast<std::uint8_t>(i % 2);
    m.rules[0] = 24;  // deck size
    m.rules[1] = 2;   // trump exchange
    m.rules[2] = 3;   // first move
    m.rules[3] = 3;   // held back
    m.severalCards = true;
    m.transferLock = true;
    // The second trump, -1, encodes as byte 255.
    m.trumps = {2, -1};
    // Only cards 0, 7 and 51 of tableA and card 7 of tableB are placed; card 0 at (8, 5) and card
    // 51 at (0, 0) are what the two-cards-on-one-slot case bends.
    m.tableA[0] = {8, 5};
    m.tableA[51] = {0, 0};
    m.tableA[7] = {6, 1};
    m.tableB[7] = {12, 51};
    // Points and values are 16-bit little-endian: -300 is 0xFED4, so byte 284 is 0xD4 and byte 285
    // is 0xFE; -2 gives 0xFE, 0xFF.
    m.points = {-300, 7};
    m.values = {1, -2, 3, -4};
    return m;
}

TEST(NetFrame, EveryFieldLiesAtItsOffset)
{
    const NetFrame frame = EncodeFrame(SampleAction());
    struct Field {
        int offset;
        int byte;
    };
    // Card c of tableA sits at 76 + 2c (pile) and 77 + 2c (slot), and tableB starts at 180, 104
    // bytes later; an unplaced card such as card 1 shows 255. kStockTopArgument is expected as 100
    // at offset 4.
    const Field fields[] = {
        {0, 19},    {1, 3},         {2, 1},          {3, 4},          {4, 100},      {5, 3},        {6, 1},
        {7, 24},    {8, 2},         {9, 3},          {10, 3},         {11, 0},       {12, 1},       {13, 1},
        {14, 1},    {15, 0},        {16, 1},         {17, 0},         {18, 2},       {19, 255},     {20, 0},
        {21, 1},    {22, 0},        {23, 1},         {24, 0},         {25, 1},       {26, 0},       {27, 0},
        {76, 8},    {77, 5},        {76 + 2 * 7, 6}, {77 + 2 * 7, 1}, {76 + 102, 0}, {77 + 102, 0}, {78, 255},
        {180, 255}, {180 + 14, 12}, {181 + 14, 51},  {284, 0xD4},     {285, 0xFE},   {286, 7},      {287, 0},
        {288, 1},   {289, 0},       {290, 0xFE},     {291, 0xFF},     {292, 3},      {294, 0xFC},   {295, 0xFF},
    };
    for (const Field& f : fields) EXPECT_EQ(frame[f.offset], f.byte) << "offset " << f.offset;
    // Bytes 27 to 75 hold nothing in an action frame and must be zero.
    for (int offset = 27; offset < 76; ++offset) EXPECT_EQ(frame[offset], 0) << "offset " << offset;

    NetMessage back;
    // Decoding as from the server, so the rule bytes are checked rather than ignored.
    ASSERT_EQ(DecodeFrame(frame, true, back), FrameFault::Ok);
    const NetMessage sent = SampleAction();
    EXPECT_EQ(back.game, sent.game);
    EXPECT_EQ(back.variant, sent.variant);
    EXPECT_EQ(back.kind, sent.kind);
    EXPECT_EQ(back.argument, sent.argument);
    EXPECT_EQ(back.rules, sent.rules);
    EXPECT_EQ(back.trumps, sent.trumps);
    EXPECT_EQ(back.tableA, sent.tableA);
    EXPECT_EQ(back.tableB, sent.tableB);
    EXPECT_EQ(back.points, sent.points);
    EXPECT_EQ(back.values, sent.values);
    EXPECT_TRUE(back.receiverLeads && back.severalCards && back.transferLock);
}

TEST(NetFrame, TextTravelsWholeUpTo127BytesAndIsCleaned)
{
    struct Case {
        int kind;
        std::string text;
        std::string arrives;
    };
    const std::string fifty(50, 'a');
    const std::string longest(127, 'b');
    // Each case goes through CleanText, encoding and decoding as from the client. 200 bytes are
    // cut to 127, the tab and the control byte become spaces, and a name is cut to 10 characters,
    // so "Somebody Long" becomes "Somebody L".
    const Case cases[] = {
        {NetChat, fifty, fifty},
        {NetChat, longest, longest},
        {NetChat, std::string(200, 'c'), std::string(127, 'c')},  // cut, not lost as a negative length
        {NetChat, "a\tb\x01", "a b "},
        {NetName, "Somebody Long", "Somebody L"},
    };
    for (const Case& c : cases) {
        NetMessage m;
        m.kind = c.kind;
        m.textLength = CleanText(c.text, m.text);
        NetMessage back;
        ASSERT_EQ(DecodeFrame(EncodeFrame(m), false, back), FrameFault::Ok);
        EXPECT_EQ(std::string(back.Text()), c.arrives) << c.text;
    }
    // A hand-built chat frame whose length byte at offset 20 is negative, with text at 27, must
    // decode as Ok with empty text.
    NetFrame negative{};
    negative[5] = static_cast<std::uint8_t>(NetChat);
    negative[20] = 0x80;  // −128
    negative[27] = 'x';
    NetMessage back;
    ASSERT_EQ(DecodeFrame(negative, true, back), FrameFault::Ok);
    EXPECT_TRUE(back.Text().empty());
}

TEST(NetFrame, RolesAndRangesAreCheckedBeforeAnythingIsRead)
{
    const NetFrame lawful = EncodeFrame(SampleAction());
    struct Case {
        const char* what;
        int offset;
        int byte;
        bool fromServer;
        FrameFault fault;
    };
    // Kind bytes are signed: 0xF0 is -16, below the lowest kind, -8. 0xFE (-2, a deal) and 0xF9
    // (-7, a refusal) may come only from the server, and 0xF8 (-8, an acknowledgement) only from
    // the client.
    const Case cases[] = {
        {"kind below -8", 5, 0xF0, true, FrameFault::Kind},
        {"a client's deal", 5, 0xFE, false, FrameFault::Role},
        {"a client's refusal", 5, 0xF9, false, FrameFault::Role},
        {"a server's acknowledgement", 5, 0xF8, true, FrameFault::Role},
        {"initiative 2", 2, 2, true, FrameFault::Byte},
        {"several-cards flag 5", 13, 5, true, FrameFault::Byte},
        {"trump 7", 18, 7, true, FrameFault::Byte},
        {"argument 77", 4, 77, true, FrameFault::Byte},
        {"deck size 23", 7, 23, true, FrameFault::Rule},
        {"held back 9", 10, 9, true, FrameFault::Rule},
        {"pile 13", 76, 13, true, FrameFault::Table},
        {"slot 60", 77, 60, true, FrameFault::Table},
        {"two cards on one slot", 76 + 2 * 51, 8, true, FrameFault::Table},  // card 51 onto (8, 0)…
    };
    // Each case changes one byte of the encoded sample and expects the named fault; fromServer
    // chooses which role's rules apply.
    for (const Case& c : cases) {
        NetFrame frame = lawful;
        frame[c.offset] = static_cast<std::uint8_t>(c.byte);
        // The only case needing a second byte is found by its description string, so renaming that
        // case would quietly drop the second change.
        if (std::string(c.what) == "two cards on one slot")
            frame[77] = 0;  // … where card 0 now lies too
        NetMessage m;
        EXPECT_EQ(DecodeFrame(frame, c.fromServer, m), c.fault) << c.what;
    }
    NetMessage m;
    NetFrame clientRules = lawful;
    clientRules[7] = 99;  // the server ignores a client's rule bytes
    EXPECT_EQ(DecodeFrame(clientRules, false, m), FrameFault::Ok);
}

TEST(NetFrame, MirrorSwapsTheSeatsAndTheirHeldBackCards)
{
    // Mirroring twice gives back every place, for all frame piles and slots 0 to 51.
    for (int pile = 0; pile < kFramePiles; ++pile) {
        for (int slot = 0; slot < 52; ++slot) {
            const CardPlace place{static_cast<std::uint8_t>(pile), static_cast<std::uint8_t>(slot)};
            EXPECT_EQ(MirrorPlace(MirrorPlace(place)), place);
        }
    }
    // Piles 0 and 1 swap with the slot kept, held-back slots move to the other seat's three (slot
    // + 3 mod 6, so 1 goes to 4 and 5 to 2), and stock and off-piles places stay put.
    EXPECT_EQ(MirrorPlace({0, 4}), (CardPlace{1, 4}));
    EXPECT_EQ(MirrorPlace({1, 0}), (CardPlace{0, 0}));
    EXPECT_EQ(MirrorPlace({DurakStashes, 1}), (CardPlace{DurakStashes, 4}));
    EXPECT_EQ(MirrorPlace({DurakStashes, 5}), (CardPlace{DurakStashes, 2}));
    EXPECT_EQ(MirrorPlace({DurakStock, 1}), (CardPlace{DurakStock, 1}));
    EXPECT_EQ(MirrorPlace({kOffPiles, 0}), (CardPlace{kOffPiles, 0}));
}

TEST(FrameBuffer, TakesEveryWholeFrameHoweverTheBytesArrive)
{
    NetFrame first{};
    NetFrame second{};
    // Two frames with different byte patterns, i mod 256 and 255 minus that, so a misaligned cut
    // would show.
    for (std::size_t i = 0; i < kFrameSize; ++i) {
        first[i] = static_cast<std::uint8_t>(i);
        second[i] = static_cast<std::uint8_t>(255 - i % 256);
    }
    std::vector<std::uint8_t> stream(first.begin(), first.end());
    stream.insert(stream.end(), second.begin(), second.end());

    // Piece sizes: one byte at a time, the whole stream at once, 295-byte pieces after a 1-byte
    // lead, and one byte again.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2 * kFrameSize}, std::size_t{295}, std::size_t{1}}) {
        FrameBuffer buffer;
        std::vector<NetFrame> taken;
        std::size_t at = 0;
        // 295 is tried as 1 + 295 + the rest: the frame completes across two reads.
        const std::size_t lead = piece == 295 ? 1 : piece;
        buffer.Append(stream.data(), lead);
        at = lead;
        NetFrame frame;
        while (buffer.Take(frame)) taken.push_back(frame);
        while (at < stream.size()) {
            const std::size_t n = std::min(piece, stream.size() - at);
            buffer.Append(stream.data() + at, n);
            at += n;
            while (buffer.Take(frame)) taken.push_back(frame);
        }
        ASSERT_EQ(taken.size(), 2u) << piece;
        EXPECT_EQ(taken[0], first);
        EXPECT_EQ(taken[1], second);
        // Nothing may stay buffered once both frames are out.
        EXPECT_EQ(buffer.Waiting(), 0u);
    }
}

}  // namespace
}  // namespace tamlo
