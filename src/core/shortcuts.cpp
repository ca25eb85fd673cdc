#include "shortcuts.h"

#include <algorithm>

#include "language.h"

namespace tamlo {

namespace {

constexpr int kLettersPerModifier = 26;
constexpr int kHotKeyCount = 3 * kLettersPerModifier;
constexpr int kLastOverlappingStep = 70;  // wider steps show every card whole
constexpr int kWholeCardOffset = 35;
// The pointer's place was measured from the outer corner of a framed window: 4 pixels right of the
// card's offset and 136 below the hand's top, of which the left border and the caption, menu and
// top border take their share.
constexpr int kFrameLeft = kFrameWidth / 2;
constexpr int kFrameTop = kFrameHeight - kFrameWidth / 2;
constexpr int kPointerRight = 4 - kFrameLeft;
constexpr int kPointerDown = 136 - kFrameTop;

}  // namespace

int ToggledSetting(ShortcutKey key)
{
    for (const SettingToggle& toggle : kSettingToggles)
        if (toggle.key == key)
            return toggle.setting;
    return -1;
}

int ToggledValue(int setting, int value)
{
    if (setting == InterfaceLanguage)
        return value == LanguageRussian ? LanguageEnglish : LanguageRussian;
    return value == 0 ? 1 : 0;
}

HotKey RestoreHotKeyFor(int index)
{
    const int k = index >= 0 && index < kHotKeyCount ? index : 0;
    const HotKeyModifier modifiers[] = {HotKeyModifier::Alt, HotKeyModifier::Control, HotKeyModifier::Shift};
    return HotKey{modifiers[k / kLettersPerModifier], static_cast<char>('A' + k % kLettersPerModifier)};
}

int SelectLeft(int selection, int count)
{
    if (count <= 0)
        return -1;
    if (selection < 0 || selection >= count)
        return 0;
    return selection == 0 ? count - 1 : selection - 1;
}

int SelectRight(int selection, int count)
{
    if (count <= 0)
        return -1;
    if (selection < 0 || selection >= count)
        return 0;
    return selection == count - 1 ? 0 : selection + 1;
}

ClientPoint SelectedCardPoint(const TableLayout& layout, int count, int slot)
{
    const int step = layout.RowStep[std::clamp(count, 0, kSlotCount)];
    const int offset = step > kLastOverlappingStep || slot == count - 1 ? kWholeCardOffset : step / 2;
    return ClientPoint{RowX(layout, count, slot) + offset + kPointerRight, layout.BottomRowY + kPointerDown};
}

}  // namespace tamlo
