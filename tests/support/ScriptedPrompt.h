#pragma once

#include "platform/IPrompt.h"

#include <QList>
#include <optional>
#include <variant>

// A prompt service for tests: it records every prompt and gives the answers queued beforehand.
// A prompt with no queued answer is recorded and cancelled (Cancel, No, or Ok for an Ok box).
// An answer queued but never asked for fails the running test when the prompt is cleared or
// destroyed: a test that scripts a reply expects the prompt to come.
class ScriptedPrompt final : public IPrompt {
public:
    enum class Kind { Message, Input, FileDialog, FolderDialog, ColorDialog };

    struct Record {
        Kind kind = Kind::Message;
        QString text;     // message text, input label, folder-dialog title
        QString title;    // the title the box carried (the program's when none was given)
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::Ok;
        QString value;    // input default, folder-dialog root
        FileDialogRequest file;
    };

    explicit ScriptedPrompt(QString programTitle = QStringLiteral("はこにわ～"),
                            QString startFolder = {});
    ~ScriptedPrompt() override;
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

    void answerMessage(MsgAnswer answer) { queue(answer); }
    void answerInput(std::optional<QString> answer)
    {
        queue(InputAnswer{!answer.has_value(), answer.value_or(QString())});
    }
    void answerFiles(QStringList paths) { queue(std::move(paths)); }
    void answerFolder(QString path) { queue(FolderAnswer{std::move(path)}); }
    void answerColor(std::optional<quint32> rgb) { queue(ColorAnswer{rgb}); }

    const QList<Record>& records() const { return m_records; }
    Record last() const { return m_records.isEmpty() ? Record{} : m_records.last(); }
    qsizetype pendingAnswers() const { return m_answers.size(); }
    void clear();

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

private:
    struct InputAnswer { bool cancelled; QString value; };
    struct FolderAnswer { QString path; };
    struct ColorAnswer { std::optional<quint32> rgb; };
    using Answer = std::variant<MsgAnswer, InputAnswer, QStringList, FolderAnswer, ColorAnswer>;

    template <typename T> std::optional<T> take();
    void failOnUnusedAnswers(const char* when);
    void queue(Answer answer);

    QString m_title;
    QString m_currentFolder;
    QList<Record> m_records;
    QList<Answer> m_answers;
    QByteArray m_queuedIn; // the test row that queued the oldest pending answer
};
