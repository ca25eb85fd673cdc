/*
 * Tests the network form's logic. PartnerBook keeps up to ten partner rows (name, address and
 * port) packed at the front of a PartnerList. BeginNew or BeginChange decides whether the next
 * Save inserts a row at the top or edits the selected row. SettingsStore saves the list into the
 * current player's record and loads it back. ControlStatesFor maps a role, a partner choice and a
 * button mode to the controls' enabled and read-only states. ParsePort and ExtractPublicAddress
 * check typed port text and a downloaded page.
 */
#include "network_form.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace tamlo {
namespace {

PartnerList BlankList()
{
    PartnerList list;
    // The fill matches a fresh record: fixed-width fields padded with blanks, 10 for names and 15
    // for addresses, which the book reads as empty rows.
    list.names.fill(std::string(10, ' '));  // as a fresh record holds them
    list.addresses.fill(std::string(15, ' '));
    list.ports.fill(kDefaultPartnerPort);
    return list;
}

PartnerBook BookOf(int partners)
{
    PartnerBook book(BlankList());
    // Partners are added in reverse because each new one goes to the top. This way P0 ends in row
    // 0 and the last one added is pushed to the bottom. Ports 1000 + p let the rows be told apart.
    for (int p = partners - 1; p >= 0; --p) {
        book.BeginNew();
        EXPECT_TRUE(book.Save("P" + std::to_string(p), "10.0.0." + std::to_string(p), std::to_string(1000 + p)));
    }
    return book;
}

TEST(PartnerBook, NewPartnersStayPackedAndTheEleventhDropsTheOldest)
{
    PartnerBook book = BookOf(10);
    EXPECT_EQ(book.Rows(), 10);
    EXPECT_EQ(book.Name(0), "P0");
    EXPECT_EQ(book.Name(9), "P9");
    book.BeginNew();
    // Save trims blanks around all three fields before storing them.
    ASSERT_TRUE(book.Save("  Новенький  ", "192.168.0.7", " 21001 "));
    EXPECT_EQ(book.Rows(), 10);
    EXPECT_EQ(book.Selected(), 0);
    EXPECT_EQ(book.Name(0), "Новенький");
    EXPECT_EQ(book.Port(0), 21001);
    EXPECT_EQ(book.Name(1), "P0");
    // A new entry pushes every row down one place. With all ten rows in use, the bottom row falls
    // off.
    EXPECT_EQ(book.Name(9), "P8") << "the oldest partner, P9, is lost";

    // Change edits the chosen entry in place; over-long texts are cut to their fields.
    book.Select(3);
    book.BeginChange();
    // Texts are cut by characters, not bytes. The name keeps its first ten Cyrillic letters, and
    // the address keeps its first 15 characters.
    ASSERT_TRUE(book.Save("Длинноеимяпартнера", "1234567890123456789", "7"));
    EXPECT_EQ(book.Name(3), "Длинноеимя");
    EXPECT_EQ(book.Address(3), "123456789012345");
    EXPECT_EQ(book.Name(4), "P3");
}

TEST(PartnerBook, DeleteMovesTheLaterEntriesUpAndBlanksTheLast)
{
    PartnerBook book = BookOf(3);
    book.Select(0);
    // Delete moves the later rows up one place and resets the selection to row 0.
    book.Delete();
    EXPECT_EQ(book.Rows(), 2);
    EXPECT_EQ(book.Selected(), 0);
    EXPECT_EQ(book.Name(0), "P1");
    EXPECT_EQ(book.Port(0), 1001);
    EXPECT_EQ(book.Name(1), "P2");

    PartnerBook full = BookOf(10);
    full.Select(4);
    full.Delete();
    EXPECT_EQ(full.Name(4), "P5");
    EXPECT_EQ(full.Name(8), "P9");
    // The freed last row reads as empty with the default port.
    EXPECT_EQ(full.Name(9), "");
    EXPECT_EQ(full.Address(9), "");
    EXPECT_EQ(full.Port(9), kDefaultPartnerPort);
    EXPECT_EQ(full.Selected(), 0);
}

TEST(PartnerBook, AnEmptyFieldOrABadPortChangesNothing)
{
    const struct {
        const char* name;
        const char* address;
        const char* port;
    } cases[] = {{"", "10.0.0.1", "21000"},  {"   ", "10.0.0.1", "21000"}, {"Ann", " ", "21000"},
                 {"Ann", "10.0.0.1", ""},    {"Ann", "10.0.0.1", "0"},     {"Ann", "10.0.0.1", "65536"},
                 {"Ann", "10.0.0.1", "21a"}, {"Ann", "10.0.0.1", "-1"}};
    // Each case starts from a fresh two-partner book. A refused Save must add no row and disturb
    // no existing row. The cases cover a name or address that is blank after trimming, and ports
    // that are empty, 0, above 65535, non-numeric or signed.
    for (const auto& c : cases) {
        PartnerBook book = BookOf(2);
        book.BeginNew();
        EXPECT_FALSE(book.Save(c.name, c.address, c.port)) << c.name << "|" << c.address << "|" << c.port;
        EXPECT_EQ(book.Rows(), 2);
        EXPECT_EQ(book.Name(0), "P0");
    }
}

TEST(PartnerBook, RoundTripThroughThePlayersRecord)
{
    testing::TempFolder folder;
    SettingsStore store(folder.path());
    ASSERT_EQ(store.EnsureFile(), StoreStatus::Ok);
    // Slot 2 puts the partner list in a record after the first two, so the offsets below also test
    // the record arithmetic.
    store.SetCurrentPlayer(2);
    PartnerList fresh;
    ASSERT_EQ(store.LoadPartners(fresh), StoreStatus::Ok);
    PartnerBook book(fresh);
    // A freshly created record's partner list reads as empty, with default ports.
    EXPECT_TRUE(book.Empty());
    EXPECT_EQ(book.Port(0), kDefaultPartnerPort);

    book.BeginNew();
    ASSERT_TRUE(book.Save("Петя", "192.168.1.20", "21005"));
    book.BeginNew();
    // The second partner added takes row 0, and the first moves to row 1.
    ASSERT_TRUE(book.Save("Ann", "10.1.1.1", "4000"));
    ASSERT_EQ(store.SavePartners(book.List()), StoreStatus::Ok);

    std::ifstream in(store.FilePath(), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Slots count from 0, so slot 2's record begins after the header and two whole records.
    const std::size_t record = static_cast<std::size_t>(kHeaderSize + kRecordSize * 2);
    EXPECT_EQ(std::string(&bytes[record + 1080], 3), "Ann");
    // Name fields are 10 bytes each, so row 1's name begins 10 bytes after row 0's. It is stored
    // in a single-byte encoding, one byte per letter.
    EXPECT_EQ(std::string(&bytes[record + 1090], 4), "\xCF\xE5\xF2\xFF");
    EXPECT_EQ(std::string(&bytes[record + 1195], 12), "192.168.1.20");
    EXPECT_EQ(std::string(&bytes[record + 1332], 4), std::string("\xA0\x0F\0\0", 4));

    PartnerList back;
    ASSERT_EQ(store.LoadPartners(back), StoreStatus::Ok);
    PartnerBook again(back);
    EXPECT_EQ(again.Rows(), 2);
    EXPECT_EQ(again.Name(1), "Петя");
    EXPECT_EQ(again.Address(1), "192.168.1.20");
    EXPECT_EQ(again.Port(1), 21005);
    // The rows not in use come back with the default port.
    EXPECT_EQ(again.Port(9), kDefaultPartnerPort);
}

TEST(NetworkControls, FollowTheRoleTheChoiceAndTheListState)
{
    using B = std::array<bool, 4>;
    const struct {
        int role;
        bool partner;
        int buttons;
        bool serverConnect, disconnect, fields, portEnabled, portReadOnly, nameEditable;
        B list;
    } cases[] = {
        {-1, false, ButtonsOff, true, false, false, true, false, false, {false, false, false, false}},
        {-1, true, ButtonsChoosing, true, false, true, true, true, false, {true, true, false, true}},
        {-1, true, ButtonsEditing, true, false, true, true, false, true, {false, false, true, true}},
        {1, false, ButtonsOff, false, true, false, false, false, false, {false, false, false, false}},
        {0, true, ButtonsChoosing, false, true, false, false, true, false, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        const NetworkControlStates s = ControlStatesFor(c.role, c.partner, c.buttons);
        SCOPED_TRACE(::testing::Message() << c.role << " " << c.partner << " " << c.buttons);
        EXPECT_EQ(s.serverAndConnect, c.serverConnect);
        EXPECT_EQ(s.disconnect, c.disconnect);
        EXPECT_EQ(s.partnerFields, c.fields);
        EXPECT_EQ(s.portEnabled, c.portEnabled);
        EXPECT_EQ(s.portReadOnly, c.portReadOnly);
        EXPECT_EQ(s.nameEditable, c.nameEditable);
        EXPECT_EQ(s.listButtons, c.list);
    }
}

TEST(NetworkControls, PortCheck)
{
    const struct {
        const char* text;
        int port;  // 0: refused
    } cases[] = {{"21000", 21000}, {" 1 ", 1},   {"65535", 65535}, {"0", 0},   {"65536", 0}, {"99999", 0},
                 {"", 0},          {"  ", 0},    {"2l000", 0},     {"-5", 0},  {"+5", 0},    {"000080", 0},
                 {"00080", 80},    {"1e3", 0},   {"٣", 0}};
    for (const auto& c : cases) {
        const std::optional<int> port = ParsePort(c.text);
        EXPECT_EQ(port.value_or(0), c.port) << '"' << c.text << '"';
    }
}

TEST(PublicAddress, OnlyAnIpAddressAfterTheMarkerIsShown)
{
    const std::string marker = "<big id=\"d_clip_button\">";
    const struct {
        std::string page;
        const char* shown;
    } cases[] = {
        {"<html><p>" + marker + "203.0.113.9</big></p>", "203.0.113.9"},
        {marker + " 2001:db8::1 </big>", "2001:db8::1"},
        {"<html>203.0.113.9</html>", "Error"},                                  // no marker
        {marker + "<script>alert(1)</script>", "Error"},                      // nothing before "<"
        {marker + "Buy now! Call 555-0100</big>", "Error"},                  // text, not an address
        {marker + "999.1.1.1</big>", "Error"},
        {marker + "203.0.113.9", "203.0.113.9"},                               // cut off at the end
        {std::string(70000, 'x') + marker + "203.0.113.9<", "203.0.113.9"},
        {marker + std::string(70000, '1') + "<", "Error"},
        {"", "Error"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractPublicAddress(c.page), c.shown) << c.page.substr(0, 80);
}

}  // namespace
}  // namespace tamlo
