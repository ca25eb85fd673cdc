/*
 * Turns a theme number into the application's look: an index into kThemes picks four colours, and
 * PaletteOf spreads them over the palette roles set together with the Fusion style. The desktop's
 * own style name is stored on the first ApplyTheme call, so a later return to the desktop theme
 * can recreate that style. The first call must therefore happen while the desktop style is still
 * active.
 */
#include "themes.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <array>

namespace tamlo {

namespace {

// Each colour is a packed 0xRRGGBB value.
struct ThemeColours {
    const char* name;
    unsigned window;     // window and button face
    unsigned base;       // edit fields, lists
    unsigned text;       // text on window and base
    unsigned highlight;  // selection
};

// Each named theme becomes a palette of ours over the Fusion style: the name's colour for the
// window face, and a matching selection colour.
constexpr std::array<ThemeColours, kThemeCount> kThemes = {{
    {"Amethyst Kamri", 0xD9CDE6, 0xF4EEF9, 0x2A1E36, 0x8E5CB8},
    {"Aqua Light Slate", 0xD5E6EC, 0xF3F9FB, 0x1D3440, 0x3A9BC1},
    {"Charcoal Dark Slate", 0x3A3F44, 0x2B2F33, 0xE6E6E6, 0x5C8DBC},
    {"Cyan Dusk", 0x2F4A55, 0x243A42, 0xE2F1F5, 0x2BB3C9},
    {"Cyan Night", 0x1E2B33, 0x162027, 0xD8ECF2, 0x1FA3B8},
    {"Emerald Light Slate", 0xD3E6DA, 0xF1F8F3, 0x1C3325, 0x2E9E5B},
    {"Iceberg Classico", 0xDCE7F2, 0xF6F9FC, 0x1F2B38, 0x4A86C5},
    {"Lavender Classico", 0xE1DDF0, 0xF7F5FC, 0x29243D, 0x7D6BC2},
    {"Light", 0xF0F0F0, 0xFFFFFF, 0x202020, 0x3D7FD9},
    {"Luna", 0xDCE6F7, 0xFFFFFF, 0x14233F, 0x316AC5},
    {"Metropolis UI Blue", 0xE8EEF4, 0xFFFFFF, 0x1B2838, 0x1BA1E2},
    {"Obsidian", 0x25272A, 0x1C1D1F, 0xDCDCDC, 0x6A7E99},
    {"Sapphire Kamri", 0x2B3A5C, 0x1F2A44, 0xE3E9F6, 0x4C7BD9},
    {"Silver", 0xD9DCE0, 0xF5F6F7, 0x222428, 0x7A8593},
    {"Slate Classico", 0xC9D0D6, 0xEEF1F3, 0x22292F, 0x56707F},
    {"Smokey Quartz Kamri", 0x4A4541, 0x39352F, 0xEDE6DF, 0xA5876B},
    {"Turquoise Gray", 0xD6E0DF, 0xF3F7F7, 0x223331, 0x2FA59B},
    {"Windows", 0, 0, 0, 0},
}};

QColor Rgb(unsigned value)
{
    // Unpacks 0xRRGGBB: 0x102030 gives red 16, green 32 and blue 48.
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

QPalette PaletteOf(const ThemeColours& theme)
{
    const QColor window = Rgb(theme.window);
    const QColor text = Rgb(theme.text);
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, Rgb(theme.base));
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, Rgb(theme.base));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, Rgb(theme.highlight));
    palette.setColor(QPalette::HighlightedText, QColor(Qt::white));
    palette.setColor(QPalette::Link, Rgb(theme.highlight));
    // Disabled text is the face lightened when the face is dark (lightness below 128) and darkened
    // when it is light, so it always stands apart from the face.
    const QColor disabled = window.lightness() < 128 ? window.lighter(170) : window.darker(160);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    return palette;
}

QString& DesktopStyleName()
{
    // A function-local static, empty until the first ApplyTheme call fills it.
    static QString name;
    return name;
}

}  // namespace

const char* ThemeName(int theme)
{
    // An out-of-range number gives an empty name rather than null.
    return theme >= 0 && theme < kThemeCount ? kThemes[theme].name : "";
}

bool ApplyTheme(QApplication& app, int theme)
{
    if (DesktopStyleName().isEmpty())
        DesktopStyleName() = app.style()->name();
    // The kThemes entry at kDesktopTheme never reaches PaletteOf, because its index takes this
    // branch.
    if (theme < 0 || theme >= kThemeCount || theme == kDesktopTheme) {
        // The style is recreated only when it differs, and the palette goes back to that style's
        // standard one, undoing any palette of a theme.
        if (app.style()->name() != DesktopStyleName())
            QApplication::setStyle(QStyleFactory::create(DesktopStyleName()));
        QApplication::setPalette(app.style()->standardPalette());
        return theme == kDesktopTheme;
    }
    // Every theme of ours sets Fusion before its palette, whatever style was active.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(PaletteOf(kThemes[theme]));
    return true;
}

}  // namespace tamlo
