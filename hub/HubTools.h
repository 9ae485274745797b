#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The hub's tools: what each grid button and tool-menu entry is called and what it opens. The
// index is shared by the buttons `cmdGo(i)`, the entries `mnuGoTool(i)` and the grid position.
class HubTools {
public:
    struct Entry {
        QString caption;   // tool-menu caption with its access key
        QString toolTip;   // button tool tip, also shown in the title label
        QString window;    // objectName of a tool window of the hub, or empty
        QString program;   // executable in the program folder, or empty
        QString word;      // the launch word the program expects, or empty (calculator)
        QString icon;      // picture resource
    };
    struct Launch {
        QString program;   // absolute path
        QStringList arguments;
    };

    static constexpr int kToolCount = 20;
    static constexpr int kGameIndex = 20;  // menu only
    static constexpr int kEditorIndex = 0;
    static constexpr int kPainterIndex = 1;
    static constexpr int kArchiveIndex = 14;

    static const QList<Entry>& entries();
    static const Entry& entry(int index);
    // The program to start for an entry that names one: its path in the program folder and the
    // launch word as the one argument (none for the calculator).
    static Launch launchOf(int index, const QString& programFolder);
    // What messages call an entry: its button's name, or for the menu-only game its caption
    // without the access key.
    static QString displayName(int index);
};
