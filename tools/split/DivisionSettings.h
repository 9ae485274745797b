#pragma once

#include <QString>

// The splitter's keys in section "Division" of the settings file: the chosen output folder
// ("Folder"), which output folder is used ("PathFlg": "SAME" the source's, "APPO" the chosen
// one) and whether piece names keep the extension ("Leave": "YES" or "NO").
class DivisionSettings {
public:
    explicit DivisionSettings(QString settingsFile);

    QString F_Folder() const;
    // True unless the stored value, upper-cased, is other than "SAME".
    bool F_SameFolder() const;
    // True only for a stored "YES" (any case); a missing key reads as "SAME", so as false.
    bool F_KeepExtension() const;

    // Each returns an empty text on success, else why the file could not be written.
    QString F_SetFolder(const QString& folder) const;
    QString F_SetSameFolder(bool same) const;
    QString F_SetKeepExtension(bool keep) const;

private:
    QString write(const QString& key, const QString& value) const;

    QString m_file;
};
