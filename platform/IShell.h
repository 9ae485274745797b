#pragma once

#include <QString>
#include <QStringList>

class QObject;
class QUrl;

// The desktop's shell: starting programs, opening documents, properties and file search.
// Programs always get an argument list; nothing is ever run through a command interpreter.
class IShell {
public:
    virtual ~IShell() = default;

    // Starts a program detached; on failure `error` tells why.
    virtual bool startProgram(const QString& program, const QStringList& arguments, QString* error) = 0;
    // Starts a program and waits for it; its exit code, or -1 when it could not start.
    virtual int runAndWait(const QString& program, const QStringList& arguments) = 0;
    // Opens a document, folder or address with the desktop's associated program.
    virtual bool openUrl(const QUrl& url) = 0;
    // The desktop file of the program that opens this file by default; empty when none.
    virtual QString associatedApplication(const QString& path) = 0;
    // Shows the properties of a file or folder.
    virtual void showProperties(QObject* owner, const QString& path) = 0;
    // Opens a file search window rooted at the folder.
    virtual bool showFind(QObject* owner, const QString& folder) = 0;
};
