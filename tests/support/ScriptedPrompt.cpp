/*
 * A prompt for tests. Every message, input, file, folder and colour dialog is logged as a record,
 * and its reply is taken from a queue of scripted answers, first in first out. An answer is used
 * only when it is of the kind the dialog asks for; otherwise a default reply is given and the
 * answer stays queued. Clearing or destroying the prompt with answers still queued fails the test
 * that queued them, so a script that never matched is reported.
 */
#include "tests/support/ScriptedPrompt.h"

#include "platform/AppPaths.h"

#include <QFileInfo>
#include <QTest>

#include <cstdio>
#include <cstdlib>

ScriptedPrompt::ScriptedPrompt(QString programTitle, QString startFolder)
    : m_title(std::move(programTitle)), m_currentFolder(std::move(startFolder))
{
}

ScriptedPrompt::~ScriptedPrompt()
{
    failOnUnusedAnswers("destroyed");
}

void ScriptedPrompt::clear()
{
    failOnUnusedAnswers("cleared");
    m_records.clear();
    m_answers.clear();
}

void ScriptedPrompt::failOnUnusedAnswers(const char* when)
{
    if (m_answers.isEmpty())
        return;
    // Fixtures clear the prompt in init(), so the failure lands on the next row: name the row
    // that left the answers behind.
    const QByteArray text = "ScriptedPrompt " + QByteArray(when) + " with " + QByteArray::number(m_answers.size())
        + " scripted answer(s) never asked for, queued in " + m_queuedIn;
    // Emptied before reporting, so that the same leftovers are not reported a second time on
    // destruction.
    m_answers.clear();
    if (QTest::currentTestFunction()) {
        // The current test is marked failed, and the run continues.
        QTest::qFail(text.constData(), __FILE__, __LINE__);
        return;
    }
    // Outside a test function there is no test to mark: end the run as failed.
    std::fprintf(stderr, "FAIL: %s\n", text.constData());
    // _Exit ends the process at once, without running exit handlers or destructors.
    std::_Exit(1);
}

void ScriptedPrompt::queue(Answer answer)
{
    // Only the first answer of a batch records where it was queued, so the report names the test
    // and data row that started the batch.
    if (m_answers.isEmpty()) {
        const char* function = QTest::currentTestFunction();
        const char* tag = QTest::currentDataTag();
        m_queuedIn = QByteArray(function ? function : "(no test)") + '(' + QByteArray(tag ? tag : "") + ')';
    }
    m_answers.append(std::move(answer));
}

// The next queued answer, when it is of the kind asked for; a mismatched answer stays queued so
// the test sees it left over instead of a silently wrong reply.
template <typename T>
std::optional<T> ScriptedPrompt::take()
{
    if (m_answers.isEmpty() || !std::holds_alternative<T>(m_answers.first()))
        return std::nullopt;
    T answer = std::get<T>(m_answers.first());
    m_answers.removeFirst();
    return answer;
}

// The default reply when no matching answer is queued: Ok for an Ok-only box, No for yes/no, Abort
// for abort/retry/ignore, and Cancel otherwise.
static MsgAnswer cancelAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    default: return MsgAnswer::Cancel;
    }
}

MsgAnswer ScriptedPrompt::message(QObject*, const QString& text, MsgIcon icon, MsgButtons buttons,
                                  const QString& title)
{
    Record r;
    r.kind = Kind::Message;
    r.text = text;
    r.title = title.isEmpty() ? m_title : title;
    r.icon = icon;
    r.buttons = buttons;
    m_records.append(r);
    return take<MsgAnswer>().value_or(cancelAnswer(buttons));
}

std::optional<QString> ScriptedPrompt::input(QObject*, const QString& label, const QString& title,
                                             const QString& value)
{
    Record r;
    r.kind = Kind::Input;
    r.text = label;
    r.title = title.isEmpty() ? m_title : title;
    r.value = value;
    m_records.append(r);
    const auto a = take<InputAnswer>();
    // A missing or cancelled answer gives no value.
    if (!a || a->cancelled)
        return std::nullopt;
    return a->value;
}

QStringList ScriptedPrompt::fileDialog(QObject*, const FileDialogRequest& request)
{
    Record r;
    r.kind = Kind::FileDialog;
    r.text = request.title;
    r.title = request.title;
    r.file = request;
    m_records.append(r);
    QStringList paths = take<QStringList>().value_or(QStringList{});
    // A chosen file moves the remembered folder to that file's folder, with a trailing slash.
    if (!paths.isEmpty())
        m_currentFolder = AppPaths::withSlash(QFileInfo(paths.first()).absolutePath());
    return paths;
}

QString ScriptedPrompt::folderDialog(QObject*, const QString& title, const QString& root)
{
    Record r;
    r.kind = Kind::FolderDialog;
    r.text = title;
    r.title = title;
    r.value = root;
    m_records.append(r);
    if (auto a = take<FolderAnswer>())
        return a->path;
    return {};
}

std::optional<quint32> ScriptedPrompt::colorDialog(QObject*, std::optional<quint32> initial,
                                                   const QList<quint32>&)
{
    Record r;
    r.kind = Kind::ColorDialog;
    // The initial colour is logged as hex digits, or as empty when none is given.
    r.value = initial ? QString::number(*initial, 16) : QString();
    m_records.append(r);
    if (auto a = take<ColorAnswer>())
        return a->rgb;
    return std::nullopt;
}
