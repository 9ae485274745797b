/*
 * Builds the read-only unlock window, a folder-only file pane above a single command, and runs
 * UnlockTree over the chosen folder. S_Execute asks for confirmation, locks the window and runs
 * the walk synchronously, pumping events at most once every 8 ms through the walk's callback.
 * While the walk runs, m_running makes closeEvent refuse to close. The outcome then picks the
 * single message shown.
 */
#include "tools/care/frmUnLock.h"

#include "common/FilePane.h"
#include "common/SharedServices.h"
#include "platform/IPrompt.h"
#include "tools/care/UnlockTree.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmUnLock::frmUnLock(SharedServices& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_prompt(*services.platform.prompt)
{
    setObjectName(u"frmUnLock"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* centre = new QWidget(this);
    // The pane receives the prompt, file-exe and folder services; its file box and file-only
    // pop-up items are hidden below.
    m_pane = new FilePane(m_prompt, services.fileExe, services.folder, centre);
    // Only folders are chosen here: no file box, and no pop-up items meant for files.
    m_pane->fileBox()->hide();
    // Items are found by object name, and any name the pane does not have is skipped.
    for (const QString& name : {u"mnuPopOpen"_s, u"mnuPopTrash"_s})
        if (QAction* item = m_pane->popupMenu()->findChild<QAction*>(name))
            item->setVisible(false);
    if (auto* desktop = m_pane->findChild<QToolButton*>(u"cmdSpFolder(0)"_s))
        desktop->setToolTip(u"フォルダをデスクトップに変更"_s);
    m_cmdExe = new QPushButton(u"読取属性解除実行(&E)"_s, centre);
    m_cmdExe->setObjectName(u"cmdExe"_s);
    connect(m_cmdExe, &QPushButton::clicked, this, &frmUnLock::S_Execute);
    auto* column = new QVBoxLayout(centre);
    column->addWidget(m_pane, 1);
    column->addWidget(m_cmdExe);
    setCentralWidget(centre);
    buildMenus();
    setWindowTitle(u"かぎはずし  "_s + services.main.F_GetDateText(false));
    m_pane->S_SetFolder(QDir::homePath());
    resize(360, 420);
}

frmUnLock::~frmUnLock() = default;

void frmUnLock::buildMenus()
{
    QMenu* file = menuBar()->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"mnuFile"_s);
    QAction* exe = file->addAction(u"読取属性解除実行(&E)"_s);
    exe->setObjectName(u"mnuExe"_s);
    connect(exe, &QAction::triggered, this, &frmUnLock::S_Execute);
    file->addSeparator();
    QAction* end = file->addAction(u"終了(&X)"_s);
    end->setObjectName(u"mnuEnd"_s);
    connect(end, &QAction::triggered, this, &QWidget::close);
    QAction* help = menuBar()->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    connect(help, &QAction::triggered, this, &frmUnLock::S_Help);
}

void frmUnLock::lock(bool locked)
{
    // Disabling the central widget disables the pane and the command together.
    centralWidget()->setEnabled(!locked);
    menuBar()->setEnabled(!locked);
}

void frmUnLock::S_Execute()
{
    QString root = m_pane->folder();
    // A trailing "/" is added, so "/home/a" becomes "/home/a/" while "/" stays as it is.
    if (!root.endsWith(u'/'))
        root += u'/';
    if (m_prompt.message(this, root + u"以下の全ファイルを一括解除しても良いですか？"_s, MsgIcon::Question,
                         MsgButtons::OkCancel)
        != MsgAnswer::Ok)
        return;
    lock(true);
    m_running = true;
    QElapsedTimer sinceYield;
    sinceYield.start();
    // The callback pumps events only when at least 8 ms have passed since the last pump, and it
    // returns true every time; it captures the timer by reference, which holds because F_Run runs
    // synchronously.
    const UnlockTree::Outcome outcome = UnlockTree::F_Run(root, [&sinceYield] {
        if (sinceYield.elapsed() >= 8) {
            QCoreApplication::processEvents();
            sinceYield.restart();
        }
        return true;
    });
    // m_running is cleared before the messages, so a close attempted once the messages are up goes
    // through.
    m_running = false;
    lock(false);
    // A refusal takes precedence over failures, and the failure text is shown as the walk returned
    // it.
    if (outcome.refused)
        m_prompt.message(this, root + u"\r\nはシステムの仮想ファイルシステムなので解除できません。"_s, MsgIcon::Exclamation);
    else if (!outcome.failures.isEmpty())
        m_prompt.message(this, outcome.failures, MsgIcon::Exclamation);
    else
        m_prompt.message(this, u"一括読取属性解除を実行しました。"_s, MsgIcon::Information);
}

void frmUnLock::closeEvent(QCloseEvent* event)
{
    // The walk lets events run, this close among them; the window stays until it has ended.
    if (m_running) {
        // The refused close is not queued again, so the user has to close the window once the walk
        // has finished.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void frmUnLock::S_Help()
{
    m_services.main.S_OpenHelp(u"[K]"_s, this);
}
