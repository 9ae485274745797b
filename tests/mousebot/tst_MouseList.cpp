#include "mousebot/MouseList.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Lines are single letters; a selected line is written in upper case.
namespace {

void split(const QString& picture, QStringList& lines, QList<bool>& selected)
{
    for (QChar c : picture) {
        lines.append(QString(c.toLower()));
        selected.append(c.isUpper());
    }
}

QString join(const QStringList& lines, const QList<bool>& selected)
{
    QString picture;
    for (qsizetype i = 0; i < lines.size(); ++i)
        picture += selected[i] ? lines[i].toUpper() : lines[i];
    return picture;
}

} // namespace

class tst_MouseList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void edit_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("up one") << u"up"_s << u"abCd"_s << u"aCbd"_s;
        QTest::newRow("up a block") << u"up"_s << u"aBCd"_s << u"BCad"_s;
        QTest::newRow("up apart") << u"up"_s << u"abCdE"_s << u"aCbEd"_s;
        QTest::newRow("up with the first selected") << u"up"_s << u"AbCd"_s << u"AbCd"_s;
        QTest::newRow("down a block") << u"down"_s << u"aBCd"_s << u"adBC"_s;
        QTest::newRow("down with the last selected") << u"down"_s << u"aBcD"_s << u"aBcD"_s;
        QTest::newRow("remove apart") << u"remove"_s << u"AbCd"_s << u"bd"_s;
        QTest::newRow("remove all") << u"remove"_s << u"ABC"_s << QString();
        QTest::newRow("empty list") << u"up"_s << QString() << QString();
    }
    void edit()
    {
        QFETCH(QString, operation);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QStringList lines;
        QList<bool> selected;
        split(before, lines, selected);
        if (operation == u"up"_s)
            MouseList::S_MoveUp(lines, selected);
        else if (operation == u"down"_s)
            MouseList::S_MoveDown(lines, selected);
        else
            MouseList::S_RemoveSelected(lines, selected);
        QCOMPARE(join(lines, selected), after);
    }
};

QTEST_GUILESS_MAIN(tst_MouseList)
#include "tst_MouseList.moc"
