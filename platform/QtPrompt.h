#pragma once

#include "platform/IPrompt.h"

#include <memory>

class QMessageBox;
class QWidget;

// The prompt service over Qt's own dialogs. Message boxes carry the program's title unless a
// prompt names its own; file dialogs remember the folder they ended in, which is what the
// program calls its current folder.
class QtPrompt final : public IPrompt {
public:
    QtPrompt(QString programTitle, QString startFolder);

    MsgAnswer message(QObject* owner, const QString& text, MsgIcon icon,
                      MsgButtons buttons = MsgButtons::Ok, const QString& title = {}) override;
    std::optional<QString> input(QObject* owner, const QString& label, const QString& title,
                                 const QString& value = {}) override;
    QStringList fileDialog(QObject* owner, const FileDialogRequest& request) override;
    QString folderDialog(QObject* owner, const QString& title, const QString& root) override;
    std::optional<quint32> colorDialog(QObject* owner, std::optional<quint32> initial,
                                       const QList<quint32>& customColors = {}) override;
    QString currentFolder() const override { return m_currentFolder; }
    QString title() const override { return m_title; }

    // The message box `message` shows, for callers that must look at it before it runs.
    std::unique_ptr<QMessageBox> createMessageBox(QObject* owner, const QString& text, MsgIcon icon,
                                                  MsgButtons buttons, const QString& title) const;
    static MsgAnswer answerOf(int button);

    // Qt's name-filter texts ("説明 (*.txt *.log)") for description/pattern pairs.
    static QStringList nameFilters(const QStringList& pairs);

private:
    static QWidget* ownerWidget(QObject* owner);
    void rememberFolderOf(const QString& path);

    QString m_title;
    QString m_currentFolder;
};
