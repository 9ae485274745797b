#pragma once

#include <QIcon>
#include <QList>
#include <QString>

// The user's own copy of the desktop's fallback icon theme ($XDG_DATA_HOME/icons/hicolor), where a
// program installs its icon by name so that launchers can name it in their Icon= line.
class UserIconTheme {
public:
    static const QList<int>& F_Sizes();
    // Writes the icon at every size of F_Sizes() as "<size>x<size>/apps/<name>.png". Empty on
    // success, else the file that could not be written and why.
    static QString F_Install(const QString& name, const QIcon& icon);
    // The theme's folder of one size's application icons.
    static QString F_AppsFolder(int size);
};
