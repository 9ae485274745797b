/*
 * Checks the link extractor without a GUI, in three groups. The first group runs whole texts
 * through F_ExtractAll and compares the joined result, one link per line ending in \r\n. The
 * second group checks the text preparation and parent-folder resolution helpers on their own. The
 * last group drives a LinkExtractor object step by step through start, step, requestStop, state,
 * percent and result. This covers the result limit, stopping part way and restarting after a stop.
 */
#include "tools/getlink/LinkExtractor.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_LinkExtractor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every row uses an empty prefix except "prefix in front". The two flags decide whether page
    // names such as .html/.HTM and .com addresses are dropped.
    void extracts_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("ignoreHtml");
        QTest::addColumn<bool>("ignoreCom");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("expected");

        QTest::newRow("one zip link")
            << u"<p>Get it</p><A HREF=\"http://example.org/pub/tool.zip\">tool</A>"_s << true << true << QString()
            << u"http://example.org/pub/tool.zip\r\n"_s;
        QTest::newRow("lower case, unquoted, relative")
            << u"<a href=files/a.lzh>a</a> <a href=b.txt>b</a>"_s << true << true << QString()
            << u"files/a.lzh\r\nb.txt\r\n"_s;
        QTest::newRow("mixed case HREF")
            << u"<A hReF=\"x.gif\">x</A>"_s << true << true << QString() << u"x.gif\r\n"_s;
        QTest::newRow("pages dropped")
            << u"<a href=\"a.html\">a</a><a href=\"b.HTM\">b</a><a href=\"c.zip\">c</a>"_s << true << true << QString()
            << u"c.zip\r\n"_s;
        QTest::newRow("pages kept")
            << u"<a href=\"a.html\">a</a><a href=\"b.HTM\">b</a><a href=\"c.zip\">c</a>"_s << false << true << QString()
            << u"a.html\r\nb.HTM\r\nc.zip\r\n"_s;
        QTest::newRow(".com dropped")
            << u"<a href=\"http://www.example.com\">e</a><a href=\"x.exe\">x</a>"_s << true << true << QString()
            << u"x.exe\r\n"_s;
        QTest::newRow(".com kept")
            << u"<a href=\"http://www.example.com\">e</a>"_s << true << false << QString()
            << u"http://www.example.com\r\n"_s;
        // Expects an empty result from all six links, including the one whose value carries its
        // own single quotes. It also shows that an empty result still ends in Done.
        QTest::newRow("folders, anchors, queries and names without a dot are never taken")
            << u"<a href=\"http://a.org/dir/\">d</a><a href=\"#top\">t</a><a href=\"s.cgi?\">q</a>"
               "<a href=\"x.cgi?a=1&\">q</a><a href=\"README\">r</a><a href=\"'y.zip'\">y</a>"_s
            << true << true << QString() << QString();
        // Only a dot among the last five characters keeps a name. "a.jpeg" ends in ".jpeg" and
        // "a.tar.bz2" ends in "r.bz2", so both are kept. "a.b/longname" ends in "gname", which has
        // no dot, so it is dropped.
        QTest::newRow("the dot must be in the last five characters")
            << u"<a href=\"a.b/longname\">a</a><a href=\"a.jpeg\">b</a><a href=\"a.tar.bz2\">c</a>"_s << true << true
            << QString() << u"a.jpeg\r\na.tar.bz2\r\n"_s;
        QTest::newRow("TARGET= after a quoted HREF")
            << u"<a href=\"pics/a.jpg\" target=\"_blank\">a</a>"_s << true << true << QString() << u"pics/a.jpg\r\n"_s;
        QTest::newRow("prefix in front")
            << u"<a href=\"a.zip\">a</a>"_s << true << true << u"http://www.x.jp/"_s << u"http://www.x.jp/a.zip\r\n"_s;
        QTest::newRow("links across line breaks of any kind")
            << u"<a href=\r\n\"a.zip\"\n>a</a><a href=\r\"b.zip\">b</a>"_s << true << true << QString()
            << u"a.zip\r\nb.zip\r\n"_s;
        QTest::newRow("blanks folded around the value")
            << u"<a href=   \"  a.zip  \"   >a</a>"_s << true << true << QString() << u"a.zip\r\n"_s;
        // The search runs only from the first "<A" to the last "</A>". An HREF outside that span
        // is lost unless the text has no anchor at all, as the next two rows show.
        QTest::newRow("HREF before the first <A is cut off")
            << u"<link href=\"style.css\"><A HREF=\"a.zip\">a</A>"_s << true << true << QString() << u"a.zip\r\n"_s;
        QTest::newRow("HREF after the last </A> is cut off")
            << u"<a href=\"a.zip\">a</a><area href=\"b.zip\">"_s << true << true << QString() << u"a.zip\r\n"_s;
        QTest::newRow("no anchors at all: the whole text is searched")
            << u"<area href=\"b.zip\">"_s << true << true << QString() << u"b.zip\r\n"_s;
        // The second anchor never closes its opening tag before "</a>", so only the first link
        // comes out.
        QTest::newRow("unclosed tag ends the run")
            << u"<a href=\"a.zip\">a</a><a href=\"b.zip\"</a>"_s << true << true << QString() << u"a.zip\r\n"_s;
        QTest::newRow("HREF= with nothing after it")
            << u"<a href=>x</a><a href=\"\">y</a>"_s << true << true << QString() << QString();
        QTest::newRow("non-ASCII names")
            << u"<a href=\"画像/写真.jpg\">写真</a>"_s << true << true << QString() << u"画像/写真.jpg\r\n"_s;
    }
    void extracts()
    {
        QFETCH(QString, html);
        QFETCH(bool, ignoreHtml);
        QFETCH(bool, ignoreCom);
        QFETCH(QString, prefix);
        QFETCH(QString, expected);
        // The state starts at Idle and is passed by pointer. Every row, even one with no links,
        // must leave it at Done.
        LinkExtractor::State state = LinkExtractor::State::Idle;
        QCOMPARE(LinkExtractor::F_ExtractAll(html, {ignoreHtml, ignoreCom, prefix}, &state), expected);
        QCOMPARE(state, LinkExtractor::State::Done);
    }

    void prepares_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("cut at both ends") << u"head <A x>y</A> tail"_s << u"<A x>y<"_s;
        // Runs of blanks first fold to one blank, and then blanks beside tags go. "<a   x>   <b>
        // c  </a>" therefore becomes "<a x><b>c<", which keeps the "<" of the closing tag.
        QTest::newRow("blanks folded, then around tags") << u"<a   x>   <b>  c  </a>"_s << u"<a x><b>c<"_s;
        // This text is shorter than kShrinkLength, so tags and "&nbsp;" pass through untouched.
        QTest::newRow("small text keeps its tags") << u"<a x><TD>&nbsp;<img src=a></a>"_s << u"<a x><TD>&nbsp;<img src=a><"_s;
    }
    void prepares()
    {
        QFETCH(QString, source);
        QFETCH(QString, expected);
        QCOMPARE(LinkExtractor::F_Prepare(source), expected);
    }

    void shrinksLargeSourcesOnly()
    {
        // The length that decides is the one before line breaks go.
        const QString row = u"<TR><td>&nbsp;<IMG src=x WIDTH=1><!-- c --></td></tr>"_s;
        QString body;
        // Each row adds its \r\n before the length is checked. The body therefore reaches
        // kShrinkLength only when line breaks are counted, which is the length that the threshold
        // is held against.
        while (body.size() < LinkExtractor::kShrinkLength)
            body += row + u"\r\n"_s;
        const QString prepared = LinkExtractor::F_Prepare(u"<a href=\"a.zip\">"_s + body + u"</a>"_s);
        QVERIFY(!prepared.contains(u"<TR>"_s, Qt::CaseInsensitive));
        QVERIFY(!prepared.contains(u"&nbsp;"_s));
        QVERIFY(!prepared.contains(u"<IMG"_s));
        QVERIFY(!prepared.contains(u"  "_s));
        // Each row shrinks to "src=x 1>c ". The table tags, "&nbsp;", "<IMG", "WIDTH=" and the
        // comment marks all go.
        QVERIFY(prepared.startsWith(u"<a href=\"a.zip\">src=x 1>c src=x 1>c "_s));
    }

    void stopsAtTheResultLimit()
    {
        QString html;
        const QString link = u"<a href=\"http://example.org/files/archive%1.zip\">x</a>\r\n"_s;
        // Padding every number to five digits makes each result line exactly 43 characters, \r\n
        // included. That keeps the overshoot bound of 50 used below valid for every line.
        for (int i = 0; i < 3000; ++i)
            html += link.arg(i, 5, 10, QChar(u'0'));
        LinkExtractor extractor;
        extractor.start(html, {});
        // Steps until the run leaves Running. 3000 lines of 43 characters are far more than the
        // limit, so it ends in Full, not Done.
        while (extractor.step() == LinkExtractor::State::Running) {
        }
        QCOMPARE(extractor.state(), LinkExtractor::State::Full);
        QVERIFY(extractor.result().size() >= LinkExtractor::kResultLimit);
        // The limit is checked after every link, so at most one link lies past it.
        QVERIFY(extractor.result().size() < LinkExtractor::kResultLimit + 50);
        QVERIFY(extractor.result().endsWith(u".zip\r\n"_s));
        // Below 100 because the run stopped before it reached the end of the text.
        QVERIFY(extractor.percent() < 100);
    }

    void stopKeepsWhatWasFound()
    {
        LinkExtractor extractor;
        extractor.start(u"<a href=a.zip>a</a><a href=b.zip>b</a><a href=c.zip>c</a>"_s, {});
        QCOMPARE(extractor.step(), LinkExtractor::State::Running);
        // The prepared text is 54 characters because everything after the "<" of the final "</a>"
        // is cut. The first step ends after the 14-character "<a href=a.zip>", and 1400 / 54 is
        // 25.9. Getting 26 rather than 25 shows the percentage is not simply truncated.
        QCOMPARE(extractor.percent(), 26);  // 14 of 54 characters gone through
        extractor.requestStop();
        QCOMPARE(extractor.step(), LinkExtractor::State::Stopped);
        QCOMPARE(extractor.result(), u"a.zip\r\n"_s);
        // A new start clears the stop.
        extractor.start(u"<a href=a.zip>a</a>"_s, {});
        QCOMPARE(extractor.step(), LinkExtractor::State::Running);
        QCOMPARE(extractor.step(), LinkExtractor::State::Done);
    }

    void resolvesParents_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one level") << u"http://a.jp/b/c/../x.zip\r\n"_s << u"http://a.jp/b/x.zip\r\n"_s;
        QTest::newRow("only lines with ../ change")
            << u"a/b.zip\r\nhttp://a.jp/b/../y.zip\r\n"_s << u"a/b.zip\r\nhttp://a.jp/y.zip\r\n"_s;
        QTest::newRow("two levels climb twice") << u"http://a.jp/b/c/../../x.zip\r\n"_s << u"http://a.jp/x.zip\r\n"_s;
        QTest::newRow("two apart") << u"http://a.jp/b/c/../d/../x.zip\r\n"_s << u"http://a.jp/b/x.zip\r\n"_s;
        // A "../" with no folder before it has nothing to climb out of, so it stays as written.
        QTest::newRow("leading ../ stays") << u"../x.zip\r\n"_s << u"../x.zip\r\n"_s;
        // Here "a/" absorbs only the first "../", and the whole line is left unchanged.
        QTest::newRow("no folder left stays") << u"a/../../x.zip\r\n"_s << u"a/../../x.zip\r\n"_s;
        QTest::newRow("nothing to resolve") << u"a.zip\r\n"_s << u"a.zip\r\n"_s;
    }
    void resolvesParents()
    {
        QFETCH(QString, result);
        QFETCH(QString, expected);
        QCOMPARE(LinkExtractor::F_ResolveParents(result), expected);
    }

    void blankSources_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("blank");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("blanks") << u"   "_s << true;
        QTest::newRow("text") << u" a "_s << false;
        // Only spaces, or no text at all, count as blank.
        QTest::newRow("a line break is text") << u"\r\n"_s << false;
    }
    void blankSources()
    {
        QFETCH(QString, source);
        QFETCH(bool, blank);
        QCOMPARE(LinkExtractor::F_IsBlank(source), blank);
    }
};

QTEST_GUILESS_MAIN(tst_LinkExtractor)
#include "tst_LinkExtractor.moc"
