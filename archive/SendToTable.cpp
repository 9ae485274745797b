#include "archive/SendToTable.h"

#include "platform/DesktopEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

QString SendToTable::F_Folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/hakoniwa/SendTo"_s;
}

QList<SendToTable::Item> SendToTable::F_Load(const QString& folder)
{
    QList<Item> items;
    // Hidden and system launchers are listed too, in case-insensitive name order; other files and
    // subfolders are skipped.
    const QFileInfoList files = QDir(folder).entryInfoList({u"*.desktop"_s}, QDir::Files | QDir::Hidden | QDir::System,
                                                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        // The caption falls back to the name before the last ".": "a.b.desktop" gives "a.b". That
        // fallback is also used when the launcher can't be read or its Name is blank.
        QString caption = file.completeBaseName();
        DesktopEntry::Error error;
        if (const auto entry = DesktopEntry::load(file.absoluteFilePath(), &error)) {
            const QString name = entry->value(u"Name"_s).trimmed();
            if (!name.isEmpty())
                caption = name;
        }
        items.append({caption, file.absoluteFilePath()});
    }
    return items;
}

// Looks up what a launcher starts and appends the path as the final argument. An application entry
// supplies its own command. Any other type that loads supplies only its target, with no arguments.
// A launcher that does not load leaves ok false, and the load failure's text goes into the error.
bool SendToTable::F_Command(const QString& launcher, const QString& path, QString* program,
                            QStringList* arguments, QString* error)
{
    DesktopEntry::Error failure;
    const auto entry = DesktopEntry::load(launcher, &failure);
    bool ok = false;
    if (entry && entry->type() == u"Application"_s) {
        ok = entry->command(program, arguments, &failure);
    } else if (entry) {
        *program = entry->target(&failure);
        arguments->clear();
        ok = !program->isEmpty();
    }
    if (!ok) {
        *error = u"「%1」を実行できません。\r\n%2"_s.arg(QFileInfo(launcher).fileName(), failure.text);
        return false;
    }
    arguments->append(path);
    return true;
}
