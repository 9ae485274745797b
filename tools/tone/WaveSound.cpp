#include "tools/tone/WaveSound.h"

#include "platform/RegularFile.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

#include <utility>

WaveSound::WaveSound(QObject* parent) : QObject(parent)
{
    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this] {
        // The framework may name more than one error for one file; the user hears of it once.
        if (std::exchange(m_reportFailure, false))
            Q_EMIT failed();
    });
}

WaveSound::~WaveSound()
{
    m_player->stop();
}

bool WaveSound::F_Play(const QString& path, bool reportFailure)
{
    // The media framework would wait for ever on a pipe and reads a device without end.
    if (!RegularFile::inspect(path).ok())
        return false;
    m_reportFailure = reportFailure;
    const QUrl source = QUrl::fromLocalFile(path);
    // Setting the same source again would keep an earlier failure; start from nothing.
    m_player->stop();
    m_player->setSource(QUrl());
    m_player->setSource(source);
    m_player->play();
    return true;
}
