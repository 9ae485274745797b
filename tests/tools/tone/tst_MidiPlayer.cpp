/*
 * Tests MidiPlayer with the installed General MIDI SoundFont, mostly by pulling samples through
 * render() rather than through a sound server. Songs come from MidiBytes and are written into one
 * temporary folder shared by every test, while each test builds its own player. A test opens a
 * file, plays, renders blocks and then checks the returned samples, the tick position and the
 * playing and open flags. The last test asks for a sound server and points PULSE_SERVER at a
 * socket that does not exist, so the failure message can be checked.
 */
#include "tests/tools/tone/MidiBytes.h"
#include "tools/tone/MidiPlayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Largest absolute sample value. The value is converted to int before abs, so -32768 does not
// overflow qint16.
int peak(const QList<qint16>& samples)
{
    int loudest = 0;
    for (qint16 s : samples)
        loudest = std::max(loudest, std::abs(int(s)));
    return loudest;
}

// Frames in a tenth of a second. render(n) is expected to return 2·n values, as the size check in
// songIsRenderedToItsEnd shows.
constexpr int kTenthSecond = MidiPlayer::kSampleRate / 10;

}  // namespace

class tst_MidiPlayer : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // Returns an empty path unless every byte was written, so callers only need to test for
    // emptiness.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {};
        return path;
    }
    // Options with the given SoundFont and an empty second field. noSoundServerIsReported passes
    // "pulseaudio" there instead.
    static MidiPlayer::Options rendered(const QString& soundFont = MidiPlayer::defaultSoundFont())
    {
        return {soundFont, QString()};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Every test needs the real SoundFont. The missing-SoundFont case uses a path in the
        // temporary folder instead.
        if (!QFileInfo(MidiPlayer::defaultSoundFont()).isFile())
            QSKIP("the General MIDI SoundFont is not installed");
    }

    void songIsRenderedToItsEnd()
    {
        const QString song = write(u"half.mid"_s, MidiBytes::oneNote(96));
        QVERIFY(!song.isEmpty());
        MidiPlayer player(rendered());
        QCOMPARE(player.F_Open(song), QString());
        QCOMPARE(player.path(), song);
        QCOMPARE(player.F_Play(), QString());
        QVERIFY(player.isPlaying());
        // Two tenths fall inside the half-second note, so the peak must clearly exceed silence. A
        // threshold of 300 out of 32767 is deliberately loose.
        const QList<qint16> note = player.render(2 * kTenthSecond);
        QCOMPARE(note.size(), 2 * 2 * kTenthSecond);
        QVERIFY2(peak(note) > 300, qPrintable(QString::number(peak(note))));
        // Half a second of note; the song ends once the note has died away.
        for (int tenth = 0; tenth < 100 && player.isPlaying(); ++tenth)
            player.render(kTenthSecond);
        // Up to a hundred tenths, ten seconds in all, give the release time to finish. By then the
        // tick must have reached the note-off at 96.
        QVERIFY(!player.isPlaying());
        QVERIFY(player.currentTick() >= 96);
    }

    void pauseHoldsThePlaceAndPlayGoesOn()
    {
        const QString song = write(u"long.mid"_s, MidiBytes::oneNote(96 * 8));
        MidiPlayer player(rendered());
        QCOMPARE(player.F_Open(song), QString());
        QCOMPARE(player.F_Play(), QString());
        const int loud = peak(player.render(5 * kTenthSecond));
        QVERIFY(loud > 300);
        // The tick is read after one more block has been rendered past the pause.
        player.S_Pause();
        player.render(kTenthSecond);
        const int pausedAt = player.currentTick();
        // Half a second is 96 ticks at the default tempo, so the pause falls near tick 96. The
        // range 80 to 120 allows for block-sized steps.
        QVERIFY2(pausedAt >= 80 && pausedAt <= 120, qPrintable(QString::number(pausedAt)));
        QVERIFY(!player.isPlaying());
        // Notes sounding at the pause stop with it (a little echo aside), and the song stands still.
        const int quiet = peak(player.render(5 * kTenthSecond));
        // After the pause, the sound must drop below a twentieth of the playing peak, and the tick
        // must not move.
        QVERIFY2(quiet < loud / 20, qPrintable(u"%1 against %2"_s.arg(quiet).arg(loud)));
        QCOMPARE(player.currentTick(), pausedAt);
        QCOMPARE(player.F_Play(), QString());
        player.render(5 * kTenthSecond);
        QVERIFY(player.isPlaying());
        // Another half second of play should add about 96 ticks. Requiring 80 leaves some margin.
        QVERIFY(player.currentTick() >= pausedAt + 80);
    }

    void secondOpenIsRefusedUntilClosed()
    {
        const QString first = write(u"first.mid"_s, MidiBytes::oneNote(96));
        const QString second = write(u"second.midi"_s, MidiBytes::oneNote(96));
        MidiPlayer player(rendered());
        QCOMPARE(player.F_Open(first), QString());
        // A second open fails and keeps the first path. Only after S_Close does render return
        // nothing and a new open succeed.
        QVERIFY(!player.F_Open(second).isEmpty());
        QCOMPARE(player.path(), first);
        player.S_Close();
        QVERIFY(!player.isOpen());
        QVERIFY(player.render(kTenthSecond).isEmpty());
        QCOMPARE(player.F_Open(second), QString());
    }

    void badSongsAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("soundFontThere");
        QTest::addColumn<QString>("message");
        // For the missing and folder rows, the error must contain the file name. The other rows
        // look for a fixed phrase.
        QTest::newRow("missing") << u"gone.mid"_s << QByteArray() << true << u"gone.mid"_s;
        QTest::newRow("folder") << u"dir.mid"_s << QByteArray() << true << u"dir.mid"_s;
        QTest::newRow("not a song") << u"text.mid"_s << QByteArray("hello\r\n") << true
                                    << u"はMIDIファイルではありません。"_s;
        QTest::newRow("empty") << u"empty.mid"_s << QByteArray("") << true << u"はMIDIファイルではありません。"_s;
        QTest::newRow("no SoundFont") << u"ok.mid"_s << MidiBytes::oneNote(96) << false << u"がありません。"_s;
    }
    void badSongsAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, soundFontThere);
        QFETCH(QString, message);
        QString path = m_dir.filePath(name);
        // Rows with null bytes create nothing, so "missing" stays absent. The folder row makes a
        // directory under a song's name. The empty but non-null array writes a zero-length file.
        if (name == u"dir.mid")
            QVERIFY(QDir().mkpath(path));
        else if (!bytes.isNull())
            QVERIFY(!write(name, bytes).isEmpty());
        // The no-SoundFont row names a file that is never created.
        MidiPlayer player(rendered(soundFontThere ? MidiPlayer::defaultSoundFont() : m_dir.filePath(u"none.sf2"_s)));
        const QString error = player.F_Open(path);
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY(!player.isOpen());
        // Play after a failed open must also return an error.
        QVERIFY(!player.F_Play().isEmpty());
    }

    void noSoundServerIsReported()
    {
        const QString song = write(u"heard.mid"_s, MidiBytes::oneNote(96));
        // Connecting to this path fails because nothing listens there. The variable is unset right
        // after F_Open, so nothing after it is affected.
        qputenv("PULSE_SERVER", QFile::encodeName(u"unix:"_s + m_dir.filePath(u"no-server"_s)));
        MidiPlayer player(MidiPlayer::Options{MidiPlayer::defaultSoundFont(), u"pulseaudio"_s});
        const QString error = player.F_Open(song);
        qunsetenv("PULSE_SERVER");
        QVERIFY2(error.contains(u"サウンドサーバー"_s), qPrintable(error));
        QVERIFY(!player.isOpen());
    }
};

QTEST_GUILESS_MAIN(tst_MidiPlayer)
#include "tst_MidiPlayer.moc"
