/*
 * Drives the whole frmTone window through its buttons, menu, file dialog and drops, with a
 * scripted prompt, a recording shell and a fixed clock standing in for the real ones. initTestCase
 * points the home folders at a temporary folder and starts the private PulseServer. It also makes
 * the media: a wave with sox and a small AVI with ffmpeg when those programs exist, plus two long
 * MIDI songs. init creates a fresh shown window for every test and cleanup deletes it. Tests that
 * need real playback skip with the reason in m_noSound, or when their media could not be made.
 * Results are read from the six play buttons, the window's players and the prompt records.
 */
#include "common/SharedServices.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/tools/tone/MidiBytes.h"
#include "tests/tools/tone/PulseServer.h"
#include "tools/tone/VideoScreen.h"
#include "tools/tone/WaveSound.h"
#include "tools/tone/frmTone.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMediaPlayer>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Object names of the six play buttons, in the same order as the ToneButtons test, so both 1/0
// strings read alike.
const QStringList kButtons = {u"cmdPlayAvi"_s, u"cmdPlayMid(0)"_s, u"cmdPlayMid(1)"_s,
                              u"cmdPlayMid(2)"_s, u"cmdPlayWav(0)"_s, u"cmdPlayWav(1)"_s};

// Returns false if the program is not installed, runs longer than a minute, crashes or exits with
// a non-zero code. The caller then clears the media path so the tests that depend on it skip.
bool makeMedia(const QString& program, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return false;
    QProcess p;
    p.start(program, arguments);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

class tst_frmTone : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    // A fixed time makes the window title, which includes the date, exactly comparable.
    ManualClock m_clock{QDateTime(QDate(2026, 5, 1), QTime(9, 5, 1))};
    std::unique_ptr<SharedServices> m_services;
    PulseServer m_pulse;
    QString m_noSound;  // why no sound server runs; empty when one does
    QString m_wave, m_song, m_otherSong, m_video;
    // The QPointer becomes null if the window is deleted elsewhere, so cleanup's delete then does
    // nothing.
    QPointer<frmTone> m_window;

    QString file(const QString& name) const { return m_home.filePath(u"media/"_s + name); }
    // Returns an empty string on any open or short-write failure, and otherwise the full path.
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(file(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() ? f.fileName() : QString();
    }
    // Finds buttons by object name, so kButtons must match the names on the form.
    QPushButton* button(const QString& name) const { return m_window->findChild<QPushButton*>(name); }
    // The six play buttons as "1"/"0", in the order of kButtons.
    QString shown() const
    {
        QString flags;
        for (const QString& name : kButtons)
            flags += button(name)->isEnabled() ? u'1' : u'0';
        return flags;
    }
    // The drag-enter must be accepted as a copy even for paths the drop later refuses. Failed
    // checks here return only from drop itself.
    void drop(const QString& path)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &dropped);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Both home variables point into the temporary folder before SharedServices is built.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock}, m_home.path());
        QVERIFY(QDir().mkpath(file({})));
        // A failure here is not fatal. Its message becomes the skip reason for every test that
        // needs sound.
        m_noSound = m_pulse.start();
        m_wave = file(u"ding.wav"_s);
        // A 0.4 second tone. waveIsPlayedToItsEnd later expects a duration of at least 300 ms.
        if (!makeMedia(u"sox"_s, {u"-n"_s, u"-r"_s, u"22050"_s, u"-c"_s, u"1"_s, m_wave, u"synth"_s, u"0.4"_s, u"sine"_s, u"440"_s}))
            m_wave.clear();
        m_video = file(u"clip.avi"_s);
        // One second of test picture and tone. The video test waits up to 15 seconds for it to end
        // and close.
        if (!makeMedia(u"ffmpeg"_s, {u"-v"_s, u"error"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
                                     u"testsrc=size=160x120:rate=10:duration=1"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
                                     u"sine=frequency=440:duration=1"_s, u"-c:v"_s, u"mjpeg"_s, u"-c:a"_s,
                                     u"pcm_s16le"_s, m_video}))
            m_video.clear();
        // Long enough to pause in the middle.
        m_song = writeFile(u"song.mid"_s, MidiBytes::oneNote(96 * 40));
        // Each song is one note lasting 40 quarter notes, about twenty seconds at the default
        // tempo. The second song uses an upper-case extension.
        m_otherSong = writeFile(u"other.MIDI"_s, MidiBytes::oneNote(96 * 40));
        QVERIFY(!m_song.isEmpty() && !m_otherSong.isEmpty());
    }
    void init()
    {
        // Prompt records are cleared first, so each test counts only its own prompts.
        m_prompt.clear();
        m_window = new frmTone(*m_services);
        // Kept after closing, so the tests can look at what closing did.
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        m_window->show();
    }
    void cleanup() { delete m_window; }

    void startsWithNothingToPlay()
    {
        // The title carries the clock's date and weekday. Equal minimum and maximum sizes mean the
        // window cannot be resized.
        QCOMPARE(m_window->windowTitle(), u"AVI＆MIDI＆WAVE再生　2026/05/01(金)"_s);
        QCOMPARE(shown(), u"000000"_s);
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
        QVERIFY(m_window->acceptDrops());
    }

    void openDialogSetsTheButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("video") << u"clip.AVI"_s << u"100000"_s;
        QTest::newRow("mid") << u"song.MID"_s << u"010000"_s;
        QTest::newRow("midi") << u"song.midi"_s << u"010000"_s;
        QTest::newRow("wav") << u"ding.wav"_s << u"000011"_s;
        QTest::newRow("wave") << u"song.wave"_s << u"000000"_s;
        // A name with a folder part and no known ending still becomes the path, with every button
        // off.
        QTest::newRow("folder-like name") << u"私の音楽/メモ.txt"_s << u"000000"_s;
    }
    void openDialogSetsTheButtons()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const QString path = file(name);
        m_prompt.answerFiles({path});
        QTest::mouseClick(button(u"cmdOpen"_s), Qt::LeftButton);
        // The request recorded by the scripted prompt is checked as well as its effect on the
        // window.
        const FileDialogRequest request = m_prompt.last().file;
        QVERIFY(request.open);
        QCOMPARE(request.title, u"ファイルオープン"_s);
        QCOMPARE(request.filters, (QStringList{u"サウンドファイル(*.*)"_s, u"*.*"_s}));
        QCOMPARE(m_window->path(), path);
        // The tooltip holds a fixed caption, a newline and then the full path.
        QCOMPARE(m_window->findChild<QLabel*>(u"lblFileName"_s)->toolTip(), u"ファイルパスです\n"_s + path);
        QCOMPARE(shown(), expected);
    }

    void cancelledDialogKeepsThePath()
    {
        m_window->S_SetPath(m_wave);
        // An empty answer stands for cancel. Exactly one prompt record shows the dialog was asked,
        // and the earlier path and buttons remain.
        m_prompt.answerFiles({});
        auto* open = m_window->findChild<QAction*>(u"mnuOpen"_s);
        QCOMPARE(open->shortcut(), QKeySequence(u"Ctrl+O"_s));
        open->trigger();
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_window->path(), m_wave);
        QCOMPARE(shown(), u"000011"_s);
    }

    void dropsTakeExistingFilesOnly_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<bool>("taken");
        QTest::newRow("file") << u"song.mid"_s << true;
        // An empty name makes file() return the media folder itself, so this row drops a
        // directory.
        QTest::newRow("folder") << QString() << false;
        QTest::newRow("missing file") << u"gone.wav"_s << false;
    }
    void dropsTakeExistingFilesOnly()
    {
        QFETCH(QString, dropped);
        QFETCH(bool, taken);
        m_window->S_SetPath(m_video);
        drop(file(dropped));
        // drop's own failed checks return only from drop, so the test must stop here.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_window->path(), taken ? file(dropped) : m_video);
        // A refused drop keeps the video path and its button, and no prompt appears either way.
        QCOMPARE(shown(), taken ? u"010000"_s : u"100000"_s);
        QVERIFY(m_prompt.records().isEmpty());
    }

    void waveIsPlayedToItsEnd_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("Play Wave") << u"cmdPlayWav(0)"_s;
        QTest::newRow("Play WaveB") << u"cmdPlayWav(1)"_s;
    }
    void waveIsPlayedToItsEnd()
    {
        QFETCH(QString, which);
        if (!m_noSound.isEmpty())
            QSKIP(qPrintable(m_noSound));
        if (m_wave.isEmpty())
            QSKIP("sox could not make the sound");
        // Blanks around the path are not part of the name.
        m_window->S_SetPath(u"  "_s + m_wave);
        QTest::mouseClick(button(which), Qt::LeftButton);
        QMediaPlayer* player = m_window->waveSound()->player();
        // The test waits for playing and then for the end of the media, up to ten seconds each.
        // The duration check shows the whole 0.4 second file was read.
        QTRY_COMPARE_WITH_TIMEOUT(player->playbackState(), QMediaPlayer::PlayingState, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(player->mediaStatus(), QMediaPlayer::EndOfMedia, 10000);
        QVERIFY(player->duration() >= 300);
        QVERIFY(m_prompt.records().isEmpty());
    }

    void waveFailures_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("reported");
        QTest::newRow("missing, Play Wave") << u"cmdPlayWav(0)"_s << u"gone.wav"_s << QByteArray() << true;
        // Only Play Wave reports a failure, with one prompt; Play WaveB stays silent. Null bytes
        // leave the file missing, while 4096 bytes of text make a file that cannot be played.
        QTest::newRow("missing, Play WaveB") << u"cmdPlayWav(1)"_s << u"gone.wav"_s << QByteArray() << false;
        QTest::newRow("no sound, Play Wave") << u"cmdPlayWav(0)"_s << u"text.wav"_s << QByteArray(4096, 'x') << true;
        QTest::newRow("no sound, Play WaveB") << u"cmdPlayWav(1)"_s << u"text.wav"_s << QByteArray(4096, 'x') << false;
    }
    void waveFailures()
    {
        QFETCH(QString, which);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, reported);
        if (!bytes.isNull()) {
            // Only the rows that write a file need the sound server. The missing-file rows run
            // without it.
            if (!m_noSound.isEmpty())
                QSKIP(qPrintable(m_noSound));
            QVERIFY(!writeFile(name, bytes).isEmpty());
        }
        m_window->S_SetPath(file(name));
        QTest::mouseClick(button(which), Qt::LeftButton);
        QMediaPlayer* player = m_window->waveSound()->player();
        if (!bytes.isNull())
            QTRY_VERIFY_WITH_TIMEOUT(player->error() != QMediaPlayer::NoError, 10000);
        QCOMPARE(m_prompt.records().size(), reported ? 1 : 0);
        if (reported) {
            QCOMPARE(m_prompt.last().text, u"音再生エラー"_s);
            QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        }
    }

    void songPlaysPausesAndStops()
    {
        if (!m_noSound.isEmpty())
            QSKIP(qPrintable(m_noSound));
        m_window->S_SetPath(m_song);
        QTest::mouseClick(button(u"cmdPlayMid(0)"_s), Qt::LeftButton);
        QVERIFY2(m_prompt.records().isEmpty(), qPrintable(m_prompt.last().text));
        QCOMPARE(shown(), u"001100"_s);
        QVERIFY(m_window->midi().isPlaying());
        // A tick past 20 shows the song really advances through the null sink.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->midi().currentTick() > 20, 5000);

        QTest::mouseClick(button(u"cmdPlayMid(1)"_s), Qt::LeftButton);
        QCOMPARE(shown(), u"010100"_s);
        // The buttons change at once, but the player stops asynchronously, so the test waits for
        // it. After 300 ms more, the tick must not have moved.
        QTRY_VERIFY(!m_window->midi().isPlaying());
        const int pausedAt = m_window->midi().currentTick();
        QTest::qWait(300);
        QCOMPARE(m_window->midi().currentTick(), pausedAt);

        // Playing again goes on from the pause in the same song.
        QTest::mouseClick(button(u"cmdPlayMid(0)"_s), Qt::LeftButton);
        QCOMPARE(shown(), u"001100"_s);
        QCOMPARE(m_window->midi().path(), m_song);
        // Resuming must continue past the paused tick, not restart from zero.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->midi().currentTick() > pausedAt + 20, 5000);

        QTest::mouseClick(button(u"cmdPlayMid(2)"_s), Qt::LeftButton);
        QCOMPARE(shown(), u"010000"_s);
        // Stop closes the song rather than only halting it, and only Play Midi stays enabled.
        QVERIFY(!m_window->midi().isOpen());
        QVERIFY(m_prompt.records().isEmpty());
    }

    void songChosenLaterReplacesTheOpenOne()
    {
        if (!m_noSound.isEmpty())
            QSKIP(qPrintable(m_noSound));
        m_window->S_SetPath(m_song);
        m_window->S_PlayMidi();
        // Choosing a wave switches the buttons but leaves the song playing.
        m_window->S_SetPath(m_wave);
        QCOMPARE(shown(), u"000011"_s);
        QVERIFY(m_window->midi().isPlaying());
        m_window->S_SetPath(m_otherSong);
        QCOMPARE(shown(), u"010000"_s);
        // Pressing Play after another song was chosen opens that song in place of the running one.
        QTest::mouseClick(button(u"cmdPlayMid(0)"_s), Qt::LeftButton);
        QCOMPARE(m_window->midi().path(), m_otherSong);
        QVERIFY(m_window->midi().isPlaying());
        QCOMPARE(shown(), u"001100"_s);
    }

    void closingEndsAPausedSong()
    {
        if (!m_noSound.isEmpty())
            QSKIP(qPrintable(m_noSound));
        m_window->S_SetPath(m_song);
        m_window->S_PlayMidi();
        m_window->S_PauseMidi();
        QVERIFY(m_window->midi().isOpen());
        // Closing the window must close even a paused song.
        m_window->close();
        QVERIFY(!m_window->midi().isOpen());
    }

    void songThatIsNoSongIsReported()
    {
        // A RIFF header under a .mid name passes the kind check but fails to open as MIDI. The
        // prompt shows the path, a CR LF and the fixed text, and only Play Midi stays enabled.
        const QString path = writeFile(u"fake.mid"_s, "RIFF....WAVE");
        m_window->S_SetPath(path);
        QTest::mouseClick(button(u"cmdPlayMid(0)"_s), Qt::LeftButton);
        QCOMPARE(m_prompt.last().text, path + u"\r\nはMIDIファイルではありません。"_s);
        QCOMPARE(shown(), u"010000"_s);
        QVERIFY(!m_window->midi().isOpen());
    }

    void videoPlaysInItsOwnWindowAndCloses_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("window") << false;
        QTest::newRow("full screen") << true;
    }
    void videoPlaysInItsOwnWindowAndCloses()
    {
        QFETCH(bool, full);
        if (!m_noSound.isEmpty())
            QSKIP(qPrintable(m_noSound));
        if (m_video.isEmpty())
            QSKIP("ffmpeg could not make the video");
        m_window->S_SetPath(m_video);
        // Full screen is chosen with the checkbox before Play is pressed.
        m_window->findChild<QCheckBox*>(u"chkAviFull"_s)->setChecked(full);
        QTest::mouseClick(button(u"cmdPlayAvi"_s), Qt::LeftButton);
        VideoScreen* screen = m_window->videoScreen();
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->isFullScreen(), full);
        QTRY_COMPARE_WITH_TIMEOUT(screen->player()->playbackState(), QMediaPlayer::PlayingState, 10000);
        // It closes by itself at the end.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isVisible(), 15000);
        QVERIFY2(m_prompt.records().isEmpty(), qPrintable(m_prompt.last().text));
    }

    void unplayableVideoIsReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // %1 is replaced by the full path. The missing-file text quotes it, and the cannot-play
        // text starts with it followed by a CR LF.
        QTest::newRow("missing") << u"gone.avi"_s << QByteArray() << u"「%1」が見つかりません。"_s;
        QTest::newRow("no video") << u"text.avi"_s << QByteArray(4096, 'x') << u"%1\r\nを再生できません。\r\n"_s;
    }
    void unplayableVideoIsReported()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        if (!bytes.isNull())
            QVERIFY(!writeFile(name, bytes).isEmpty());
        m_window->S_SetPath(file(name));
        QTest::mouseClick(button(u"cmdPlayAvi"_s), Qt::LeftButton);
        // The report arrives asynchronously, so the test waits for the first record.
        QTRY_COMPARE_WITH_TIMEOUT(m_prompt.records().size(), 1, 10000);
        QVERIFY2(m_prompt.last().text.startsWith(message.arg(file(name))), qPrintable(m_prompt.last().text));
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        QVERIFY(!m_window->videoScreen()->isVisible());
        // Later errors of the same file say nothing more.
        QTest::qWait(200);
        // Later errors from the same file add no further prompts.
        QCOMPARE(m_prompt.records().size(), 1);
    }
};

QTEST_MAIN(tst_frmTone)
#include "tst_frmTone.moc"
