#pragma once

#include <QString>
#include <QStringView>

// Pulls the HREF targets that look like file names out of HTML text, one per line. The text is
// taken apart one link per step, so a window can keep painting and honour Esc between links.
//
// The markup is never parsed: the text is cut down to the part between the first "<A " and the
// last "</A>", blanks are folded, and every "HREF=" up to the next ">" gives one candidate. What
// is left after a candidate is all the next step looks at, so broken markup costs links, never
// more than that.
class LinkExtractor {
public:
    struct Options {
        bool ignoreHtml = true;   // drop links to "*.htm" and "*.html" pages
        bool ignoreCom = true;    // drop links ending in ".com"
        QString prefix;           // put in front of every candidate; empty for none
    };

    enum class State {
        Idle,      // nothing started
        Running,   // step() finds the next link
        Done,      // no "HREF=" with a closing ">" is left
        Stopped,   // requestStop() was honoured
        Full,      // the result reached kResultLimit characters
    };

    // The result stops growing once it holds this many characters.
    static constexpr qsizetype kResultLimit = 65537;
    // A source at least this long is stripped of common formatting tags before blanks are folded.
    static constexpr qsizetype kShrinkLength = 102400;

    // Nothing to extract from: empty or blanks only.
    static bool F_IsBlank(QStringView source);
    // The text the links are looked for in (cut, line breaks removed, shrunk, blanks folded).
    static QString F_Prepare(const QString& source);
    // The candidate between "HREF=" and ">": quotes removed, cut before "TARGET=", trimmed,
    // the prefix in front.
    static QString F_Candidate(QStringView between, const QString& prefix);
    // Whether a candidate names a file the options let through.
    static bool F_Accept(QStringView candidate, const Options& options);
    // Every line holding "../" with the folder before it taken away; a line where some "../"
    // has no folder before it stays as it was.
    static QString F_ResolveParents(const QString& result);
    // The whole run at once: the result before "../" is resolved.
    static QString F_ExtractAll(const QString& source, const Options& options, State* state = nullptr);

    void start(const QString& source, const Options& options);
    // Finds the next link; returns the state after it.
    State step();
    void requestStop() { m_stopRequested = true; }

    State state() const { return m_state; }
    const QString& result() const { return m_result; }
    // How much of the prepared text has been gone through, 0 to 100.
    int percent() const;

private:
    Options m_options;
    QString m_text;
    qsizetype m_pos = 0;
    qsizetype m_length = 0;
    QString m_result;
    State m_state = State::Idle;
    bool m_stopRequested = false;
};
