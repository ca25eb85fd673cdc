#pragma once

#include <QString>

namespace tamlo {

// The program's links: a desktop entry in the user's applications folder ("В меню Пуск") and
// one on the desktop ("На рабочем столе"), both written from the installed entry's template.
enum ShortcutPlace : int { ShortcutMenu = 0, ShortcutDesktop = 1 };

QString DesktopEntryPath(int place);
bool DesktopEntryExists(int place);
// Written to a temporary file and renamed; false when it cannot be written.
bool WriteDesktopEntry(int place, const QString& program);
// Removes the entry only when this program wrote it; true when no entry of ours is left.
bool RemoveDesktopEntry(int place);

}  // namespace tamlo
