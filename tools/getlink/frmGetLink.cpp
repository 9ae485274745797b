/*
 * Window that pulls links out of pasted or opened HTML into a result box, or fills the result with
 * numbered file names instead. Extraction is driven by a zero-interval timer: S_Extract starts the
 * LinkExtractor and the timer, and each timeout runs runSteps for one turn of steps. Once the
 * extractor leaves Running, endExtraction stops the timer, shows the resolved result and
 * re-enables the controls that lock disabled. Esc and closing the window both end a run through
 * requestStop.
 */
#include "tools/getlink/frmGetLink.h"

#include "common/DroppedFiles.h"
#include "common/SharedServices.h"
#include "common/UpDownButton.h"
#include "common/clsControl.h"
#include "platform/IPrompt.h"
#include "platform/TextCodec.h"
#include "tools/getlink/NumberedNames.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// Links are taken for this long per turn of the event loop: a page of thousands of links then
// takes no longer than it must, and Esc and painting are seen many times a second.
constexpr qint64 kTurnMilliseconds = 30;
}  // namespace

frmGetLink::frmGetLink(SharedServices& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_prompt(*services.platform.prompt)
{
    setObjectName(u"frmGetLink"_s);
    // Closing deletes the window, so closeEvent is the last chance to end a run and release the
    // up-down controls.
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(buildCentre());
    buildMenus();
    m_caption = u"あみひろい  "_s + services.main.F_GetDateText(false);
    setWindowTitle(m_caption);
    resize(720, 520);

    m_stepTimer = new QTimer(this);
    // Interval 0 fires whenever the event loop is idle, so turns follow one another while painting
    // and input are still handled between them.
    m_stepTimer->setInterval(0);
    connect(m_stepTimer, &QTimer::timeout, this, &frmGetLink::runSteps);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &frmGetLink::S_Stop);

    // These calls set the check boxes and their menu items together, so they must follow both
    // buildCentre and buildMenus.
    S_SetIgnoreHtml(true);
    S_SetIgnoreCom(true);
    S_SetPrefix(false);
    S_SetTarget(0);
    m_optForm[0]->setChecked(true);
    const clsControl control;
    // The up-down controls attach to the start and end boxes, which buildCentre has already made.
    m_updStart = control.F_UpDownCreate(this, m_txtStart, 999, 0, 0);
    m_updEnd = control.F_UpDownCreate(this, m_txtEnd, 999, 0, 10);
}

frmGetLink::~frmGetLink() = default;

bool frmGetLink::isExtracting() const
{
    // Idle, before the first start, counts as not extracting, as do Done, Stopped and Full.
    return m_extractor.state() == LinkExtractor::State::Running;
}

void frmGetLink::S_Extract()
{
    // Only spaces count as empty here, so text made of line breaks alone still starts a run. A
    // second start while one is running is ignored.
    if (isExtracting() || LinkExtractor::F_IsBlank(m_txtSource->toPlainText()))
        return;
    lock(true);
    LinkExtractor::Options options;
    options.ignoreHtml = m_chkHtml->isChecked();
    options.ignoreCom = m_chkCom->isChecked();
    // The prefix is used only while its box is checked; otherwise the options keep an empty
    // prefix.
    if (m_chkPrefix->isChecked())
        options.prefix = m_txtPrefix->text();
    m_extractor.start(m_txtSource->toPlainText(), options);
    m_stepTimer->start();
}

void frmGetLink::runSteps()
{
    QElapsedTimer turn;
    turn.start();
    // The time is checked before each step, so a turn of an active run makes at least one step and
    // ends at the first step that finishes past kTurnMilliseconds.
    while (isExtracting() && turn.elapsed() < kTurnMilliseconds)
        m_extractor.step();
    setWindowTitle(u"リンク抽出作業　%1％ ・・・ 「Esc」キーで中断"_s.arg(m_extractor.percent()));
    // Stopped, Done and Full all end up here, because the loop runs only while the state is
    // Running.
    if (!isExtracting())
        endExtraction();
}

void frmGetLink::endExtraction()
{
    m_stepTimer->stop();
    const LinkExtractor::State state = m_extractor.state();
    // The warning comes before the result is shown; the links gathered up to the limit are still
    // kept.
    if (state == LinkExtractor::State::Full)
        m_prompt.message(this, u"抽出先のファイルサイズが最大値64KBを越えたので中断しました。"_s, MsgIcon::Exclamation);
    setWindowTitle(m_caption);
    // The result is shown after a stop or the limit as well. "../" is resolved only here, once per
    // run.
    m_txtResult->setPlainText(LinkExtractor::F_ResolveParents(m_extractor.result()));
    lock(false);
    if (m_extractor.result().isEmpty())
        m_prompt.message(this, u"抽出できるリンクはありませんでした。"_s, MsgIcon::Information);
    Q_EMIT extractionEnded(state);
}

void frmGetLink::S_Stop()
{
    // This only sets the flag. The next step in runSteps turns the state to Stopped, and
    // endExtraction then finishes the run.
    if (isExtracting())
        m_extractor.requestStop();
}

void frmGetLink::lock(bool locked)
{
    for (QWidget* control : {static_cast<QWidget*>(m_cmdOpen), static_cast<QWidget*>(m_cmdClear[0]),
                             static_cast<QWidget*>(m_chkHtml), static_cast<QWidget*>(m_chkCom),
                             static_cast<QWidget*>(m_txtSource), static_cast<QWidget*>(m_chkPrefix),
                             static_cast<QWidget*>(m_cmdNumber), static_cast<QWidget*>(m_cmdGet)})
        control->setEnabled(!locked);
    // The prefix box follows its check box just as S_SetPrefix leaves it, so unlocking never
    // enables the box while prefixing is off.
    m_txtPrefix->setEnabled(!locked && m_chkPrefix->isChecked());
    for (QMenu* menu : {m_mnuFile, m_mnuEdit}) {
        menu->setEnabled(!locked);
        // Both the menu and its entry in the menu bar are disabled, so the menu cannot be opened
        // from the bar.
        menu->menuAction()->setEnabled(!locked);
    }
}

void frmGetLink::S_Number()
{
    // These are the same checks F_Make makes, done here first so each refusal can put focus on the
    // box at fault. By the time F_Make runs, the only refusal left for it is a source lacking a
    // name or an extension.
    if (m_txtNumber->text().trimmed().isEmpty()) {
        m_prompt.message(this, NumberedNames::refusalEmpty(), MsgIcon::Exclamation);
        m_txtNumber->setFocus();
        return;
    }
    if (!m_txtResult->toPlainText().isEmpty()
        && m_prompt.message(this, u"実行すると抽出結果テキストがクリアされますがよろしいですか？"_s, MsgIcon::Question,
                            MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    NumberedNames::Request request;
    request.source = m_txtNumber->text();
    request.start = NumberedNames::F_Number(m_txtStart->text());
    request.end = NumberedNames::F_Number(m_txtEnd->text());
    // This is the raw length of the end box text, so "10" asks for two-digit padding and "010" for
    // three.
    request.endDigitsTyped = int(m_txtEnd->text().size());
    request.target = m_optTarget[1]->isChecked() ? NumberedNames::Target::Extension : NumberedNames::Target::FileName;
    request.form = m_optForm[1]->isChecked() ? NumberedNames::Form::Plain : NumberedNames::Form::ZeroPadded;
    if (NumberedNames::F_RangeInvalid(request.start, request.end)) {
        m_prompt.message(this, NumberedNames::refusalRange(), MsgIcon::Exclamation);
        m_txtStart->setFocus();
        return;
    }
    // The result is cleared before the names are made, so a refusal leaves it empty.
    m_txtResult->clear();
    const NumberedNames::Result made = NumberedNames::F_Make(m_services.string, request);
    if (!made.refusal.isEmpty()) {
        m_prompt.message(this, made.refusal, MsgIcon::Exclamation);
        m_txtNumber->setFocus();
        return;
    }
    setWindowTitle(u"拡張子連番作業　%1％"_s.arg(NumberedNames::F_Percent(request.end, request.end)));
    m_txtResult->setPlainText(made.text);
    setWindowTitle(m_caption);
}

void frmGetLink::S_Open()
{
    const QStringList chosen = m_services.file.F_GetFileDialog(
        true, this, {u"テキストファイル (*.txt)"_s, u"*.txt"_s, u"すべてのファイル"_s, u"*.*"_s}, QString(),
        u"ファイルを開く"_s, QString(), false);
    if (!chosen.isEmpty())
        readSource(chosen.first());
}

void frmGetLink::S_DropFiles(const QStringList& paths)
{
    // Ignored while the source box is disabled during a run, or when the first path is not a
    // regular file; only the first path is read.
    if (!paths.isEmpty() && m_txtSource->isEnabled() && QFileInfo(paths.first()).isFile())
        readSource(paths.first());
}

void frmGetLink::readSource(const QString& path)
{
    QString error;
    const QString text = m_services.text.F_GetTextB(path, false, error);
    // On an error, the source box keeps its previous text.
    if (!error.isEmpty()) {
        m_prompt.message(this, error, MsgIcon::Exclamation);
        return;
    }
    m_txtSource->setPlainText(text);
}

void frmGetLink::S_Save()
{
    QString text = m_txtResult->toPlainText();
    if (text.trimmed().isEmpty()) {
        m_prompt.message(this, u"保存するデータがありません。"_s, MsgIcon::Information);
        return;
    }
    const QStringList chosen = m_services.file.F_GetFileDialog(
        false, this, {u"リストファイル (*.lst)"_s, u"*.lst"_s, u"すべてのファイル"_s, u"*.*"_s}, QString(),
        u"名前を付けて保存"_s, u"lst"_s, false);
    if (chosen.isEmpty())
        return;
    // The edit box holds LF line breaks; the saved file gets CR LF.
    text.replace(u'\n', u"\r\n"_s);
    // Code page 932 is tried first; UTF-8 is used only after the user agrees.
    TextEncoding encoding = TextEncoding::Cp932;
    const TextCodec::Encoded encoded = TextCodec::encode(text, encoding);
    if (!encoded.ok) {
        // Addresses may hold characters code page 932 lacks; they are kept only as UTF-8.
        if (m_prompt.message(this, u"「%1」はShift_JISで保存できません。UTF-8で保存しますか？"_s.arg(encoded.badCharacter),
                             MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
        encoding = TextEncoding::Utf8;
    }
    const QString error = m_services.text.F_WriteText(chosen.first(), text, false, true, encoding);
    if (!error.isEmpty())
        m_prompt.message(this, u"保存に失敗しました！\r\n"_s + error, MsgIcon::Exclamation);
}

void frmGetLink::S_Clear(int kind)
{
    // Kind 0 clears the source, 1 the result, and 2 both of them plus the prefix and number boxes.
    // The question is built from the caption of the matching menu item.
    if (kind < 0 || kind > 2 || isExtracting())
        return;
    if (m_prompt.message(this, m_mnuClear.at(kind)->text() + u"してもよいですか？"_s, MsgIcon::Question,
                         MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    if (kind != 1)
        m_txtSource->clear();
    if (kind != 0)
        m_txtResult->clear();
    if (kind == 2) {
        m_txtPrefix->clear();
        m_txtNumber->clear();
    }
}

void frmGetLink::S_SetIgnoreHtml(bool on)
{
    m_chkHtml->setChecked(on);
    m_mnuHtml->setChecked(on);
}

void frmGetLink::S_SetIgnoreCom(bool on)
{
    m_chkCom->setChecked(on);
    m_mnuCom->setChecked(on);
}

void frmGetLink::S_SetPrefix(bool on)
{
    m_chkPrefix->setChecked(on);
    m_txtPrefix->setEnabled(on);
    // The box is enabled first, because a disabled widget cannot take focus.
    if (on) {
        m_txtPrefix->setFocus();
        // After the select-all that entering the box queues, so the caret ends up at the end.
        QTimer::singleShot(0, m_txtPrefix, [box = m_txtPrefix] { box->end(false); });
    }
}

void frmGetLink::leavePrefix()
{
    const QString text = m_txtPrefix->text();
    if (!text.isEmpty() && !text.endsWith(u'/'))
        m_txtPrefix->setText(text + u'/');
}

void frmGetLink::S_SetTarget(int target)
{
    // Any value other than 1 selects the file-name target. The form frame is disabled for the
    // extension target because those numbers are always three digits.
    m_optTarget.at(target == 1 ? 1 : 0)->setChecked(true);
    m_fraForm->setEnabled(target != 1);
}

void frmGetLink::clampNumberBox(QLineEdit* box)
{
    const QString clamped = NumberedNames::F_ClampBoxText(box->text());
    // setText runs only when the text changes, so a box already within three characters keeps its
    // caret.
    if (clamped != box->text())
        box->setText(clamped);
}

void frmGetLink::S_Help()
{
    m_services.main.S_OpenHelp(u"[H]"_s, this);
}

void frmGetLink::closeEvent(QCloseEvent* event)
{
    // The timer is stopped and one step is taken with the stop requested. This leaves the
    // extractor Stopped without calling endExtraction, so no message or extractionEnded signal
    // follows the close.
    if (isExtracting()) {
        m_stepTimer->stop();
        m_extractor.requestStop();
        m_extractor.step();
    }
    const clsControl control;
    control.S_UpDownDestroy(m_updStart);
    control.S_UpDownDestroy(m_updEnd);
    // Both pointers are nulled once the controls are destroyed, so nothing later reaches them.
    m_updStart = m_updEnd = nullptr;
    QMainWindow::closeEvent(event);
}

bool frmGetLink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtPrefix) {
        // The select-all is queued so it runs only after the event that gave the focus has been
        // handled.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_txtPrefix, &QLineEdit::selectAll);
        else if (event->type() == QEvent::FocusOut)
            leavePrefix();
    } else if (watched == m_txtSource->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            // The drag is accepted only when the box can take input and carries local files.
            // Returning true keeps the text edit's own drag and drop handling from running.
            if (m_txtSource->isEnabled() && !DroppedFiles::F_LocalPaths(drag->mimeData()).isEmpty())
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList paths = DroppedFiles::F_LocalPaths(drop->mimeData());
            drop->acceptProposedAction();
            // The paths are copied into the call, which runs after the drop event has returned, so
            // reading the file and any message box happen outside drag handling.
            QTimer::singleShot(0, this, [this, paths] { S_DropFiles(paths); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
