#pragma once

#include <QObject>

class QAudioOutput;
class QMediaPlayer;

// Plays one sound file at a time without waiting for it; a new sound cuts the one before short.
class WaveSound : public QObject {
    Q_OBJECT
public:
    explicit WaveSound(QObject* parent = nullptr);
    ~WaveSound() override;

    // Starts the file; `reportFailure` decides whether a sound that cannot be played says so
    // through failed(). False at once when the path is no readable regular file.
    bool F_Play(const QString& path, bool reportFailure);
    QMediaPlayer* player() const { return m_player; }

Q_SIGNALS:
    void failed();

private:
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    bool m_reportFailure = false;
};
