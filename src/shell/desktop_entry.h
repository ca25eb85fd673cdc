#pragma once

#include <QString>

namespace tamlo {

// The program's shortcuts: a desktop entry in the user's applications folder ("В меню Пуск") and
// one on the desktop ("На рабочем столе").
enum ShortcutPlace : int { ShortcutMenu = 0, ShortcutDesktop = 1 };

QString DesktopEntryPath(int place);
bool DesktopEntryExists(int place);
// The entry's text: it starts `program` and offers the action "Параметры" (`--settings`). An
// install that brings its own template puts it in place here.
QString DesktopEntryText(const QString& program);
// Written to a temporary file and renamed; false when it cannot be written.
bool WriteDesktopEntry(int place, const QString& program);
// Removes the entry only when this program wrote it; true when no entry of ours is left.
bool RemoveDesktopEntry(int place);

}  // namespace tamlo
