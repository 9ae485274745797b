/*
 * Drives a real FilePane, with its folder tree, file list, drive box and popup menu, over files
 * made in a temporary home. The prompt and shell are recording fakes, so warnings and launches are
 * asserted rather than shown. initTestCase points HOME and the XDG directories into that home.
 * init rebuilds the work folder with plain, hidden and non-UTF-8 names, creates a fresh pane and
 * moves it to work; cleanup destroys the pane, then unlinks the raw names. Clicks and synthetic
 * drag, drop and context-menu events go through the widgets' viewports, the same path a user's
 * input takes.
 */
#include "common/FilePane.h"
#include "common/clsFileExe.h"
#include "common/clsFolder.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Creates or truncates an empty file; returns true only if it could be opened for writing.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// A name the file system holds as raw code page 932 bytes ("テスト" and "フォルダ").
const QByteArray kRawFile("\x83\x65\x83\x58\x83\x67.txt");
const QByteArray kRawFolder("\x83\x74\x83\x48\x83\x8B\x83\x5F");

}  // namespace

class tst_FilePane : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    // Both helpers take the fakes by reference, so they are declared after the prompt and shell,
    // which are therefore constructed first.
    clsFileExe m_fileExe{m_prompt, m_shell};
    clsFolder m_folder{m_prompt};
    std::unique_ptr<FilePane> m_pane;
    // Absolute path of the work folder, set in init. It is still unset while data functions run,
    // because QtTest calls them before init.
    QString m_dir;

    QListWidget* files() const { return m_pane->fileBox(); }
    QTreeWidget* folders() const { return m_pane->folderBox(); }
    QStringList fileNames() const
    {
        QStringList names;
        for (int i = 0; i < files()->count(); ++i)
            names.append(files()->item(i)->text());
        return names;
    }
    // Searches the whole tree, not just top-level items. It returns the first exact match, or
    // null, which tests use to check that a folder is gone.
    QTreeWidgetItem* folderItem(const QString& text) const
    {
        const QList<QTreeWidgetItem*> found = folders()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    void clickFolder(const QString& text)
    {
        QTreeWidgetItem* item = folderItem(text);
        QVERIFY2(item, qPrintable(text));
        // Clicks the centre of the item's rectangle on the viewport, the widget that receives
        // mouse events for the tree.
        QTest::mouseClick(folders()->viewport(), Qt::LeftButton, {}, folders()->visualItemRect(item).center());
    }
    void clickFile(const QString& text)
    {
        const QList<QListWidgetItem*> found = files()->findItems(text, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        QTest::mouseClick(files()->viewport(), Qt::LeftButton, {}, files()->visualItemRect(found.first()).center());
    }
    void drop(QWidget* target, const QString& path)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // The drop is delivered only after the enter event is accepted, so a refused drag fails
        // here rather than passing silently.
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
    }

    // QDir cannot see, and so cannot remove, the names that are not UTF-8.
    void removeRawNames()
    {
        // Works on the encoded byte path with POSIX calls so the raw names are used as they are.
        // Results are ignored because on the first init nothing exists yet.
        const QByteArray raw = QFile::encodeName(m_dir) + '/';
        ::unlink((raw + kRawFile).constData());
        ::rmdir((raw + kRawFolder).constData());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // All three point into the temporary home, so the pane's start folder and the special
        // folders resolve there, and Desktop can be created in specialFolderButtons.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + u"/.local/share"_s).toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + u"/.config"_s).toUtf8());
    }
    void init()
    {
        m_prompt.clear();
        m_shell.clear();
        m_dir = m_home.path() + u"/work"_s;
        // The raw names go first: QDir cannot remove them, so removeRecursively would otherwise
        // leave the work folder behind.
        removeRawNames();
        QDir(m_dir).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir + u"/sub"_s));
        QVERIFY(QDir().mkpath(m_dir + u"/.hidden"_s));
        // .dot.txt, like the .hidden folder, is listed only when hidden names are requested.
        for (const QString& name : {u"a.txt"_s, u"B.TXT"_s, u"c.png"_s, u".dot.txt"_s})
            QVERIFY(touch(m_dir + u'/' + name));
        const QByteArray raw = QFile::encodeName(m_dir) + '/';
        // The raw-named file and folder are made with open and mkdir on the byte path.
        const int fd = ::open((raw + kRawFile).constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        QVERIFY(::mkdir((raw + kRawFolder).constData(), 0755) == 0);
        m_pane = std::make_unique<FilePane>(m_prompt, m_fileExe, m_folder);
        // Shown and exposed before S_SetFolder, so the item rectangles the click helpers use are
        // laid out.
        m_pane->resize(500, 200);
        m_pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
        QVERIFY(m_pane->S_SetFolder(m_dir));
    }
    void cleanup()
    {
        m_pane.reset();
        removeRawNames();
    }

    void startsAtHome()
    {
        FilePane pane(m_prompt, m_fileExe, m_folder);
        // A pane starts in HOME, which initTestCase set to the temporary home, and its drive box
        // must list the root.
        QCOMPARE(pane.folder(), m_home.path());
        QVERIFY(pane.driveBox()->findData(u"/"_s) >= 0);
    }

    void patternAndHiddenNames_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QStringList>("listed");
        // The listing ignores case, so a.txt comes before B.TXT and c.png, and the non-UTF-8 file
        // is listed as well.
        QTest::newRow("every file") << u"*.*"_s << false << QStringList{u"a.txt"_s, u"B.TXT"_s, u"c.png"_s, u"テスト.txt"_s};
        QTest::newRow("letters match without case") << u"*.txt"_s << false
                                                    << QStringList{u"a.txt"_s, u"B.TXT"_s, u"テスト.txt"_s};
        // Semicolon-separated patterns combine: a file that matches either is listed once, in the
        // usual order.
        QTest::newRow("a list of patterns") << u"*.png;a.*"_s << false << QStringList{u"a.txt"_s, u"c.png"_s};
        // A leading dot sorts first. The same switch adds the .hidden folder to the tree, which
        // the test checks at its end.
        QTest::newRow("hidden names on request") << u"*.txt"_s << true
                                                 << QStringList{u".dot.txt"_s, u"a.txt"_s, u"B.TXT"_s, u"テスト.txt"_s};
    }
    void patternAndHiddenNames()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, hidden);
        QFETCH(QStringList, listed);
        m_pane->S_SetPattern(pattern);
        m_pane->S_SetShowHidden(hidden);
        QCOMPARE(fileNames(), listed);
        QCOMPARE(folderItem(u".hidden"_s) != nullptr, hidden);
    }

    // Names that are not UTF-8 show, greyed and explained, and nothing acts on them.
    void namesThatAreNotUtf8AreShownAndRefused()
    {
        QSignalSpy clicked(m_pane.get(), &FilePane::fileClicked);
        const QList<QListWidgetItem*> found = files()->findItems(u"テスト.txt"_s, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QVERIFY(!found.first()->toolTip().isEmpty());
        // Unusable names are drawn in the palette's disabled text colour and carry an explanatory
        // tooltip.
        QCOMPARE(found.first()->foreground().color(), m_pane->palette().color(QPalette::Disabled, QPalette::Text));
        clickFile(u"テスト.txt"_s);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(m_prompt.last().text.contains(u"UTF-8"_s));
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);

        m_prompt.clear();
        QVERIFY(folderItem(u"フォルダ"_s));
        clickFolder(u"フォルダ"_s);
        // Clicking such a folder leaves the pane where it was and warns instead.
        QCOMPARE(m_pane->folder(), m_dir);
        QVERIFY(m_prompt.last().text.contains(u"UTF-8"_s));

        found.first()->setSelected(true);
        // Even when selected, such a file stays out of selectedFiles, so nothing built on that
        // list acts on it.
        QVERIFY(m_pane->selectedFiles().isEmpty());
    }

    void clicks()
    {
        QSignalSpy clicked(m_pane.get(), &FilePane::fileClicked);
        QSignalSpy moved(m_pane.get(), &FilePane::folderChanged);
        clickFile(u"a.txt"_s);
        QCOMPARE(clicked.count(), 1);
        // The signal carries the absolute path of the clicked file.
        QCOMPARE(clicked.first().first().toString(), m_dir + u"/a.txt"_s);

        clickFolder(u"sub"_s);
        QCOMPARE(m_pane->folder(), m_dir + u"/sub"_s);
        // Entering a folder emits folderChanged exactly once and relists the files; sub holds
        // none.
        QCOMPARE(moved.count(), 1);
        QVERIFY(files()->count() == 0);
        // The way back up is in the folder box.
        clickFolder(u"work"_s);
        QCOMPARE(m_pane->folder(), m_dir);
        QVERIFY(m_prompt.records().isEmpty());
    }

    // A load or a save lists the folder again; the user's place in the file box stays.
    void relistingTheSameFolderKeepsThePlace()
    {
        // Sixty files make the list tall enough to scroll in a 200-pixel pane. Two-digit zero
        // padding keeps the names in numeric order, f00 to f59.
        for (int i = 0; i < 60; ++i)
            QVERIFY(touch(m_dir + u"/sub/f%1.txt"_s.arg(i, 2, 10, QChar(u'0'))));
        QVERIFY(m_pane->S_SetFolder(m_dir + u"/sub"_s));
        clickFile(u"f03.txt"_s);
        files()->verticalScrollBar()->setValue(files()->verticalScrollBar()->maximum());
        const int scrolled = files()->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        QVERIFY(touch(m_dir + u"/sub/new.txt"_s));
        // Showing a file in the folder already listed relists it: the new file appears, while the
        // selection and scroll position stay.
        QVERIFY(m_pane->S_ShowFileFolder(m_dir + u"/sub/new.txt"_s));
        QVERIFY(fileNames().contains(u"new.txt"_s));
        QCOMPARE(m_pane->selectedFiles(), QStringList{m_dir + u"/sub/f03.txt"_s});
        QCOMPARE(files()->verticalScrollBar()->value(), scrolled);
        // Moving to another folder is a fresh listing, so the selection and scroll reset.
        QVERIFY(m_pane->S_SetFolder(m_dir));
        QVERIFY(m_pane->selectedFiles().isEmpty());
        QCOMPARE(files()->verticalScrollBar()->value(), 0);
    }

    // A folder is read again only when it changed: a load from it (which shows its folder
    // again) keeps the boxes as they are, a new file shows.
    void unchangedFolderIsNotReadAgain()
    {
        // Both the access and modification times go an hour back, so a later change such as
        // creating new.txt gives the folder a clearly different time.
        const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(m_dir).constData(), anHourAgo, 0), 0);
        // Refreshes so that the listing is taken at the backdated time.
        m_pane->S_Refresh();
        // A custom data role marks one file item and one folder item; if either box were rebuilt,
        // its new items would lack the mark.
        constexpr int kMark = Qt::UserRole + 50;
        const QList<QListWidgetItem*> found = files()->findItems(u"a.txt"_s, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        found.first()->setData(kMark, true);
        folderItem(u"sub"_s)->setData(0, kMark, true);

        // Showing a loaded file, setting the same folder and clicking its tree item must all leave
        // the items in place.
        QVERIFY(m_pane->S_ShowFileFolder(m_dir + u"/a.txt"_s));
        QVERIFY(m_pane->S_SetFolder(m_dir));
        clickFolder(u"work"_s);
        QVERIFY(files()->findItems(u"a.txt"_s, Qt::MatchExactly).first()->data(kMark).toBool());
        QVERIFY(folderItem(u"sub"_s)->data(0, kMark).toBool());

        QVERIFY(touch(m_dir + u"/new.txt"_s));
        // Creating new.txt changed the folder's time, so this time the folder is read again.
        QVERIFY(m_pane->S_ShowFileFolder(m_dir + u"/new.txt"_s));
        QVERIFY(fileNames().contains(u"new.txt"_s));
    }

    // A right click highlights the folder it is on while its menu is up; once the menu has gone
    // the current folder, which the file box lists, is highlighted again.
    void folderMenuLeavesTheCurrentFolderHighlighted()
    {
        QTreeWidgetItem* sub = folderItem(u"sub"_s);
        const QPoint at = folders()->visualItemRect(sub).center();
        // Press, context-menu event and release reproduce a right click. QTRY_VERIFY then waits
        // until the menu is visible.
        QTest::mousePress(folders()->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, folders()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(folders()->viewport(), &menu);
        QTest::mouseRelease(folders()->viewport(), Qt::RightButton, {}, at);
        QTRY_VERIFY(m_pane->popupMenu()->isVisible());
        QCOMPARE(folders()->currentItem(), sub);
        m_pane->popupMenu()->hide();
        // Hiding the menu must put the highlight back on the current folder without moving the
        // pane.
        QCOMPARE(folders()->currentItem(), folderItem(u"work"_s));
        QCOMPARE(m_pane->folder(), m_dir);
        QVERIFY(folders()->currentItem()->isSelected());
    }

    void folderGoneSinceListingIsNotEntered()
    {
        QVERIFY(folderItem(u"sub"_s));
        QVERIFY(QDir(m_dir + u"/sub"_s).removeRecursively());
        // The tree still holds sub from before its removal. Clicking it must not enter it, and
        // must drop the stale item.
        clickFolder(u"sub"_s);
        QCOMPARE(m_pane->folder(), m_dir);
        QVERIFY(!folderItem(u"sub"_s));
    }

    void dropsMoveThePane_data()
    {
        QTest::addColumn<bool>("onFileBox");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("folder");
        // Paths are written with {dir}, which the test replaces with m_dir, because this data
        // function runs before init sets m_dir.
        QTest::newRow("file on the file box") << true << u"{dir}/sub/in.txt"_s << u"{dir}/sub"_s;
        QTest::newRow("file on the folder box") << false << u"{dir}/sub/in.txt"_s << u"{dir}/sub"_s;
        QTest::newRow("folder") << true << u"{dir}/sub"_s << u"{dir}/sub"_s;
    }
    void dropsMoveThePane()
    {
        QFETCH(bool, onFileBox);
        QFETCH(QString, dropped);
        QFETCH(QString, folder);
        QVERIFY(touch(m_dir + u"/sub/in.txt"_s));
        // A dropped file moves the pane to its folder; a dropped folder moves the pane to that
        // folder.
        drop(onFileBox ? files()->viewport() : folders()->viewport(), dropped.replace(u"{dir}"_s, m_dir));
        QCOMPARE(m_pane->folder(), folder.replace(u"{dir}"_s, m_dir));
    }

    void popupShowsTheItemsOfItsBox()
    {
        QAction* open = m_pane->popupMenu()->findChild<QAction*>(u"mnuPopOpen"_s);
        QAction* folder = m_pane->popupMenu()->findChild<QAction*>(u"mnuPopFolder"_s);
        m_pane->S_SetPopupTarget(true, {m_dir});
        // QAction::isVisible reads the action's visible flag, so this check works while the menu
        // is closed.
        QVERIFY(!open->isVisible() && folder->isVisible());
        m_pane->S_SetPopupTarget(false, {m_dir + u"/a.txt"_s});
        QVERIFY(open->isVisible() && !folder->isVisible());
    }

    void popupItems_data()
    {
        QTest::addColumn<bool>("onFolder");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("call");     // what the shell was asked to do, "" for nothing
        QTest::newRow("open a file with its program") << false << int(FilePane::PopOpen) << u"open"_s;
        QTest::newRow("open the folder") << true << int(FilePane::PopFolder) << u"open"_s;
        QTest::newRow("file properties") << false << int(FilePane::PopProperty) << u"properties"_s;
        QTest::newRow("folder properties") << true << int(FilePane::PopProperty) << u"properties"_s;
        // Open is for files only: from the folder box it starts nothing.
        QTest::newRow("open with from the folder box does nothing") << true << int(FilePane::PopOpen) << QString();
    }
    void popupItems()
    {
        QFETCH(bool, onFolder);
        QFETCH(int, item);
        QFETCH(QString, call);
        const QString target = onFolder ? m_dir + u"/sub"_s : m_dir + u"/a.txt"_s;
        m_pane->S_SetPopupTarget(onFolder, {target});
        m_pane->S_RunPopupItem(FilePane::PopupItem(item));
        if (call.isEmpty()) {
            QVERIFY(m_shell.calls().isEmpty());
            return;
        }
        QCOMPARE(m_shell.calls().size(), 1);
        // The fake shell records what it was asked to do and the path it was asked about.
        QCOMPARE(m_shell.calls().first().what, call);
        QCOMPARE(m_shell.calls().first().program, target);
    }

    void copyPath()
    {
        m_pane->S_SetPopupTarget(false, {m_dir + u"/a.txt"_s});
        m_pane->S_RunPopupItem(FilePane::PopCopy);
        // The clipboard gets the plain path of the single target, whether file or folder.
        QCOMPARE(QApplication::clipboard()->text(), m_dir + u"/a.txt"_s);
        m_pane->S_SetPopupTarget(true, {m_dir});
        m_pane->S_RunPopupItem(FilePane::PopCopy);
        QCOMPARE(QApplication::clipboard()->text(), m_dir);
    }

    void trashRefreshesBothBoxes()
    {
        m_pane->S_SetPopupTarget(false, {m_dir + u"/a.txt"_s, m_dir + u"/c.png"_s});
        // One Yes answers one confirmation for both files; the single record shows there is no
        // prompt per file.
        m_prompt.answerMessage(MsgAnswer::Yes);
        m_pane->S_RunPopupItem(FilePane::PopTrash);
        QCOMPARE(m_prompt.records().size(), 1);
        QVERIFY(!QFile::exists(m_dir + u"/a.txt"_s));
        QVERIFY(!fileNames().contains(u"a.txt"_s));
        QVERIFY(!fileNames().contains(u"c.png"_s));

        // The folder the pane is in goes: the pane moves up to what is left.
        QVERIFY(m_pane->S_SetFolder(m_dir + u"/sub"_s));
        m_pane->S_SetPopupTarget(true, {m_dir + u"/sub"_s});
        m_prompt.answerMessage(MsgAnswer::Yes);
        m_pane->S_RunPopupItem(FilePane::PopTrash);
        QCOMPARE(m_pane->folder(), m_dir);
        QVERIFY(!folderItem(u"sub"_s));
    }

    void specialFolderButtons()
    {
        QVERIFY(QDir().mkpath(m_home.path() + u"/Desktop"_s));
        // Button objectNames carry their index. Button 0 goes to the Desktop folder under HOME,
        // which was just created.
        m_pane->findChild<QToolButton*>(u"cmdSpFolder(0)"_s)->click();
        QCOMPARE(m_pane->folder(), m_home.path() + u"/Desktop"_s);
        QCOMPARE(m_pane->findChild<QToolButton*>(u"cmdSpFolder(1)"_s)->toolTip(), u"フォルダをマイドキュメントにします"_s);
        // The folder behind button 1 was never made, so the pane stays where it is and warns.
        m_pane->findChild<QToolButton*>(u"cmdSpFolder(1)"_s)->click();
        QCOMPARE(m_pane->folder(), m_home.path() + u"/Desktop"_s);
        QVERIFY(m_prompt.last().text.startsWith(u"フォルダが見つかりません。"_s));
    }

    void driveBoxGoesToTheDrive()
    {
        QComboBox* drives = m_pane->driveBox();
        const int root = drives->findData(u"/"_s);
        QVERIFY(root >= 0);
        // The drive box starts on the entry for the mount that holds the work folder.
        QCOMPARE(drives->currentIndex(), drives->findData(QStorageInfo(m_dir).rootPath()));
        drives->setCurrentIndex(root);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // test emits it to trigger the move.
        Q_EMIT drives->activated(root);
        QCOMPARE(m_pane->folder(), u"/"_s);
    }
};

QTEST_MAIN(tst_FilePane)
#include "tst_FilePane.moc"
