/*
 * Holds the rules behind the network dialog. ControlStatesFor turns the network role, the
 * partner-field switch and the list-button state into enabled and read-only flags. ParsePort and
 * Trimmed check typed text. PartnerBook edits the partner arrays, kept packed from entry 0: a
 * BeginChange before Save overwrites the selected entry, and any other Save inserts at the top.
 * ExtractPublicAddress takes an address from a fetched page and keeps it only if inet_pton reads
 * it as IPv4 or IPv6.
 */
#include "network_form.h"

#include <arpa/inet.h>

#include <algorithm>

namespace tamlo {

namespace {

// Indexed by button state, then by PartnerButton (New, Change, Save, Delete); the editing row, for
// example, enables only Save and Delete.
constexpr std::array<std::array<bool, 4>, 3> kListButtons = {{
    {false, false, false, false},  // the server is chosen
    {true, true, false, true},     // a partner chosen
    {false, false, true, true},    // an entry being edited
}};

constexpr int kMostPort = 65535;
constexpr std::string_view kAddressMarker = "<big id=\"d_clip_button\">";
constexpr std::string_view kAddressError = "Error";
constexpr std::size_t kMostAddressText = 45;  // the longest IPv6 text

bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// At most `chars` characters of a UTF-8 text.
std::string Cut(std::string_view text, int chars)
{
    // Walks code points: each step takes one byte, then every following 10xxxxxx continuation
    // byte, so "Привет" cut to 3 keeps its first 6 bytes; chars of 0 or less give an empty string.
    std::size_t end = 0;
    for (int n = 0; n < chars && end < text.size(); ++n) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(text.substr(0, end));
}

}  // namespace

NetworkControlStates ControlStatesFor(int netRole, bool partnerFields, int buttonsState)
{
    NetworkControlStates s;
    // Only a role of −1 enables server, connect, port and the list buttons; otherwise, or for a
    // state outside 0 … 2, listButtons stays all false.
    const bool idle = netRole == -1;
    const bool editing = buttonsState == ButtonsEditing;
    s.serverAndConnect = idle;
    s.disconnect = !idle;
    s.partnerFields = idle && partnerFields;
    s.portEnabled = idle;
    s.portReadOnly = partnerFields && !editing;
    s.addressReadOnly = !editing;
    s.nameEditable = editing;
    // Example: role −1, partner fields on and state 1 give New, Change and Delete, with the port
    // enabled but read-only.
    if (idle && buttonsState >= ButtonsOff && buttonsState <= ButtonsEditing)
        s.listButtons = kListButtons[static_cast<std::size_t>(buttonsState)];
    return s;
}

std::string Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlankChar(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlankChar(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::optional<int> ParsePort(std::string_view text)
{
    const std::string digits = Trimmed(text);
    // Checking the length first keeps the sum below 100000, so it cannot overflow int; "00080"
    // gives 80, while "0", signs and inner blanks are refused.
    if (digits.empty() || digits.size() > kPortDigits)
        return std::nullopt;
    int port = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > kMostPort)
        return std::nullopt;
    return port;
}

PartnerBook::PartnerBook(const PartnerList& list) : list_(list) {}

int PartnerBook::Rows() const
{
    // Stops at the first entry whose trimmed name is empty, so entries after a gap are not
    // counted.
    int rows = 0;
    while (rows < kPartnerCount && !Name(rows).empty()) ++rows;
    return rows;
}

void PartnerBook::Select(int entry)
{
    editing_ = PartnerEdit::None;
    // Clamping keeps later indexing in range, and choosing a name cancels a pending New or Change.
    selected_ = std::clamp(entry, 0, kPartnerCount - 1);
}

bool PartnerBook::Save(std::string_view name, std::string_view address, std::string_view port)
{
    const std::string cleanName = Cut(Trimmed(name), kPartnerNameChars);
    const std::string cleanAddress = Cut(Trimmed(address), kPartnerAddressChars);
    const std::optional<int> number = ParsePort(port);
    if (cleanName.empty() || cleanAddress.empty() || !number)
        return false;
    int target = selected_;
    // Anything but a pending Change, even with no BeginNew, inserts at the top: with A, B stored,
    // saving X gives X, A, B with X selected. A false return comes before any change.
    if (editing_ != PartnerEdit::Changing) {
        // A new partner goes on top; the oldest, entry 9, is lost.
        for (int p = kPartnerCount - 1; p > 0; --p) {
            list_.names[p] = list_.names[p - 1];
            list_.addresses[p] = list_.addresses[p - 1];
            list_.ports[p] = list_.ports[p - 1];
        }
        target = 0;
    }
    list_.names[target] = cleanName;
    list_.addresses[target] = cleanAddress;
    list_.ports[target] = *number;
    selected_ = target;
    editing_ = PartnerEdit::None;
    return true;
}

void PartnerBook::Delete()
{
    for (int p = selected_; p + 1 < kPartnerCount; ++p) {
        list_.names[p] = list_.names[p + 1];
        list_.addresses[p] = list_.addresses[p + 1];
        list_.ports[p] = list_.ports[p + 1];
    }
    // The single blank trims to an empty name, which is where Rows stops.
    list_.names[kPartnerCount - 1] = " ";
    list_.addresses[kPartnerCount - 1] = " ";
    list_.ports[kPartnerCount - 1] = kDefaultPartnerPort;
    selected_ = 0;
    editing_ = PartnerEdit::None;
}

bool IsIpAddress(std::string_view text)
{
    if (text.empty() || text.size() > kMostAddressText)
        return false;
    // inet_pton needs a NUL-terminated string; the 16-byte buffer holds an IPv6 address.
    const std::string copy(text);
    unsigned char buffer[16];
    return inet_pton(AF_INET, copy.c_str(), buffer) == 1 || inet_pton(AF_INET6, copy.c_str(), buffer) == 1;
}

std::string ExtractPublicAddress(std::string_view page)
{
    const std::size_t marker = page.find(kAddressMarker);
    if (marker == std::string_view::npos)
        return std::string(kAddressError);
    std::string_view rest = page.substr(marker + kAddressMarker.size());
    // Without a later '<' the rest of the page is kept, then trimmed and checked.
    rest = rest.substr(0, rest.find('<'));
    const std::string address = Trimmed(rest);
    return IsIpAddress(address) ? address : std::string(kAddressError);
}

}  // namespace tamlo
