#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The send-to menu's launchers: the ".desktop" files of $XDG_DATA_HOME/hakoniwa/SendTo.
class SendToTable {
public:
    struct Item {
        QString caption;    // the launcher's name, else its file name without ".desktop"
        QString launcher;   // the launcher file
    };

    static QString F_Folder();
    // Every launcher of the folder, hidden ones included, by file name.
    static QList<Item> F_Load(const QString& folder);
    // What sending `path` to the launcher starts: its program and arguments with the path last.
    // False with a Japanese `error` when the launcher cannot be read or names nothing to run.
    static bool F_Command(const QString& launcher, const QString& path, QString* program,
                          QStringList* arguments, QString* error);
};
