#pragma once

#include <array>

#include "layout.h"
#include "settings_catalogue.h"

namespace tamlo {

// The keys the window acts on, whatever the toolkit calls them.
enum class ShortcutKey {
    Escape,
    F8,
    F9,
    F11,
    F12,
    PlusEquals,
    Minus,
    Left,
    Right,
    Up,
    Down,
    Space,
    Shift,
    Control,
    Other
};

// The keys that switch a setting over; each new value is stored at once.
struct SettingToggle {
    ShortcutKey key;
    int setting;
};
constexpr std::array<SettingToggle, 6> kSettingToggles = {{
    {ShortcutKey::F8, CardAnimation},
    {ShortcutKey::F9, InterfaceLanguage},
    {ShortcutKey::F11, StatisticsAsPercent},
    {ShortcutKey::F12, StatisticsPerGame},
    {ShortcutKey::PlusEquals, SortBySuits},
    {ShortcutKey::Minus, CardOrderSide},
}};

// The setting a key switches, or −1.
int ToggledSetting(ShortcutKey key);
// A switched setting's new value: 0 and 1 trade places; the language goes from Russian to English
// and from any other language back to Russian.
int ToggledValue(int setting, int value);

// What Escape does (setting 51).
enum EscapeAction : int { EscapeNothing = 0, EscapeMinimise = 1, EscapeToTray = 2, EscapeHide = 3 };

// The restore hot key of setting 34, index 0 … 77: Alt for 0 … 25, Ctrl for 26 … 51, Shift for
// 52 … 77, with the letter "A" + index mod 26.
enum class HotKeyModifier { Alt, Control, Shift };
struct HotKey {
    HotKeyModifier modifier;
    char letter;
};
HotKey RestoreHotKeyFor(int index);

// The card chosen from the keyboard in a hand of `count` cards (−1: none). Both keys wrap round
// the ends; from no choice both start at the first card.
int SelectLeft(int selection, int count);
int SelectRight(int selection, int count);

// Where the pointer goes to show the chosen card: over its visible strip near its lower edge,
// in client coordinates.
struct ClientPoint {
    int x = 0;
    int y = 0;
};
ClientPoint SelectedCardPoint(const TableLayout& layout, int count, int slot);

}  // namespace tamlo
