/*
 * Places, detects and removes the program's launcher files in the same two places as the desktop
 * entry code. Writing is handed to the WriteDesktopEntry overload that takes standard paths, and
 * removal looks for kDesktopLinkMark.
 */
#include "desktop_links.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "desktop_entry.h"

namespace tamlo {

QString DesktopEntryPath(int place)
{
    const QString folder = place == ShortcutMenu
                               ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                     QStringLiteral("/applications")
                               : QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return folder + QStringLiteral("/tamlo.desktop");
}

bool DesktopEntryExists(int place)
{
    return QFileInfo::exists(DesktopEntryPath(place));
}

bool WriteDesktopEntry(int place, const QString& program)
{
    // Converts the chosen path and the program to standard strings and passes both to the overload
    // that takes a target path and a program path.
    return WriteDesktopEntry(DesktopEntryPath(place).toStdString(), std::filesystem::path(program.toStdString()));
}

bool RemoveDesktopEntry(int place)
{
    const QString path = DesktopEntryPath(place);
    QFile file(path);
    if (!file.exists())
        return true;
    // The marker is copied into a QByteArray with its explicit size, so the search covers exactly
    // its characters.
    const QByteArray mark(kDesktopLinkMark.data(), static_cast<qsizetype>(kDesktopLinkMark.size()));
    if (!file.open(QIODevice::ReadOnly) || !file.readAll().contains(mark))
        return false;
    file.close();
    return file.remove();
}

}  // namespace tamlo
