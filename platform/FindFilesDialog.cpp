/*
 * A search window that walks a folder on the GUI thread and lists names matching a wildcard
 * pattern. startSearch checks the folder, builds a WildcardMatcher from the pattern text and walks
 * with QDirIterator. Every 200 entries it processes events, so the Stop button or Esc can set
 * m_stop and end the loop. setSearching switches the controls between their idle and searching
 * states. Each row keeps its full path for openResult, which opens it with the desktop's
 * associated program.
 */
#include "platform/FindFilesDialog.h"

#include "platform/WildcardMatcher.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDirIterator>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

using namespace Qt::StringLiterals;

FindFilesDialog::FindFilesDialog(const QString& folder, QWidget* parent)
    : QDialog(parent),
      m_pattern(new QLineEdit(u"*.*"_s, this)),
      m_folder(new QLineEdit(folder, this)),
      m_subFolders(new QCheckBox(u"サブフォルダも検索する(&S)"_s, this)),
      m_find(new QPushButton(u"検索開始(&F)"_s, this)),
      m_stopButton(new QPushButton(u"中止(&T)"_s, this)),
      m_results(new QTreeWidget(this)),
      m_status(new QLabel(this))
{
    setObjectName(u"FindFilesDialog"_s);
    setWindowTitle(u"ファイルの検索"_s);
    m_pattern->setObjectName(u"txtPattern"_s);
    m_folder->setObjectName(u"txtFolder"_s);
    m_subFolders->setObjectName(u"chkSubFolders"_s);
    m_subFolders->setChecked(true);
    m_find->setObjectName(u"cmdFind"_s);
    m_find->setDefault(true);
    m_stopButton->setObjectName(u"cmdStop"_s);
    m_stopButton->setEnabled(false);
    m_results->setObjectName(u"lstResult"_s);
    m_results->setHeaderLabels({u"名前"_s, u"フォルダ"_s, u"サイズ"_s, u"更新日時"_s});
    m_results->setRootIsDecorated(false);
    m_results->setSortingEnabled(true);
    m_results->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_status->setObjectName(u"lblStatus"_s);

    auto* grid = new QGridLayout(this);
    auto* patternLabel = new QLabel(u"名前(&N):"_s, this);
    patternLabel->setBuddy(m_pattern);
    auto* folderLabel = new QLabel(u"場所(&L):"_s, this);
    folderLabel->setBuddy(m_folder);
    grid->addWidget(patternLabel, 0, 0);
    grid->addWidget(m_pattern, 0, 1);
    grid->addWidget(m_find, 0, 2);
    grid->addWidget(folderLabel, 1, 0);
    grid->addWidget(m_folder, 1, 1);
    grid->addWidget(m_stopButton, 1, 2);
    grid->addWidget(m_subFolders, 2, 1);
    grid->addWidget(m_results, 3, 0, 1, 3);
    grid->addWidget(m_status, 4, 0, 1, 3);
    resize(560, 400);

    connect(m_find, &QPushButton::clicked, this, &FindFilesDialog::startSearch);
    connect(m_stopButton, &QPushButton::clicked, this, &FindFilesDialog::stopSearch);
    connect(m_results, &QTreeWidget::itemActivated, this, &FindFilesDialog::openResult);
}

// Inputs are disabled while events are processed mid-search, so the pattern and folder cannot
// change under a running walk; m_searching also tells reject whether Esc stops or closes.
void FindFilesDialog::setSearching(bool on)
{
    m_searching = on;
    m_find->setEnabled(!on);
    m_stopButton->setEnabled(on);
    m_pattern->setEnabled(!on);
    m_folder->setEnabled(!on);
    m_subFolders->setEnabled(!on);
}

void FindFilesDialog::startSearch()
{
    const QString folder = m_folder->text().trimmed();
    // A missing folder only shows a message; no search starts and the old results stay.
    if (!QFileInfo(folder).isDir()) {
        m_status->setText(u"フォルダが見つかりません: %1"_s.arg(folder));
        return;
    }
    const WildcardMatcher matcher(m_pattern->text());
    m_results->clear();
    // Sorting is off while rows are added so each insert is not re-sorted; turning it back on
    // after the loop sorts once.
    m_results->setSortingEnabled(false);
    // Cleared first so a stop from an earlier search does not end this one at once.
    m_stop = false;
    setSearching(true);
    // Dirs lets folders themselves match the pattern too; without QDir::Hidden, hidden entries are
    // not listed.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System,
                    m_subFolders->isChecked() ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    int seen = 0;
    while (it.hasNext() && !m_stop) {
        const QString path = it.next();
        // Only the entry's own name is matched, never its folder path.
        if (matcher.matches(it.fileName()))
            addResult(path);
        // processEvents is where clicks on Stop and Esc presses are handled; the loop sees m_stop
        // on its next check.
        if (++seen % 200 == 0) {
            m_status->setText(u"検索中... %1"_s.arg(it.fileInfo().absolutePath()));
            QCoreApplication::processEvents();
        }
    }
    m_results->setSortingEnabled(true);
    m_status->setText((m_stop ? u"中止しました。"_s : QString())
                      + u"%1 個見つかりました。"_s.arg(m_results->topLevelItemCount()));
    setSearching(false);
}

void FindFilesDialog::addResult(const QString& path)
{
    const QFileInfo info(path);
    auto* item = new QTreeWidgetItem(m_results);
    item->setText(0, info.fileName());
    item->setText(1, info.absolutePath());
    // Folders get an empty size; files show their size with Japanese digit grouping.
    item->setText(2, info.isDir() ? QString() : QLocale(QLocale::Japanese).toString(info.size()));
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(3, info.lastModified().toString(u"yyyy/MM/dd HH:mm"_s));
    // The absolute path is kept in column 0's UserRole, because the shown texts alone would need
    // joining.
    item->setData(0, Qt::UserRole, info.absoluteFilePath());
}

void FindFilesDialog::openResult()
{
    if (auto* item = m_results->currentItem())
        QDesktopServices::openUrl(QUrl::fromLocalFile(item->data(0, Qt::UserRole).toString()));
}

void FindFilesDialog::reject()
{
    // Esc during a search stops it; a second Esc closes the window.
    if (m_searching) {
        m_stop = true;
        return;
    }
    QDialog::reject();
}
