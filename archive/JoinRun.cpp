/*
 * Runs one join for a window. run picks the output folder, asks SplitSet for a plan and shows its
 * refusal or gap question, and asks before replacing an existing output. It then steps the
 * FileJoiner in a loop on the calling thread. Progress goes to an optional clsPrgBar and to the
 * progress signal. The window's events are processed about every kTurnMilliseconds, so requestStop
 * can arrive during the loop, and each outcome ends with a message.
 */
#include "archive/JoinRun.h"

#include "archive/SplitSet.h"
#include "common/clsPrgBar.h"
#include "platform/IPrompt.h"

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QFileInfo>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 kTurnMilliseconds = 40;
}  // namespace

JoinRun::JoinRun(IPrompt& prompt, QWidget* window) : QObject(window), m_prompt(prompt), m_window(window)
{
}

JoinRun::~JoinRun() = default;

void JoinRun::requestStop()
{
    m_joiner.requestStop();
}

bool JoinRun::run(const QString& piece, bool chosenFolder, const QString& folderText, QWidget* pane)
{
    // A second call while a join runs, which processEvents below makes possible, is refused.
    if (isRunning())
        return false;
    QString folder;
    if (chosenFolder) {
        folder = folderText.trimmed();
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            m_prompt.message(m_window, u"指定フォルダが見つかりません。"_s, MsgIcon::Exclamation);
            return false;
        }
    } else {
        folder = QFileInfo(piece).absolutePath();
    }
    const SplitSet::Plan plan = SplitSet::F_Plan(piece, folder);
    if (!plan.refusal.isEmpty()) {
        m_prompt.message(m_window, plan.refusal, MsgIcon::Exclamation);
        return false;
    }
    if (!plan.gapNotice.isEmpty()
        && m_prompt.message(m_window, plan.gapNotice + u"\r\nこのまま結合しますか？"_s, MsgIcon::Question,
                            MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    const QFileInfo output(plan.output);
    // isSymLink also counts a link whose target is missing, which exists() alone would not report.
    const bool exists = output.exists() || output.isSymLink();
    // The old file is only replaced once the new one is whole, so "Yes" loses nothing yet.
    if (exists && !output.isDir()
        && m_prompt.message(m_window, u"結合後のファイルが存在します。\r\n削除しますか？"_s, MsgIcon::Question,
                            MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;

    if (m_window && pane) {
        m_bar = std::make_unique<clsPrgBar>();
        m_bar->SetParentObject(m_window);
        const QPoint at = pane->mapTo(m_window.data(), QPoint(0, 0));
        m_bar->Create(at.x(), at.y() + pane->height() + 5, pane->width(), 10, true, false);
        m_bar->SetBackColor(QColor(255, 255, 255));
        m_bar->SetBarColor(QColor(0, 0, 255));
        m_bar->SetRange(100, 0);
    }
    // exists becomes replaceExisting, so the joiner replaces only a file the user agreed to above.
    // An output that is a folder makes start fail.
    m_joiner.start(plan, exists);
    QElapsedTimer turn;
    turn.start();
    int shown = -1;
    while (m_joiner.state() == FileJoiner::State::Running) {
        m_joiner.step();
        // The bar and the signal are updated only when the rounded percentage changes, not after
        // every block.
        if (m_joiner.percent() != shown) {
            shown = m_joiner.percent();
            if (m_bar)
                m_bar->Value(shown);
            Q_EMIT progress(shown);
        }
        if (turn.elapsed() >= kTurnMilliseconds) {
            QApplication::processEvents();
            turn.restart();
        }
    }
    if (m_bar)
        m_bar->Destroy();
    m_bar.reset();

    switch (m_joiner.state()) {
    case FileJoiner::State::Done:
        m_prompt.message(m_window, u"結合しました。"_s, MsgIcon::Information);
        return true;
    case FileJoiner::State::Stopped:
        m_prompt.message(m_window, u"結合を中止しました。"_s, MsgIcon::Information);
        return false;
    default:
        m_prompt.message(m_window, u"結合に失敗しました！\r\n\r\n"_s + m_joiner.error(), MsgIcon::Exclamation);
        return false;
    }
}
