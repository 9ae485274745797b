/*
 * Checks QtPrompt's helpers and its message box without waiting on a user. nameFilters turns a
 * flat list of description and pattern pairs into filter strings for Qt's file dialog.
 * createMessageBox maps the program's icon and button values to QMessageBox ones and falls back to
 * the title given to the constructor, and answerOf maps the button pressed back to a MsgAnswer.
 */
#include "platform/QtPrompt.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class tst_QtPrompt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nameFilters_data()
    {
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all files") << QStringList{u"全てのファイル"_s, u"*.*"_s}
                                   << QStringList{u"全てのファイル (*)"_s};
        QTest::newRow("pattern list") << QStringList{u"画像"_s, u"*.bmp;*.jpg"_s, u"テキスト"_s, u"*.txt"_s}
                                      << QStringList{u"画像 (*.bmp *.jpg)"_s, u"テキスト (*.txt)"_s};
        // A last entry without its pattern is dropped.
        QTest::newRow("odd tail ignored") << QStringList{u"a"_s, u"*.a"_s, u"b"_s}
                                          << QStringList{u"a (*.a)"_s};
        // When the description already ends with its patterns in brackets, they are not added
        // again; semicolons still become spaces and *.* still becomes *.
        QTest::newRow("description holding its pattern")
            << QStringList{u"テキストファイル (*.txt)"_s, u"*.txt"_s} << QStringList{u"テキストファイル (*.txt)"_s};
        QTest::newRow("description holding its patterns")
            << QStringList{u"画像 (*.bmp;*.jpg)"_s, u"*.bmp;*.jpg"_s} << QStringList{u"画像 (*.bmp *.jpg)"_s};
        QTest::newRow("description holding every file")
            << QStringList{u"すべて (*.*)"_s, u"*.*"_s} << QStringList{u"すべて (*)"_s};
        // Brackets that do not hold the patterns stay part of the description, and the patterns
        // are appended.
        QTest::newRow("brackets naming something else")
            << QStringList{u"表 (旧形式)"_s, u"*.csv"_s} << QStringList{u"表 (旧形式) (*.csv)"_s};
    }
    void nameFilters()
    {
        QFETCH(QStringList, pairs);
        QFETCH(QStringList, expected);
        QCOMPARE(QtPrompt::nameFilters(pairs), expected);
    }

    void messageBoxCarriesIconButtonsAndTitle_data()
    {
        // Enum values travel as int columns, so the data table needs no extra type registration
        // for them.
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("expectedIcon");
        QTest::addColumn<int>("expectedButtons");
        QTest::addColumn<QString>("expectedTitle");
        // An empty title gives the program name passed as the constructor's first argument.
        QTest::newRow("warning, program title") << int(MsgIcon::Exclamation) << int(MsgButtons::Ok) << QString()
                                                << int(QMessageBox::Warning) << int(QMessageBox::Ok)
                                                << u"はこにわ～"_s;
        QTest::newRow("question yes/no, own title")
            << int(MsgIcon::Question) << int(MsgButtons::YesNo) << u"確認"_s << int(QMessageBox::Question)
            << int(QMessageBox::Yes | QMessageBox::No) << u"確認"_s;
        QTest::newRow("information yes/no/cancel")
            << int(MsgIcon::Information) << int(MsgButtons::YesNoCancel) << QString()
            << int(QMessageBox::Information) << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
            << u"はこにわ～"_s;
    }
    void messageBoxCarriesIconButtonsAndTitle()
    {
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(QString, title);
        QFETCH(int, expectedIcon);
        QFETCH(int, expectedButtons);
        QFETCH(QString, expectedTitle);
        QtPrompt prompt(u"はこにわ～"_s, u"/"_s);
        auto box = prompt.createMessageBox(nullptr, u"本文"_s, MsgIcon(icon), MsgButtons(buttons), title);
        QCOMPARE(int(box->icon()), expectedIcon);
        QCOMPARE(int(box->standardButtons()), expectedButtons);
        QCOMPARE(box->windowTitle(), expectedTitle);
        QCOMPARE(box->text(), u"本文"_s);
    }

    void answersFollowTheButtonPressed()
    {
        QtPrompt prompt(u"はこにわ～"_s, u"/"_s);
        auto box = prompt.createMessageBox(nullptr, u"保存しますか？"_s, MsgIcon::Question,
                                           MsgButtons::YesNoCancel, {});
        // The click is queued on the box so it runs inside exec's loop; with the box as the
        // timer's context, the click cannot fire once the box is gone.
        QTimer::singleShot(0, box.get(), [&] { box->button(QMessageBox::No)->click(); });
        QCOMPARE(QtPrompt::answerOf(box->exec()), MsgAnswer::No);
    }
};

QTEST_MAIN(tst_QtPrompt)
#include "tst_QtPrompt.moc"
