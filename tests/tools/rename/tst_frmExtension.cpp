/*
 * Drives the extension dialog frmExtension through its widgets, found by object name, and checks
 * the pattern list, the joined result and the prompts the dialog raises. ScriptedPrompt receives
 * the dialog's messages and records them, so a test can read the text of the last one. init makes
 * a fresh dialog for each test, and cleanup clears both the dialog and the records so nothing
 * carries over. The ExtensionCatalogue entries are also checked directly for their count and
 * layout.
 */
#include "tests/support/ScriptedPrompt.h"
#include "tools/rename/ExtensionCatalogue.h"
#include "tools/rename/frmExtension.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_frmExtension : public QObject {
    Q_OBJECT
private:
    ScriptedPrompt m_prompt;
    std::unique_ptr<frmExtension> m_dialog;

    // Widgets are looked up by object name on each call, so a renamed widget makes these return
    // null.
    QListWidget* list() const { return m_dialog->findChild<QListWidget*>(u"lstExtension"_s); }
    QComboBox* catalogueBox() const { return m_dialog->findChild<QComboBox*>(u"cboExtension"_s); }
    QLineEdit* box() const { return m_dialog->findChild<QLineEdit*>(u"txtExtension"_s); }
    // Button names such as cmdAdd(0) include the parentheses.
    void click(const QString& name) const { m_dialog->findChild<QPushButton*>(name)->click(); }
    QStringList patterns() const
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out.append(list()->item(i)->text());
        return out;
    }

private Q_SLOTS:
    void init() { m_dialog = std::make_unique<frmExtension>(m_prompt); }
    void cleanup()
    {
        m_dialog.reset();
        m_prompt.clear();
    }

    void catalogue_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("first") << 0 << u"*.*   全ファイル"_s;
        // Each pattern is padded with spaces to six characters, with at least one space before the
        // description: *.* gets three spaces, *.html gets one.
        QTest::newRow("one-letter extension") << 21 << u"*.c   C言語ソース"_s;
        QTest::newRow("split piece") << 2 << u"*.001 分割ファイル"_s;
        QTest::newRow("six characters, no padding") << 64 << u"*.html HTMLファイル"_s;
        QTest::newRow("last") << 158 << u"*.zip 圧縮ファイル"_s;
    }
    void catalogue()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        const QStringList entries = ExtensionCatalogue::entries();
        // The catalogue holds 159 entries, indexed 0 to 158.
        QCOMPARE(entries.size(), 159);
        QCOMPARE(entries.at(index), text);
    }

    void opening_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QStringList>("listed");
        // *.* means all files, so the list starts empty.
        QTest::newRow("all files lists nothing") << u"*.*"_s << QStringList();
        QTest::newRow("two patterns") << u"*.jpg;*.gif"_s << QStringList{u"*.jpg"_s, u"*.gif"_s};
    }
    void opening()
    {
        QFETCH(QString, given);
        QFETCH(QStringList, listed);
        m_dialog->S_Prepare(given);
        QCOMPARE(patterns(), listed);
        // Preparing the dialog resets the catalogue choice to its first entry.
        QCOMPARE(catalogueBox()->currentIndex(), 0);
    }

    void addApplyAndCancel()
    {
        m_dialog->S_Prepare(u"*.*"_s);
        catalogueBox()->setCurrentIndex(21);
        click(u"cmdAdd(0)"_s);
        // Adding the same catalogue pattern twice lists it only once.
        click(u"cmdAdd(0)"_s);
        QCOMPARE(patterns(), QStringList{u"*.c"_s});
        // Spaces around the typed text are trimmed before it is added.
        box()->setText(u" *.jpg "_s);
        click(u"cmdAdd(1)"_s);
        QCOMPARE(patterns(), (QStringList{u"*.c"_s, u"*.jpg"_s}));
        click(u"cmdOK"_s);
        // OK joins the listed patterns with semicolons.
        QCOMPARE(m_dialog->result(), u"*.c;*.jpg"_s);

        m_dialog->S_Prepare(u"*.txt"_s);
        click(u"cmdClear"_s);
        // OK with an empty list is refused with a prompt.
        click(u"cmdOK"_s);
        QCOMPARE(m_prompt.last().text, u"拡張子が正しく設定されていません！"_s);
        click(u"cmdCancel"_s);
        // Cancel keeps the pattern that was passed to S_Prepare.
        QCOMPARE(m_dialog->result(), u"*.txt"_s);
    }

    void patternBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("*.t") << u"*.t"_s << true;
        // The box accepts only *. followed by an extension with no further dot. One letter is
        // enough.
        QTest::newRow("two dots") << u"*.tar.gz"_s << false;
        QTest::newRow("too short") << u"ab"_s << false;
        QTest::newRow("no star-dot") << u"a.txt"_s << false;
        QTest::newRow("only star-dot") << u"*."_s << false;
    }
    void patternBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        m_dialog->S_Prepare(u"*.*"_s);
        box()->setText(typed);
        QCOMPARE(m_dialog->F_CheckBox(), accepted);
        // A refusal raises exactly one prompt, and an accepted pattern raises none.
        QCOMPARE(m_prompt.records().size(), accepted ? 0 : 1);
        if (!accepted)
            QCOMPARE(m_prompt.last().text, u"拡張子は *.aaa のように記述して下さい"_s);
    }

    void letterKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("selected");
        // A letter key selects a catalogue entry whose extension starts with that letter.
        QTest::newRow("Z") << int(Qt::Key_Z) << u"*.zip 圧縮ファイル"_s;
        QTest::newRow("M") << int(Qt::Key_M) << u"*.mac 画像ファイル"_s;
    }
    void letterKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, selected);
        m_dialog->S_Prepare(u"*.*"_s);
        QTest::keyClick(catalogueBox(), Qt::Key(key));
        QCOMPARE(catalogueBox()->currentText(), selected);
    }

    void deleteSelectsNeighbour()
    {
        m_dialog->S_Prepare(u"*.a;*.b;*.c"_s);
        list()->setCurrentRow(2);
        // Deleting the last row selects the row before it.
        click(u"cmdDelete"_s);
        QCOMPARE(patterns(), (QStringList{u"*.a"_s, u"*.b"_s}));
        QCOMPARE(list()->currentRow(), 1);
    }
};

QTEST_MAIN(tst_frmExtension)
#include "tst_frmExtension.moc"
