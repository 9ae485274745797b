#pragma once

#include <QString>

class IPrompt;
class QObject;

// Folder checks, the folder browser, special folders and creating a folder path. Holds
// nothing between calls but the prompt service it was given.
class clsFolder {
public:
    explicit clsFolder(IPrompt& prompt);

    bool F_ExistFolder(const QString& strPath) const;
    // The folder browser, rooted at `strRoot` when that folder exists; empty on Cancel.
    QString F_GetFolder(QObject* owner, const QString& strTitle, const QString& strRoot) const;
    // A special folder by its kind number (see SpecialFolders::Kind); empty when Linux
    // has no such folder.
    QString F_GetSPFolder(int intKind) const;
    // The system's own program folder.
    QString F_GetSystemDirectory() const;
    // Creates every missing folder of an absolute path; empty on success, else the reason.
    QString F_MakeFolder(const QString& strPath) const;

private:
    IPrompt& m_prompt;
};
