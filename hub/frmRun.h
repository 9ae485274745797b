#pragma once

#include <QDialog>
#include <optional>

struct SharedServices;
class LauncherSlots;
class ElidedLabel;
class QLineEdit;
class QPushButton;

// The slot dialog: what a launcher slot holds and the name it shows.
class frmRun : public QDialog {
    Q_OBJECT
public:
    // `dropped` is the path a drop brought, when the dialog opens for a drop.
    frmRun(SharedServices& services, LauncherSlots& slots, int index, std::optional<QString> dropped,
           QWidget* parent = nullptr);

    QString path() const;
    QString name() const;

    void S_BrowseFile();
    void S_BrowseFolder();
    void S_Confirm();
    void S_Delete();

private:
    void warn(const QString& text);

    SharedServices& m_services;
    LauncherSlots& m_slots;
    int m_index;
    ElidedLabel* m_lblPath;
    QLineEdit* m_txtInputName;
    QPushButton* m_cmdFile;
};
