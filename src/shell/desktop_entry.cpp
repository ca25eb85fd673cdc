/*
 * Writes, detects and removes a launcher file for the program in one of two places: the user's
 * applications folder or the desktop. DesktopEntryPath picks the folder. DesktopEntryText builds
 * the file's text, including a marker line. WriteDesktopEntry saves that text in one step and
 * marks it executable. RemoveDesktopEntry deletes only a file that carries the marker.
 */
#include "desktop_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace tamlo {

namespace {

// The line that tells our own entries from one the user or a package put there.
constexpr char kOwnMark[] = "X-Tamlo-Shortcut=true";

// Wraps the program path in double quotes for the Exec key. Each backslash is doubled first, then
// each quote is escaped; that order keeps the backslashes added for quotes from being doubled
// again. For example, a\b"c becomes "a\\b\"c".
QString Quoted(const QString& program)
{
    QString escaped = program;
    escaped.replace(QStringLiteral("\\"), QStringLiteral("\\\\")).replace(QStringLiteral("\""), QStringLiteral("\\\""));
    return QStringLiteral("\"") + escaped + QStringLiteral("\"");
}

}  // namespace

QString DesktopEntryPath(int place)
{
    // Any place other than ShortcutMenu resolves to the desktop folder, not only ShortcutDesktop;
    // both places use the same file name.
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

QString DesktopEntryText(const QString& program)
{
    // %1 appears in both Exec lines, so one arg call fills the main command and the Settings
    // action with the same quoted program. %2 receives the marker line that RemoveDesktopEntry
    // looks for.
    const QString exec = Quoted(program);
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tamlo\n"
                          "Comment=Card games\n"
                          "Comment[ru]=Карточные игры\n"
                          "Exec=%1\n"
                          "Icon=tamlo\n"
                          "Terminal=false\n"
                          "Categories=Game;CardGame;\n"
                          "Actions=Settings;\n"
                          "%2\n"
                          "\n"
                          "[Desktop Action Settings]\n"
                          "Name=Settings\n"
                          "Name[ru]=Параметры\n"
                          "Name[de]=Einstellungen\n"
                          "Exec=%1 --settings\n")
        .arg(exec, QString::fromLatin1(kOwnMark));
}

bool WriteDesktopEntry(int place, const QString& program)
{
    const QString path = DesktopEntryPath(place);
    // mkpath also succeeds when the folder already exists, and creates the applications folder
    // when it does not.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier entry in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(DesktopEntryText(program).toUtf8());
    if (!file.commit())
        return false;
    // A launcher on the desktop runs only when it is executable.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return true;
}

bool RemoveDesktopEntry(int place)
{
    const QString path = DesktopEntryPath(place);
    QFile file(path);
    if (!file.exists())
        return true;
    // A file without the marker was not written by this program and is kept. False then tells the
    // caller, as for an unreadable file, that an entry remains.
    if (!file.open(QIODevice::ReadOnly) || !file.readAll().contains(kOwnMark))
        return false;
    file.close();
    return file.remove();
}

}  // namespace tamlo
