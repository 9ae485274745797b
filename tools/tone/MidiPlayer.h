#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

// One open song on a software synthesizer with a General MIDI SoundFont. A song is opened,
// played, paused (playing again goes on from there) and closed; only one is open at a time.
//
// With an audio driver ("pulseaudio") the synthesizer plays on its own thread. Without one
// nothing is heard: the song advances only as render() asks for samples, which is how a song is
// written to a buffer.
class MidiPlayer {
public:
    struct Options {
        QString soundFont = defaultSoundFont();
        QString audioDriver = QStringLiteral("pulseaudio");
    };

    MidiPlayer();
    explicit MidiPlayer(Options options);
    ~MidiPlayer();
    MidiPlayer(const MidiPlayer&) = delete;
    MidiPlayer& operator=(const MidiPlayer&) = delete;

    // The SoundFont the system's General MIDI alternative points at.
    static QString defaultSoundFont();
    static constexpr int kSampleRate = 44100;
    // Standard MIDI files are small; a larger file is not one.
    static constexpr qint64 kMaxSongBytes = 16 * 1024 * 1024;

    // Loads the song and makes it ready to play from its start. Empty on success, else why not
    // (in Japanese, naming the file). Refused while a song is open.
    QString F_Open(const QString& path);
    bool isOpen() const { return bool(m_engine); }
    // The path of the open song; empty when none is.
    QString path() const;

    // Starts the open song, or goes on from where it was paused. Empty on success.
    QString F_Play();
    // Stops where the song is and silences what still sounds.
    void S_Pause();
    // Ends the song and frees the synthesizer; nothing when no song is open.
    void S_Close();

    bool isPlaying() const;
    // Position in the song's own ticks.
    int currentTick() const;

    // Without an audio driver: the next `frames` stereo frames at kSampleRate, interleaved
    // left/right. Empty with a driver or without a song.
    QList<qint16> render(int frames);

private:
    struct Engine;
    Options m_options;
    std::unique_ptr<Engine> m_engine;
};
