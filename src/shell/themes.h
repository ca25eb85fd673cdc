#pragma once

class QApplication;

namespace tamlo {

constexpr int kThemeCount = 18;
constexpr int kDesktopTheme = 17;  // "Windows": the desktop's own look

// The colour theme's name as the settings dialog lists it.
const char* ThemeName(int theme);
// Applies theme 0 … 17 to the application: 17 keeps the desktop's style and palette, the others
// use the Fusion style with a palette of their own. An unknown number keeps the desktop's look
// and answers false.
bool ApplyTheme(QApplication& app, int theme);
// Our own drawing of menus and windows is shifted by −2 pixels under a theme of ours.
inline int MenuOffset(int theme)
{
    return theme == kDesktopTheme ? 0 : -2;
}

}  // namespace tamlo
