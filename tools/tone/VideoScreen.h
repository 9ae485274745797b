#pragma once

#include <QVideoWidget>

class QAudioOutput;
class QMediaPlayer;

// The window a video plays in. It opens when a video starts, in full screen when asked (Esc
// leaves full screen), and closes by itself when the video ends; closing it stops the video.
class VideoScreen : public QVideoWidget {
    Q_OBJECT
public:
    explicit VideoScreen(QWidget* owner);
    ~VideoScreen() override;

    // Plays the file from its start, replacing whatever played before.
    void S_Play(const QString& path, bool fullScreen);
    QMediaPlayer* player() const { return m_player; }

Q_SIGNALS:
    // The video could not be played; `reason` is the media framework's own text.
    void failed(const QString& path, const QString& reason);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fitToVideo(const QSize& size);

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    bool m_failed = false;
};
