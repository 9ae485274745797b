/*
 * Implements the program's prompts with Qt widgets. Every dialog is parented to the owner's window
 * or, failing that, to the active window, and is titled with the program's title unless a title is
 * given. Message boxes map the suite's icon and button enums onto QMessageBox and the clicked
 * button back to MsgAnswer. File dialogs turn filter pairs into Qt name filters and remember the
 * folder of the first chosen file as m_currentFolder, the start folder for later file dialogs that
 * name no usable folder of their own.
 */
#include "platform/QtPrompt.h"

#include "platform/AppPaths.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

QtPrompt::QtPrompt(QString programTitle, QString startFolder)
    : m_title(std::move(programTitle)), m_currentFolder(std::move(startFolder))
{
}

QWidget* QtPrompt::ownerWidget(QObject* owner)
{
    // window() gives the top-level widget, so a button passed as owner still parents the dialog to
    // its whole window.
    if (auto* w = qobject_cast<QWidget*>(owner))
        return w->window();
    return QApplication::activeWindow();
}

static QMessageBox::Icon boxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    // None, and any value outside the enum, gives no icon.
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

static QMessageBox::StandardButtons boxButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::Ok;
}

MsgAnswer QtPrompt::answerOf(int button)
{
    switch (button) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    case QMessageBox::Abort: return MsgAnswer::Abort;
    case QMessageBox::Ignore: return MsgAnswer::Ignore;
    // Every other result, Cancel included, maps to Cancel.
    default: return MsgAnswer::Cancel;
    }
}

MsgAnswer QtPrompt::message(QObject* owner, const QString& text, MsgIcon icon, MsgButtons buttons,
                            const QString& title)
{
    // The box lives until exec() returns and is deleted with its unique_ptr at the end of the
    // statement.
    return answerOf(createMessageBox(owner, text, icon, buttons, title)->exec());
}

std::unique_ptr<QMessageBox> QtPrompt::createMessageBox(QObject* owner, const QString& text, MsgIcon icon,
                                                        MsgButtons buttons, const QString& title) const
{
    auto box = std::make_unique<QMessageBox>(boxIcon(icon), title.isEmpty() ? m_title : title, text,
                                             boxButtons(buttons), ownerWidget(owner));
    box->setObjectName(u"MsgBox"_s);
    // Plain text, so a message holding "<" or "&" is shown as written and not read as rich text.
    box->setTextFormat(Qt::PlainText);
    return box;
}

std::optional<QString> QtPrompt::input(QObject* owner, const QString& label, const QString& title,
                                       const QString& value)
{
    QInputDialog dialog(ownerWidget(owner));
    dialog.setObjectName(u"InputBox"_s);
    dialog.setWindowTitle(title.isEmpty() ? m_title : title);
    dialog.setLabelText(label);
    dialog.setTextValue(value);
    // Cancelling gives nullopt, which differs from an accepted empty string.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

namespace {

// The patterns of a pair as the file dialog filters with them: "*.*" is every name, with or
// without a dot, which the dialog writes "*".
QStringList dialogPatterns(const QString& patterns)
{
    // Splits at semicolons and blanks, so "*.txt;*.log" and "*.txt *.log" both give two patterns.
    QStringList list = patterns.split(QRegularExpression(u"[;\\s]+"_s), Qt::SkipEmptyParts);
    for (QString& p : list)
        p = p == u"*.*"_s ? u"*"_s : p;
    return list;
}

}  // namespace

QStringList QtPrompt::nameFilters(const QStringList& pairs)
{
    // A description may already end in its patterns ("テキストファイル (*.txt)"): those brackets
    // are the ones shown, not a second pair. The dialog filters with the patterns in the last
    // brackets, split at blanks, so they are written that way.
    static const QRegularExpression trailing(u"^(.*\\S)\\s*\\(([^()]*)\\)\\s*$"_s);
    QStringList filters;
    // Walks description and pattern pairs; an odd last entry with no patterns is ignored.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        QString description = pairs.at(i).trimmed();
        const QStringList patterns = dialogPatterns(pairs.at(i + 1));
        const QRegularExpressionMatch own = trailing.match(description);
        // Example: "テキスト (*.txt)" paired with "*.txt" becomes "テキスト (*.txt)" and not "テキスト (*.txt)
        // (*.txt)"; brackets naming other patterns stay part of the description.
        if (own.hasMatch() && dialogPatterns(own.captured(2)) == patterns)
            description = own.captured(1);
        filters.append(description + u" ("_s + patterns.join(u' ') + u')');
    }
    return filters;
}

void QtPrompt::rememberFolderOf(const QString& path)
{
    // Stores the chosen file's folder, passed through AppPaths::withSlash, as the start of the
    // next file dialog.
    m_currentFolder = AppPaths::withSlash(QFileInfo(path).absolutePath());
}

QStringList QtPrompt::fileDialog(QObject* owner, const FileDialogRequest& request)
{
    QFileDialog dialog(ownerWidget(owner), request.title);
    dialog.setObjectName(request.open ? u"OpenDialog"_s : u"SaveDialog"_s);
    // Qt's own dialog: the same on every desktop, in Japanese, and visible to the widget dump.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The requested folder is used only when it exists as a folder; otherwise the remembered one
    // is.
    const QString start = QFileInfo(request.initialFolder).isDir() ? request.initialFolder : m_currentFolder;
    dialog.setDirectory(start);
    dialog.setNameFilters(nameFilters(request.filters));
    if (request.open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Open mode accepts only existing files, several of them when multiSelect is set.
        dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!request.defaultExtension.isEmpty())
            dialog.setDefaultSuffix(request.defaultExtension);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QStringList chosen = dialog.selectedFiles();
    // A cancelled dialog returns an empty list and leaves the remembered folder unchanged.
    if (!chosen.isEmpty())
        rememberFolderOf(chosen.first());
    return chosen;
}

QString QtPrompt::folderDialog(QObject* owner, const QString& title, const QString& root)
{
    // Unlike the file dialogs, this one starts at home when no usable root is given, and its
    // choice is not remembered.
    const QString start = !root.isEmpty() && QFileInfo(root).isDir() ? root : QDir::homePath();
    QFileDialog dialog(ownerWidget(owner), title, start);
    dialog.setObjectName(u"FolderDialog"_s);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

std::optional<quint32> QtPrompt::colorDialog(QObject* owner, std::optional<quint32> initial,
                                             const QList<quint32>& customColors)
{
    // Colours beyond the dialog's number of custom slots are dropped; the slots are static in
    // QColorDialog, so they stay set for later colour dialogs in the process.
    for (int i = 0; i < customColors.size() && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor::fromRgb(customColors.at(i)));
    QColorDialog dialog(initial ? QColor::fromRgb(*initial) : QColor(Qt::black), ownerWidget(owner));
    dialog.setObjectName(u"ColorDialog"_s);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // No initial colour starts the dialog at black; the mask drops alpha and leaves 0xRRGGBB.
    return dialog.selectedColor().rgb() & 0xFFFFFFu;
}
