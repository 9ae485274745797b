/*
 * Edits one launcher slot. The constructor fills the path label and the name box either from a
 * dropped path, with a proposed name, or from what slot `index` already holds. The browse buttons
 * replace both path and name. OK validates and hands them to LauncherSlots::F_Register, and delete
 * asks first and then calls F_Clear. accept() is reached only after the slots report success;
 * every refusal warns and leaves the dialog open, so nothing is stored until OK or delete
 * succeeds.
 */
#include "hub/frmRun.h"

#include "common/ElidedLabel.h"
#include "common/clsControl.h"

#include "hub/LauncherSlots.h"
#include "common/SharedServices.h"
#include "common/modMain.h"
#include "platform/IPrompt.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

frmRun::frmRun(SharedServices& services, LauncherSlots& slots, int index, std::optional<QString> dropped,
               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_services(services), m_slots(slots), m_index(index)
{
    setObjectName(u"frmRun"_s);
    setWindowTitle(u"ファイルの設定"_s);
    QFont gothic(u"ＭＳ ゴシック"_s);
    gothic.setPointSize(9);

    auto* pathCaption = new QLabel(u"ファイル・フォルダのパス"_s, this);
    m_lblPath = new ElidedLabel(Qt::ElideMiddle, this);
    m_lblPath->setObjectName(u"lblPath"_s);
    m_lblPath->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_lblPath->setFont(gothic);
    m_lblPath->setMinimumWidth(300);
    m_cmdFile = clsControl::F_NewButton(u"ファイル参照(&R)"_s, u"cmdAdd(0)"_s, u"ファイル参照ダイアログを表示します(Alt+R)"_s, this);
    auto* cmdFolder = clsControl::F_NewButton(u"フォルダ参照(&F)"_s, u"cmdAdd(1)"_s, u"フォルダ参照ダイアログを表示します(Alt+F)"_s, this);
    auto* nameCaption = new QLabel(u"名前"_s, this);
    nameCaption->setObjectName(u"lblName"_s);
    m_txtInputName = new QLineEdit(this);
    m_txtInputName->setObjectName(u"txtInputName"_s);
    m_txtInputName->setFont(gothic);
    m_txtInputName->setToolTip(u"名前"_s);
    nameCaption->setBuddy(m_txtInputName);
    auto* ok = clsControl::F_NewButton(u"OK"_s, u"cmdOK"_s, u"この内容を登録します。"_s, this);
    ok->setDefault(true);
    auto* cancel = clsControl::F_NewButton(u"Cancel"_s, u"cmdCancel"_s, u"前画面に戻ります"_s, this);
    auto* remove = clsControl::F_NewButton(u"削除"_s, u"cmdDelete"_s, u"この内容を削除します"_s, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(pathCaption, 0, 0);
    grid->addWidget(m_lblPath, 0, 1, 1, 2);
    grid->addWidget(m_cmdFile, 0, 3);
    grid->addWidget(cmdFolder, 0, 4);
    grid->addWidget(nameCaption, 1, 0, Qt::AlignRight);
    grid->addWidget(m_txtInputName, 1, 1);
    grid->addWidget(ok, 1, 2);
    grid->addWidget(cancel, 1, 3);
    grid->addWidget(remove, 1, 4);
    grid->setColumnStretch(1, 1);

    connect(m_cmdFile, &QPushButton::clicked, this, &frmRun::S_BrowseFile);
    connect(cmdFolder, &QPushButton::clicked, this, &frmRun::S_BrowseFolder);
    connect(ok, &QPushButton::clicked, this, &frmRun::S_Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(remove, &QPushButton::clicked, this, &frmRun::S_Delete);

    // For a drop, the dropped path is shown instead of the stored one, and the name is proposed
    // from the dropped path's kind.
    if (dropped) {
        m_lblPath->setFullText(*dropped);
        m_txtInputName->setText(LauncherSlots::F_ProposedName(*dropped, modMain::F_GetPathKind(*dropped)));
    } else {
        m_lblPath->setFullText(slots.slot(index).Path);
        m_txtInputName->setText(slots.slot(index).Name);
    }
    // The dialog is never narrower than 524 pixels and keeps the layout's preferred height; its
    // size cannot be changed afterwards.
    setFixedSize(qMax(524, sizeHint().width()), sizeHint().height());
}

QString frmRun::path() const
{
    return m_lblPath->fullText();
}

QString frmRun::name() const
{
    return m_txtInputName->text();
}

void frmRun::warn(const QString& text)
{
    m_services.platform.prompt->message(this, text, MsgIcon::Exclamation);
}

void frmRun::S_BrowseFile()
{
    // The dialog starts in the folder of the slot's stored path when that path is an existing
    // file, and otherwise in the program folder. A path just picked or dropped but not yet stored
    // is not used here.
    const QString current = m_slots.slot(m_index).Path;
    const QString start = QFileInfo(current).isFile() ? QFileInfo(current).absolutePath() : m_services.programFolder;
    const QStringList chosen = m_services.file.F_GetFileDialog(true, this, {u"全てのファイル"_s, u"*.*"_s}, start,
                                                               u"ファイル追加"_s, QString(), false);
    if (chosen.isEmpty())
        return;
    QString path = chosen.first();
    // A launcher stands for what it starts, as it does when dropped.
    if (modMain::F_GetPathKind(path) == 4) {
        // If the launcher cannot be resolved, the result is empty and the dialog keeps its
        // previous path and name.
        path = m_services.fileExe.F_GetPathFromLNK(path, true);
        if (path.isEmpty())
            return;
    }
    m_lblPath->setFullText(path);
    // Path kind 1 is proposed as kind 1, and every other file kind as 2; folders use 3 in
    // S_BrowseFolder.
    m_txtInputName->setText(LauncherSlots::F_ProposedName(path, modMain::F_GetPathKind(path) == 1 ? 1 : 2));
    m_txtInputName->setFocus();
}

void frmRun::S_BrowseFolder()
{
    const QString folder = m_services.folder.F_GetFolder(this, u"フォルダを選択してください"_s, QString());
    // Cancelling, or a folder that no longer exists, changes nothing.
    if (folder.isEmpty() || !m_services.folder.F_ExistFolder(folder))
        return;
    m_lblPath->setFullText(folder);
    m_txtInputName->setText(LauncherSlots::F_ProposedName(folder, 3));
    m_txtInputName->setFocus();
}

void frmRun::S_Confirm()
{
    // The checks run in order and stop at the first failure. Focus moves to the control that can
    // mend it, except for the path checks further down, which only warn.
    if (path().isEmpty()) {
        warn(u"ファイルを設定してください。"_s);
        m_cmdFile->setFocus();
        return;
    }
    // The settings file keeps neither the blanks around a name nor a line break inside one.
    const QString trimmedName = name().trimmed();
    if (trimmedName.isEmpty()) {
        warn(u"ファイルの名前を入力してください。"_s);
        m_txtInputName->setFocus();
        return;
    }
    if (trimmedName.contains(u'\n') || trimmedName.contains(u'\r')) {
        warn(u"名前に改行は使えません。一行で入力してください。"_s);
        m_txtInputName->setFocus();
        return;
    }
    // The path is checked as shown, without trimming, since it came from a dialog or a drop rather
    // than from typing.
    if (path().contains(u'\n') || path().contains(u'\r')) {
        warn(u"改行を含むパスは登録できません。\r\n%1"_s.arg(path()));
        return;
    }
    // The path is checked before the name. The warning names the first character that cannot be
    // encoded, followed by the whole text it was found in.
    for (const QString& text : {path(), trimmedName}) {
        const QString bad = LauncherSlots::F_UnstorableCharacter(text);
        if (!bad.isEmpty()) {
            warn(u"「%1」は設定ファイル(Shift_JIS)に保存できない文字です。\r\n%2"_s.arg(bad, text));
            return;
        }
    }
    QString error;
    // The trimmed name is what gets registered. On failure the warning shows the settings file and
    // the error text, and the dialog stays open so OK can be tried again.
    if (!m_slots.F_Register(m_index, path(), trimmedName, &error)) {
        warn(u"設定ファイルに書き込めませんでした。\r\n%1\r\n%2"_s.arg(m_services.settingsFile, error));
        return;
    }
    accept();
}

void frmRun::S_Delete()
{
    // Any answer but OK, including closing the question box, leaves the slot untouched.
    if (m_services.platform.prompt->message(this, u"本当に削除しますか？"_s, MsgIcon::Question, MsgButtons::OkCancel)
        != MsgAnswer::Ok)
        return;
    QString error;
    if (!m_slots.F_Clear(m_index, &error)) {
        warn(u"設定ファイルに書き込めませんでした。\r\n%1\r\n%2"_s.arg(m_services.settingsFile, error));
        return;
    }
    accept();
}
