#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "settings_store.h"

namespace tamlo {

// The "Сетевая игра" dialog as data and rules: the remembered partners and their editing, which
// controls are enabled, the port check and the public address read from a web page. The window
// shows the model and hands it the user's choices.

constexpr int kPartnerNameChars = 10;
constexpr int kPartnerAddressChars = 15;
constexpr int kPortDigits = 5;
constexpr int kMessageFieldsMissing = 15;  // "Укажите имя партнера, IP-адрес и порт."

// The list buttons: New, Change, Save, Delete.
enum PartnerButton : int { ButtonNew = 0, ButtonChange = 1, ButtonSave = 2, ButtonDelete = 3 };
// Their states: all off (the server is chosen), a partner chosen, an entry being edited.
enum PartnerButtonsState : int { ButtonsOff = 0, ButtonsChoosing = 1, ButtonsEditing = 2 };

enum class PartnerEdit { None, Adding, Changing };

// What the dialog's controls allow, for the network role, the partner fields (on when
// "Подключиться" is chosen) and the list buttons' state.
struct NetworkControlStates {
    bool serverAndConnect = false;  // enabled and visible
    bool disconnect = false;        // enabled, visible and checked
    bool partnerFields = false;     // the name box, the address and their labels
    bool portEnabled = false;
    bool portReadOnly = false;
    bool addressReadOnly = true;
    bool nameEditable = false;      // the name box takes free text
    std::array<bool, 4> listButtons{};  // by PartnerButton
};

NetworkControlStates ControlStatesFor(int netRole, bool partnerFields, int buttonsState);

// The port as the user typed it: 1 … 65535, digits only (blanks around are ignored).
std::optional<int> ParsePort(std::string_view text);

// Blanks around a text taken away.
std::string Trimmed(std::string_view text);

// The partner list of the current player and its editing. Entries stay packed from entry 0 (the
// newest); a blank entry has a blank name and address and port 21000.
class PartnerBook {
public:
    explicit PartnerBook(const PartnerList& list = {});

    const PartnerList& List() const { return list_; }
    int Selected() const { return selected_; }
    PartnerEdit Editing() const { return editing_; }
    // The entries before the first blank name: the rows of the name box's drop-down.
    int Rows() const;
    bool Empty() const { return Rows() == 0; }
    std::string Name(int entry) const { return Trimmed(list_.names[entry]); }
    std::string Address(int entry) const { return Trimmed(list_.addresses[entry]); }
    int Port(int entry) const { return list_.ports[entry]; }

    // A name chosen in the box.
    void Select(int entry);
    // New: an entry to be added at the top; Change: the chosen entry changed in place.
    void BeginNew() { editing_ = PartnerEdit::Adding; }
    void BeginChange() { editing_ = PartnerEdit::Changing; }
    // Save: false (message 15) when the name, the address or the port is empty or the port no
    // port; nothing changes then. Texts longer than the fields are cut.
    bool Save(std::string_view name, std::string_view address, std::string_view port);
    // Delete: the later entries move up, entry 9 becomes blank, entry 0 is chosen.
    void Delete();
    // The port of entry 0 doubles as the port last used.
    void SetLastPort(int port) { list_.ports[0] = port; }

private:
    PartnerList list_;
    int selected_ = 0;
    PartnerEdit editing_ = PartnerEdit::None;
};

// The public address a lookup page reports: the text after the marker up to the next "<".
// Anything that is not an IP address (no marker, another text) gives "Error".
std::string ExtractPublicAddress(std::string_view page);
// Whether a text is an IPv4 or IPv6 address.
bool IsIpAddress(std::string_view text);

}  // namespace tamlo
