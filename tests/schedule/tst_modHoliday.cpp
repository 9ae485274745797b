/*
 * Checks the holiday lookup against a table of dates. For each row the returned name must equal
 * the expected one, where empty means not a holiday, and the yes/no query must agree with it. The
 * rows sit on the edges where a rule starts, ends, moves to a Monday or changes name. They also
 * cover computed equinoxes, one-off days, substitute days and single days lying between two
 * holidays.
 */
#include "schedule/modHoliday.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class tst_modHoliday : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void name_data();
    void name();
};

void tst_modHoliday::name_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    // An empty brace argument builds an empty expected name: a date that must not be a holiday.
    const auto row = [](const char* tag, int y, int m, int d, const QString& name) {
        QTest::newRow(tag) << QDate(y, m, d) << name;
    };
    // The law takes effect.
    row("before the law", 1948, 5, 3, {});
    row("first autumn equinox", 1948, 9, 23, u"秋分の日"_s);
    row("first new year", 1949, 1, 1, u"元日"_s);
    // Coming of age: fixed, then the second Monday.
    row("adults fixed", 1999, 1, 15, u"成人の日"_s);
    // The next year the fixed date gives nothing, because the day has moved to a Monday (the 10th
    // in 2000).
    row("adults fixed gone", 2000, 1, 15, {});
    row("adults Monday", 2000, 1, 10, u"成人の日"_s);
    row("adults Monday 2024", 2024, 1, 8, u"成人の日"_s);
    // Foundation day from 1967.
    row("foundation before", 1966, 2, 11, {});
    row("foundation", 1967, 2, 11, u"建国記念の日"_s);
    // Equinoxes computed.
    row("spring 1949", 1949, 3, 21, u"春分の日"_s);
    row("spring 2000", 2000, 3, 20, u"春分の日"_s);
    row("spring 2024", 2024, 3, 20, u"春分の日"_s);
    // The equinox rows cover both days a year can fall on: the 21st in 2023 against the 20th in
    // 2024, and in 2012 the 22nd with the 23rd excluded.
    row("spring 2023 is 21st", 2023, 3, 21, u"春分の日"_s);
    row("autumn 2012 is 22nd", 2012, 9, 22, u"秋分の日"_s);
    row("autumn 2012 not 23rd", 2012, 9, 23, {});
    row("autumn 1979", 1979, 9, 24, u"秋分の日"_s);
    // 29 April through the eras; the Emperor's birthday moves.
    row("showa birthday", 1988, 4, 29, u"天皇誕生日"_s);
    row("greenery on 29 April", 1989, 4, 29, u"みどりの日"_s);
    row("showa day", 2007, 4, 29, u"昭和の日"_s);
    row("heisei birthday", 1989, 12, 23, u"天皇誕生日"_s);
    row("no birthday 2019", 2019, 12, 23, {});
    row("reiwa birthday", 2020, 2, 23, u"天皇誕生日"_s);
    row("greenery on 4 May", 2007, 5, 4, u"みどりの日"_s);
    row("constitution", 1950, 5, 3, u"憲法記念日"_s);
    row("children", 1950, 5, 5, u"こどもの日"_s);
    // Marine day: none, fixed, third Monday, moved.
    row("marine before", 1995, 7, 20, {});
    row("marine fixed", 1996, 7, 20, u"海の日"_s);
    row("marine Monday", 2003, 7, 21, u"海の日"_s);
    row("marine 2020", 2020, 7, 23, u"海の日"_s);
    // In 2020 and 2021 the day sits on other dates, and the usual Monday in 2020 must be empty.
    row("marine 2020 Monday not", 2020, 7, 20, {});
    row("marine 2021", 2021, 7, 22, u"海の日"_s);
    // Mountain day.
    row("mountain before", 2015, 8, 11, {});
    row("mountain", 2016, 8, 11, u"山の日"_s);
    row("mountain 2020", 2020, 8, 10, u"山の日"_s);
    row("mountain 2021", 2021, 8, 8, u"山の日"_s);
    // The day falls on a Sunday in 2021, so the next day becomes the substitute.
    row("mountain 2021 substitute", 2021, 8, 9, u"振替休日"_s);
    // Respect for the aged.
    row("aged before", 1965, 9, 15, {});
    row("aged fixed", 2002, 9, 15, u"敬老の日"_s);
    row("aged 2003", 2003, 9, 15, u"敬老の日"_s);
    row("aged 2004 not 15", 2004, 9, 15, {});
    row("aged 2004", 2004, 9, 20, u"敬老の日"_s);
    // Sports day.
    row("sports fixed", 1966, 10, 10, u"体育の日"_s);
    row("sports Monday", 2000, 10, 9, u"体育の日"_s);
    row("sports 2019", 2019, 10, 14, u"体育の日"_s);
    row("sports renamed", 2022, 10, 10, u"スポーツの日"_s);
    row("sports 2020", 2020, 7, 24, u"スポーツの日"_s);
    row("sports 2020 October not", 2020, 10, 12, {});
    row("sports 2021", 2021, 7, 23, u"スポーツの日"_s);
    row("culture", 1948, 11, 3, u"文化の日"_s);
    row("labour", 2023, 11, 23, u"勤労感謝の日"_s);
    // One-off days.
    row("wedding 1959", 1959, 4, 10, u"皇太子明仁親王の結婚の儀"_s);
    row("funeral 1989", 1989, 2, 24, u"昭和天皇の大喪の礼"_s);
    row("enthronement 1990", 1990, 11, 12, u"即位礼正殿の儀"_s);
    row("wedding 1993", 1993, 6, 9, u"皇太子徳仁親王の結婚の儀"_s);
    row("accession 2019", 2019, 5, 1, u"天皇の即位の日"_s);
    row("enthronement 2019", 2019, 10, 22, u"即位礼正殿の儀の行われる日"_s);
    // Substitute holidays: none before 1973-04-12, then the Monday, then the next free day.
    row("no substitute 1973 Feb", 1973, 2, 12, {});
    row("first substitute", 1973, 4, 30, u"振替休日"_s);
    row("substitute Monday", 2006, 1, 2, u"振替休日"_s);
    // A holiday on a Monday gives no substitute on the Tuesday.
    row("no substitute for a Monday holiday", 2003, 5, 6, {});
    // A Sunday holiday inside a run of holidays pushes the substitute past the run to the first
    // free day.
    row("substitute after golden week", 2008, 5, 6, u"振替休日"_s);
    row("substitute after Sunday 3 May", 2015, 5, 6, u"振替休日"_s);
    row("substitute 2019 Oct", 2019, 11, 4, u"振替休日"_s);
    // Days between two holidays.
    row("4 May 1988", 1988, 5, 4, u"国民の休日"_s);
    // A day between two holidays that is itself a Sunday stays plain.
    row("4 May on Sunday 1986", 1986, 5, 4, {});
    // When the Sunday before is a holiday, that day is named as the substitute, not as a day
    // between holidays.
    row("4 May substitute 1987", 1987, 5, 4, u"振替休日"_s);
    row("silver week 2009", 2009, 9, 22, u"国民の休日"_s);
    row("30 April 2019", 2019, 4, 30, u"国民の休日"_s);
    row("2 May 2019", 2019, 5, 2, u"国民の休日"_s);
    row("ordinary day", 2024, 6, 12, {});
}

void tst_modHoliday::name()
{
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    QCOMPARE(modHoliday::F_GetHolidayName(date), expected);
    // Both functions are checked on every row, so they cannot disagree.
    QCOMPARE(modHoliday::IsHoliday(date), !expected.isEmpty());
}

// No widgets are built, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_modHoliday)
#include "tst_modHoliday.moc"
