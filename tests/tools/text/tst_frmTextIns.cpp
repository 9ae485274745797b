/*
 * Drives the emoticon insert dialog against a plain text area holding "ab", with a scripted prompt
 * that records messages instead of showing them. Each test builds a fresh editor widget in init
 * that parents both the area and the dialog, so the reset in cleanup deletes them together.
 * Controls are reached by object name, and the tests check the kind and face lists, insertion at
 * the selection, the warning when no face is chosen, the insert guard and closing on Escape.
 */
#include "tests/support/ScriptedPrompt.h"
#include "tools/text/frmTextIns.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class tst_frmTextIns : public QObject {
    Q_OBJECT
private:
    ScriptedPrompt m_prompt;
    // Owns the whole widget tree; the raw pointers below are its children and dangle after
    // cleanup.
    std::unique_ptr<QWidget> m_editor;
    QPlainTextEdit* m_area = nullptr;
    frmTextIns* m_dialog = nullptr;
    QComboBox* m_kinds = nullptr;
    QListWidget* m_faces = nullptr;

    // Puts the anchor at start and the caret at start + length, so a length of 0 only places the
    // caret.
    void select(int start, int length)
    {
        QTextCursor cursor = m_area->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        m_area->setTextCursor(cursor);
    }

private Q_SLOTS:
    void init()
    {
        m_prompt.clear();
        m_editor = std::make_unique<QWidget>();
        m_area = new QPlainTextEdit(m_editor.get());
        m_area->setPlainText(u"ab"_s);
        m_dialog = new frmTextIns(m_area, m_prompt, m_editor.get());
        m_kinds = m_dialog->findChild<QComboBox*>(u"cboKind"_s);
        m_faces = m_dialog->findChild<QListWidget*>(u"lstText"_s);
    }
    void cleanup() { m_editor.reset(); }

    void opensOnTheFirstKindAndFace()
    {
        QCOMPARE(m_kinds->count(), 7);
        QCOMPARE(m_kinds->currentText(), u"喜び"_s);
        QCOMPARE(m_faces->count(), 37);
        QCOMPARE(m_faces->currentItem()->text(), u"(^-^)"_s);
        QVERIFY(m_faces->currentItem()->isSelected());
    }

    void choosingAKindRefillsTheFaces()
    {
        // Row 3 is chosen first so the test proves that a kind change resets the row to 0.
        m_faces->setCurrentRow(3);
        m_kinds->setCurrentIndex(5);
        QCOMPARE(m_faces->count(), 35);
        QCOMPARE(m_faces->currentRow(), 0);
        QCOMPARE(m_faces->currentItem()->text(), u"ヽ(´ー｀)ノ"_s);
    }

    void insertsInPlaceOfTheSelectionAndStaysOpen()
    {
        m_dialog->show();
        // Selecting the "a" makes the first insert replace it; the second insert, with no
        // selection, lands at the caret just after the first face.
        select(0, 1);
        QSignalSpy inserted(m_dialog, &frmTextIns::inserted);
        m_faces->setCurrentRow(5);
        m_dialog->findChild<QPushButton*>(u"cmdInsert"_s)->click();
        QCOMPARE(m_area->toPlainText(), u"(o^-^o)b"_s);
        m_faces->setCurrentRow(0);
        m_dialog->findChild<QPushButton*>(u"cmdInsert"_s)->click();
        QCOMPARE(m_area->toPlainText(), u"(o^-^o)(^-^)b"_s);
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(inserted.count(), 2);
        // The signal carries the text as it was before the first insert.
        QCOMPARE(inserted.first().first().toString(), u"ab"_s);
    }

    void doubleClickInserts()
    {
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        select(2, 0);
        m_kinds->setCurrentIndex(4);
        QListWidgetItem* item = m_faces->item(2);
        const QPoint at = m_faces->visualItemRect(item).center();
        // A double click is the second press of two, as the window system delivers it.
        QTest::mouseClick(m_faces->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(m_faces->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(m_area->toPlainText(), u"ab(\\o\\)"_s);
    }

    void withoutAFaceItWarns()
    {
        m_faces->clearSelection();
        m_dialog->findChild<QPushButton*>(u"cmdInsert"_s)->click();
        QCOMPARE(m_area->toPlainText(), u"ab"_s);
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, u"文字列を選択して下さい！"_s);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
    }

    void guardCanRefuseAFace()
    {
        // The guard refuses the face that is current when the dialog opens, so S_Insert leaves the
        // text alone.
        m_dialog->setInsertGuard([](const QString& face) { return face != u"(^-^)"_s; });
        m_dialog->S_Insert();
        QCOMPARE(m_area->toPlainText(), u"ab"_s);
    }

    void escapeClosesAndLetsGoOfTheTextArea()
    {
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        QTest::keyClick(m_faces, Qt::Key_Escape);
        QVERIFY(!m_dialog->isVisible());
        // After Escape the dialog no longer edits the area, even when S_Insert is called directly.
        m_dialog->S_Insert();
        QCOMPARE(m_area->toPlainText(), u"ab"_s);
    }
};

QTEST_MAIN(tst_frmTextIns)
#include "tst_frmTextIns.moc"
