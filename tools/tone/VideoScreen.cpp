#include "tools/tone/VideoScreen.h"

#include <QAudioOutput>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QScreen>
#include <QUrl>
#include <QVideoSink>

#include <utility>

using namespace Qt::StringLiterals;

VideoScreen::VideoScreen(QWidget* owner) : QVideoWidget(owner)
{
    setObjectName(u"frmToneVideo"_s);
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(320, 240);
    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(this);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            close();
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& reason) {
        // The framework may name more than one error for one file; the user hears of it once.
        if (std::exchange(m_failed, true))
            return;
        const QString path = m_player->source().toLocalFile();
        close();
        Q_EMIT failed(path, reason);
    });
    // The sink announces a new size while it still holds its own lock: ask for it afterwards.
    connect(videoSink(), &QVideoSink::videoSizeChanged, this, [this] { fitToVideo(videoSink()->videoSize()); },
            Qt::QueuedConnection);
}

VideoScreen::~VideoScreen()
{
    m_player->stop();
}

void VideoScreen::S_Play(const QString& path, bool fullScreen)
{
    const QUrl source = QUrl::fromLocalFile(path);
    // Setting the same source again would keep an earlier failure; start from nothing.
    m_player->stop();
    m_player->setSource(QUrl());
    m_failed = false;
    m_player->setSource(source);
    setWindowTitle(QFileInfo(path).fileName());
    if (fullScreen) {
        // Window managers without the full-screen state still get a window as large as the screen.
        if (QScreen* where = parentWidget() ? parentWidget()->screen() : screen())
            setGeometry(where->geometry());
        showFullScreen();
    } else {
        if (isHidden())
            resize(320, 240);
        showNormal();
        raise();
    }
    m_player->play();
}

void VideoScreen::fitToVideo(const QSize& size)
{
    if (isFullScreen() || size.isEmpty())
        return;
    const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 640, 480);
    resize(size.boundedTo(room.size() * 9 / 10));
}

void VideoScreen::closeEvent(QCloseEvent* event)
{
    m_player->stop();
    // The next video chooses again whether it fills the screen.
    if (isFullScreen())
        setFullScreen(false);
    QVideoWidget::closeEvent(event);
}
