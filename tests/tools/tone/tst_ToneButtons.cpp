/*
 * Tests two windowless parts of the tone tool. The first is ToneFileKind, which picks a file kind
 * from the end of a path. The second is ToneButtons, which tracks whether six play buttons are
 * enabled, along with a noMidi flag, as paths change and a song is played, paused and stopped.
 * Each button case replays a list of named steps on a fresh ToneButtons. It then compares the
 * result as a string of 1s and 0s and checks noMidi.
 */
#include "tools/tone/ToneButtons.h"
#include "tools/tone/ToneFileKind.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Kind = ToneFileKind::Kind;

// Lets Kind values sit in QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(ToneFileKind::Kind)

namespace {

// The six buttons as "1"/"0": Play Avi, Play/Pause/Stop Midi, Play Wave, Play WaveB.
QString shown(const ToneButtons& buttons)
{
    QString flags;
    // Assumes Button values run from 0 to ButtonCount − 1 in the order given in the comment above.
    for (int b = 0; b < ToneButtons::ButtonCount; ++b)
        flags += buttons.enabled(ToneButtons::Button(b)) ? u'1' : u'0';
    return flags;
}

}  // namespace

class tst_ToneButtons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kindComesFromTheLastFourCharacters_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Kind>("kind");
        // The last four characters decide, ignoring case. So ".midi" and "xmidi" both end in
        // "midi", while ".wave" ends in "wave". A trailing blank spoils the ending, and a bare
        // "avi" has too few characters.
        QTest::newRow("avi") << u"/v/clip.avi"_s << Kind::Video;
        QTest::newRow("AVI upper") << u"/v/CLIP.AVI"_s << Kind::Video;
        QTest::newRow("mid") << u"/m/song.MID"_s << Kind::Midi;
        QTest::newRow("midi") << u"/m/song.midi"_s << Kind::Midi;
        QTest::newRow("any name ending in midi") << u"/m/xmidi"_s << Kind::Midi;
        QTest::newRow("wav") << u"/s/ding.Wav"_s << Kind::Wave;
        QTest::newRow("wave is not wav") << u"/s/song.wave"_s << Kind::None;
        QTest::newRow("mp3") << u"/s/song.mp3"_s << Kind::None;
        QTest::newRow("ending with a blank") << u"/s/ding.wav "_s << Kind::None;
        QTest::newRow("short") << u"avi"_s << Kind::None;
        QTest::newRow("empty") << QString() << Kind::None;
    }
    void kindComesFromTheLastFourCharacters()
    {
        QFETCH(QString, path);
        QFETCH(Kind, kind);
        QCOMPARE(ToneFileKind::F_KindOf(path), kind);
    }

    void buttonsFollowTheSteps_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("noMidi");
        // The third column is the expected noMidi(). It is false exactly in the rows where a song
        // was played and not stopped afterwards.
        QTest::newRow("at load") << QStringList() << u"000000"_s << true;
        QTest::newRow("video") << QStringList{u"video"_s} << u"100000"_s << true;
        QTest::newRow("song") << QStringList{u"midi"_s} << u"010000"_s << true;
        QTest::newRow("wave") << QStringList{u"wave"_s} << u"000011"_s << true;
        QTest::newRow("other") << QStringList{u"wave"_s, u"none"_s} << u"000000"_s << true;
        // Columns two to four are Play, Pause and Stop for the song. While playing, Pause and Stop
        // are enabled; while paused, Play and Stop are.
        QTest::newRow("playing") << QStringList{u"midi"_s, u"play"_s} << u"001100"_s << false;
        QTest::newRow("paused") << QStringList{u"midi"_s, u"play"_s, u"pause"_s} << u"010100"_s << false;
        QTest::newRow("resumed") << QStringList{u"midi"_s, u"play"_s, u"pause"_s, u"play"_s} << u"001100"_s << false;
        QTest::newRow("stopped") << QStringList{u"midi"_s, u"play"_s, u"stop"_s} << u"010000"_s << true;
        QTest::newRow("stopped while paused")
            << QStringList{u"midi"_s, u"play"_s, u"pause"_s, u"stop"_s} << u"010000"_s << true;
        // The song plays on after a new path, but only "Play Midi" leads back to its buttons.
        QTest::newRow("new song while playing")
            << QStringList{u"midi"_s, u"play"_s, u"midi"_s} << u"010000"_s << false;
        // A wave path shows only the wave buttons, yet noMidi stays false, so the song still
        // counts as running.
        QTest::newRow("wave while playing")
            << QStringList{u"midi"_s, u"play"_s, u"wave"_s} << u"000011"_s << false;
    }
    void buttonsFollowTheSteps()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        QFETCH(bool, noMidi);
        ToneButtons buttons;
        for (const QString& step : steps) {
            // Each step word calls one slot. An unknown word fails the test, so a typo in the data
            // cannot pass unnoticed.
            if (step == u"video")
                buttons.S_PathChanged(Kind::Video);
            else if (step == u"midi")
                buttons.S_PathChanged(Kind::Midi);
            else if (step == u"wave")
                buttons.S_PathChanged(Kind::Wave);
            else if (step == u"none")
                buttons.S_PathChanged(Kind::None);
            else if (step == u"play")
                buttons.S_MidiPlayed();
            else if (step == u"pause")
                buttons.S_MidiPaused();
            else if (step == u"stop")
                buttons.S_MidiStopped();
            else
                QFAIL(qPrintable(u"unknown step "_s + step));
        }
        QCOMPARE(shown(buttons), expected);
        QCOMPARE(buttons.noMidi(), noMidi);
    }
};

QTEST_GUILESS_MAIN(tst_ToneButtons)
#include "tst_ToneButtons.moc"
