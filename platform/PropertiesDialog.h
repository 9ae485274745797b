#pragma once

#include <QDialog>

class QFileInfo;
class QFormLayout;
class QMimeType;

// The properties of a file or folder, for desktops whose file manager offers no properties page.
class PropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PropertiesDialog(const QString& path, QWidget* parent = nullptr);

    static QString kindText(const QFileInfo& info);
    // The database's Japanese description of the type, else its MIME name.
    static QString japaneseDescription(const QMimeType& type);
    static QString sizeText(qint64 bytes);
    static QString modeText(const QFileInfo& info);

private:
    void addRow(QFormLayout* form, const QString& label, const QString& value, const QString& name);
};
