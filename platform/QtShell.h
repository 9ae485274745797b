#pragma once

#include "platform/IShell.h"

// The shell over the desktop: QProcess for programs (argument lists only), the desktop's
// URL handler for documents, folders and addresses, the file manager's properties over D-Bus.
class QtShell final : public IShell {
public:
    bool startProgram(const QString& program, const QStringList& arguments, QString* error) override;
    int runAndWait(const QString& program, const QStringList& arguments) override;
    bool openUrl(const QUrl& url) override;
    QString associatedApplication(const QString& path) override;
    void showProperties(QObject* owner, const QString& path) override;
    bool showFind(QObject* owner, const QString& folder) override;

private:
    static bool fileManagerProperties(const QString& path);
};
