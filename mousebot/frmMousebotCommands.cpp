#include "mousebot/frmMousebot.h"

#include "common/SharedServices.h"
#include "mousebot/MouseList.h"
#include "mousebot/MouseNumber.h"
#include "mousebot/MouseRunner.h"
#include "mousebot/MouseScript.h"
#include "platform/GlobalKey.h"
#include "platform/IMouseInput.h"
#include "platform/IPrompt.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxSeconds = 9999;  // four digits in a list line
const QString kPause = u"一時停止"_s;
const QString kResume = u"再開"_s;

enum ExeFlag { Normal = 0, Minimise = 1, MinimiseThenRestore = 2 };

QStringList scriptFilter()
{
    return {u"カーソル番ファイル (*.mb)"_s, u"*.mb"_s, u"すべてのファイル"_s, u"*.*"_s};
}

} // namespace

int frmMousebot::boxNumber(const QLineEdit* box) const
{
    return MouseNumber::F_BoxNumber(box->text());
}

bool frmMousebot::warnAt(const QString& text, QWidget* focus)
{
    m_services.platform.promptRef().message(this, text, MsgIcon::Exclamation);
    if (focus)
        focus->setFocus();
    return false;
}

QStringList frmMousebot::lines() const
{
    QStringList result;
    for (int i = 0; i < m_list->count(); ++i)
        result.append(m_list->item(i)->text());
    return result;
}

QList<bool> frmMousebot::selection() const
{
    QList<bool> result;
    for (int i = 0; i < m_list->count(); ++i)
        result.append(m_list->item(i)->isSelected());
    return result;
}

void frmMousebot::setLines(const QStringList& lines, const QList<bool>& selected)
{
    m_list->clear();
    m_list->addItems(lines);
    for (int i = 0; i < m_list->count() && i < selected.size(); ++i)
        m_list->item(i)->setSelected(selected[i]);
}

QList<MouseStep> frmMousebot::stepTable() const
{
    QList<MouseStep> steps;
    for (const QString& line : lines()) {
        if (const auto step = MouseStep::F_FromListLine(line))
            steps.append(*step);
    }
    return steps;
}

void frmMousebot::S_Add()
{
    const int seconds = boxNumber(m_seconds);
    const int tenths = boxNumber(m_tenths);
    const int x = boxNumber(m_x);
    const int y = boxNumber(m_y);
    // Besides a wait of nothing, a wait the list line cannot hold is no time either.
    if ((seconds <= 0 && tenths <= 0) || seconds < 0 || tenths < 0 || seconds > kMaxSeconds || tenths > 9) {
        warnAt(u"時間を設定して下さい！"_s, m_seconds);
        return;
    }
    if (x < m_bounds.left()) {
        warnAt(u"X座標の最小値は%1です！"_s.arg(m_bounds.left()), m_x);
        return;
    }
    if (x > m_bounds.right()) {
        warnAt(u"X座標の最大値は%1です！"_s.arg(m_bounds.right()), m_x);
        return;
    }
    if (y < m_bounds.top()) {
        warnAt(u"Y座標の最小値は%1です！"_s.arg(m_bounds.top()), m_y);
        return;
    }
    if (y > m_bounds.bottom()) {
        warnAt(u"Y座標の最大値は%1です！"_s.arg(m_bounds.bottom()), m_y);
        return;
    }
    if (m_kind->currentIndex() < 0) {
        warnAt(u"マウスの動作内容を選択して下さい！"_s, m_kind);
        return;
    }
    m_list->addItem(MouseStep{tenths + 10 * seconds, x, y, m_kind->currentIndex()}.F_ListLine());
}

void frmMousebot::S_MoveUp()
{
    QStringList list = lines();
    QList<bool> selected = selection();
    MouseList::S_MoveUp(list, selected);
    setLines(list, selected);
}

void frmMousebot::S_MoveDown()
{
    QStringList list = lines();
    QList<bool> selected = selection();
    MouseList::S_MoveDown(list, selected);
    setLines(list, selected);
}

void frmMousebot::S_Delete()
{
    QStringList list = lines();
    QList<bool> selected = selection();
    MouseList::S_RemoveSelected(list, selected);
    setLines(list, selected);
}

void frmMousebot::S_Clear()
{
    if (m_list->count() == 0)
        return;
    if (m_services.platform.promptRef().message(this, u"本当にクリアしても良いですか？"_s, MsgIcon::Exclamation,
                                                MsgButtons::YesNo)
        == MsgAnswer::Yes)
        m_list->clear();
}

void frmMousebot::S_SetPointerPosition()
{
    const std::optional<QPoint> at = m_devices.input.position();
    if (!at)
        return;
    m_x->setText(QString::number(at->x()));
    m_y->setText(QString::number(at->y()));
}

void frmMousebot::S_Run()
{
    if (!m_canRun)
        return;
    const QList<MouseStep> steps = stepTable();
    if (steps.isEmpty()) {
        warnAt(u"何も設定されていません！"_s, nullptr);
        return;
    }
    m_captionTimer->stop();
    setWindowTitle(u"カーソル番　(ESCキーで一時停止)"_s);
    const int loop = boxNumber(m_loop);
    m_remaining->setText(QString::number(std::abs(loop) - 1));
    if (m_exeFlag->currentIndex() != Normal)
        setWindowState((windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
    m_exe[0]->setEnabled(false);
    m_exe[1]->setEnabled(true);
    m_exe[2]->setEnabled(true);
    m_exe[1]->setText(kPause);
    if (!m_devices.pauseKey.grab())
        showSession(u"Esc キーはほかのアプリが使っているため、一時停止には「一時停止」ボタンを使ってください。"_s);
    m_runner->start(steps, loop);
}

void frmMousebot::S_Pause()
{
    if (m_exe[1]->text() == kPause) {
        m_runner->pause();
        m_exe[1]->setText(kResume);
    } else {
        m_runner->resume();
        m_exe[1]->setText(kPause);
    }
}

void frmMousebot::onPauseKey()
{
    m_runner->pause();
    m_exe[1]->setText(kResume);
}

void frmMousebot::S_Stop()
{
    m_runner->stop();
    setIdle();
    m_remaining->setText(u"0"_s);
    m_add->setEnabled(true);
    restoreAfterRun();
}

void frmMousebot::onRunFinished()
{
    setIdle();
    restoreAfterRun();
}

void frmMousebot::setIdle()
{
    m_devices.pauseKey.release();
    showSession();
    m_captionTimer->start();
    m_exe[0]->setEnabled(m_canRun);
    m_exe[1]->setEnabled(false);
    m_exe[2]->setEnabled(false);
}

void frmMousebot::restoreAfterRun()
{
    if (m_exeFlag->currentIndex() == MinimiseThenRestore)
        setWindowState(windowState() & ~Qt::WindowMinimized);
}

QString frmMousebot::fileFolder() const
{
    return m_services.platform.promptRef().currentFolder();
}

void frmMousebot::S_Save()
{
    if (m_list->count() == 0) {
        warnAt(u"保存できる設定がありません"_s, nullptr);
        return;
    }
    const QStringList chosen = m_services.file.F_GetFileDialog(false, this, scriptFilter(), fileFolder(),
                                                               u"名前を付けて保存"_s, u"mb"_s, false);
    if (chosen.isEmpty() || chosen.first().trimmed().isEmpty())
        return;
    const QList<MouseStep> steps = stepTable();
    // A run that is going starts over on the table as saved.
    if (m_runner->isRunning())
        m_runner->reset(steps);
    const QString error = MouseScript::F_Save(chosen.first(), steps);
    if (!error.isEmpty())
        warnAt(u"保存に失敗しました。\r\n\r\n"_s + error, nullptr);
}

void frmMousebot::S_Load()
{
    if (m_list->count() > 0
        && m_services.platform.promptRef().message(this, u"現在設定の内容が消去されますが、それでも良いですか？"_s,
                                                   MsgIcon::Exclamation, MsgButtons::OkCancel)
               != MsgAnswer::Ok)
        return;
    const QStringList chosen = m_services.file.F_GetFileDialog(true, this, scriptFilter(), fileFolder(),
                                                               u"ファイルを開く"_s, QString(), false);
    if (chosen.isEmpty() || chosen.first().trimmed().isEmpty())
        return;
    const MouseScript::Loaded loaded = MouseScript::F_Load(chosen.first());
    // The list changes only when the file gave steps, so a wrong file loses nothing.
    if (!loaded.error.isEmpty()) {
        warnAt(u"ファイルオープンに失敗しました。\r\n\r\n"_s + loaded.error, nullptr);
        return;
    }
    if (loaded.steps.isEmpty()) {
        warnAt(u"ファイル形式が正しくありません！"_s, nullptr);
        return;
    }
    m_list->clear();
    for (const MouseStep& step : loaded.steps)
        m_list->addItem(step.F_ListLine());
}
