/*
 * Reduces the HTML once in start and then walks it one "HREF=" per step, so a caller can
 * interleave steps with other work; F_ExtractAll runs the same steps in a loop. m_pos only moves
 * forward, and m_length is fixed at the prepared size, which is what percent compares against.
 */
#include "tools/getlink/LinkExtractor.h"

#include <QStringList>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kHref = u"HREF="_s;

// Everything before the first "<A " and after the "<" of the last "</A>" goes; a missing
// marker cuts nothing at its end.
QString cutToAnchors(const QString& source)
{
    QString text = source;
    const qsizetype first = text.indexOf(u"<A "_s, 0, Qt::CaseInsensitive);
    // Only a first above 0 cuts, since at 0 there is nothing before the anchor. Example: "x<A
    // HREF=a>b</A>y" becomes "<A HREF=a>b</A>y", then the "</A>" at index 11 truncates it to "<A
    // HREF=a>b<".
    if (first > 0)
        text.remove(0, first);
    const qsizetype last = text.lastIndexOf(u"</A>"_s, -1, Qt::CaseInsensitive);
    if (last >= 0)
        text.truncate(last + 1);
    return text;
}

// Files saved on Linux end their lines with LF alone, and old Mac files with CR: every kind of
// line break is removed, as CR LF is.
void removeLineBreaks(QString& text)
{
    text.remove(u"\r\n"_s);
    text.remove(u'\n');
    text.remove(u'\r');
}

void shrink(QString& text)
{
    for (const QString& tag : {u"<TD>"_s, u"<TR>"_s, u"</TD>"_s, u"</TR>"_s, u"<BR>"_s, u"<P>"_s, u"<B>"_s,
                               u"</B>"_s, u"</DIV>"_s, u"<HR>"_s, u"</FONT>"_s})
        text.remove(tag, Qt::CaseInsensitive);
    // Comment markers and "&nbsp;" are matched case-sensitively; the tag names above are matched
    // case-insensitively.
    text.remove(u"-->"_s, Qt::CaseSensitive);
    text.remove(u"&nbsp;"_s, Qt::CaseSensitive);
    // Only the opening word is replaced by a blank, which keeps the text on either side apart.
    // Attribute values that follow it stay, and their blanks are folded later.
    for (const QString& start : {u"<DIV"_s, u"<FONT "_s, u"<IMG "_s, u"WIDTH="_s, u"HEIGHT="_s, u"BORDER="_s,
                                 u"ALIGN="_s})
        text.replace(start, u" "_s, Qt::CaseInsensitive);
    text.replace(u"<!--"_s, u" "_s, Qt::CaseSensitive);
}

void foldBlanks(QString& text)
{
    // Each pass halves every run of blanks, so the loop ends once none is left. For example, "a
    // <b" becomes "a <b", and then, below, "a<b".
    while (text.contains(u"  "_s))
        text.replace(u"  "_s, u" "_s);
    text.replace(u" <"_s, u"<"_s);
    text.replace(u"> "_s, u">"_s);
}

QStringView lastFive(QStringView text)
{
    // The extension test looks at no more than this tail, so ".html" just fits, while a dot
    // further back, as in "a.b/file", does not count.
    return text.size() > 5 ? text.right(5) : text;
}

// The folder before the first "../" taken away; false when there is no folder to take.
bool resolveFirstParent(QString& line)
{
    const qsizetype at = line.indexOf(u"../"_s);
    if (at < 0)
        return false;
    QString before = line.left(at);
    before.chop(1);
    const qsizetype slash = before.lastIndexOf(u'/');
    if (slash < 0)
        return false;
    line = before.left(slash + 1) + line.mid(at + 3);
    return true;
}

}  // namespace

bool LinkExtractor::F_IsBlank(QStringView source)
{
    // Only the space character counts as blank. An empty source also returns true, while a tab or
    // line break makes the source non-blank.
    for (const QChar c : source) {
        if (c != u' ')
            return false;
    }
    return true;
}

QString LinkExtractor::F_Prepare(const QString& source)
{
    QString text = cutToAnchors(source);
    // The length is taken after the cut but before line breaks go, so the breaks in the anchor
    // part count toward kShrinkLength.
    const qsizetype remembered = text.size();
    removeLineBreaks(text);
    if (remembered >= kShrinkLength)
        shrink(text);
    foldBlanks(text);
    return text;
}

QString LinkExtractor::F_Candidate(QStringView between, const QString& prefix)
{
    QString candidate = between.toString();
    // Example: ` "files/a.zip" target="_blank"` loses its quotes, is cut before "target=" and
    // trimmed to "files/a.zip". Only then is the prefix added, so any blanks in the prefix itself
    // stay.
    candidate.remove(u'"');
    const qsizetype target = candidate.indexOf(u"TARGET="_s, 0, Qt::CaseInsensitive);
    if (target >= 0)
        candidate.truncate(target);
    // Blanks only: a tab or a line break is part of what the page wrote.
    qsizetype begin = 0;
    qsizetype end = candidate.size();
    while (begin < end && candidate.at(begin) == u' ')
        ++begin;
    while (end > begin && candidate.at(end - 1) == u' ')
        --end;
    return prefix + candidate.mid(begin, end - begin);
}

bool LinkExtractor::F_Accept(QStringView candidate, const Options& options)
{
    // A last character from this set marks a folder, a query or a fragment rather than a file.
    if (candidate.isEmpty() || u"#/?';&"_s.contains(candidate.back()))
        return false;
    const QStringView tail = lastFive(candidate);
    if (!tail.contains(u'.'))
        return false;
    // ".HTM" also matches ".html" in the tail.
    if (options.ignoreHtml && tail.contains(u".HTM"_s, Qt::CaseInsensitive))
        return false;
    if (options.ignoreCom && tail.contains(u".COM"_s, Qt::CaseInsensitive))
        return false;
    return true;
}

QString LinkExtractor::F_ResolveParents(const QString& result)
{
    if (!result.contains(u"../"_s))
        return result;
    // The split matches the CR LF that step() appends. The empty piece after the final break comes
    // back on join, which keeps the trailing break.
    QStringList lines = result.split(u"\r\n"_s);
    for (QString& line : lines) {
        QString resolved = line;
        bool failed = false;
        // Each "../" in turn climbs one more folder.
        while (!failed && resolved.contains(u"../"_s))
            failed = !resolveFirstParent(resolved);
        // A line where any climb fails keeps its original text, even if earlier "../" had been
        // resolved.
        if (!failed)
            line = resolved;
    }
    return lines.join(u"\r\n"_s);
}

QString LinkExtractor::F_ExtractAll(const QString& source, const Options& options, State* state)
{
    LinkExtractor extractor;
    extractor.start(source, options);
    // With no stop requested, the loop ends in Done or Full.
    while (extractor.step() == State::Running) {
    }
    if (state)
        *state = extractor.state();
    return extractor.result();
}

void LinkExtractor::start(const QString& source, const Options& options)
{
    // Every field is reset, so start may begin a new run on the same object whatever state an
    // earlier run left.
    m_options = options;
    m_text = F_Prepare(source);
    m_pos = 0;
    m_length = m_text.size();
    m_result.clear();
    m_stopRequested = false;
    m_state = State::Running;
}

LinkExtractor::State LinkExtractor::step()
{
    if (m_state != State::Running)
        return m_state;
    // A stop takes effect at the start of the next step: no further search is made, and the state
    // stays Stopped from then on.
    if (m_stopRequested)
        return m_state = State::Stopped;
    const qsizetype href = m_text.indexOf(kHref, m_pos, Qt::CaseInsensitive);
    if (href < 0)
        return m_state = State::Done;
    // m_pos is moved to the found "HREF=" before the ">" search, so percent reflects it even when
    // the text ends here.
    m_pos = href;
    const qsizetype valueStart = href + kHref.size();
    const qsizetype close = m_text.indexOf(u'>', valueStart);
    if (close < 0)
        return m_state = State::Done;
    const QString candidate = F_Candidate(QStringView(m_text).mid(valueStart, close - valueStart), m_options.prefix);
    if (F_Accept(candidate, m_options))
        m_result += candidate + u"\r\n"_s;
    m_pos = close + 1;
    // The limit is checked after appending, so the result can pass kResultLimit by up to one
    // candidate and its CR LF.
    if (m_result.size() >= kResultLimit)
        return m_state = State::Full;
    return m_state;
}

int LinkExtractor::percent() const
{
    if (m_length <= 0)
        return 100;
    // Example: a 1000-character text with m_pos at 250 leaves 75 percent, so 25 is returned. An
    // empty prepared text counts as complete.
    const double left = double(m_length - m_pos) / double(m_length) * 100.0;
    return 100 - int(std::lround(left));
}
