/*
 * Runs the media player window: a chosen or dropped path goes through S_SetPath, which stores it,
 * shows it shortened and hands its kind to ToneButtons, whose flags showButtons copies onto the
 * push buttons. A video plays in a VideoScreen child window, a MIDI song in the owned MidiPlayer
 * and a wave in a WaveSound, with failures reaching the user through warn. The MIDI handlers drive
 * MidiPlayer first and tell ToneButtons afterwards, so the buttons follow what the player really
 * did.
 */
#include "tools/tone/frmTone.h"

#include "common/DroppedFiles.h"
#include "common/SharedServices.h"
#include "platform/IPrompt.h"
#include "platform/MediaBackend.h"
#include "platform/RegularFile.h"
#include "tools/tone/VideoScreen.h"
#include "tools/tone/WaveSound.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

frmTone::frmTone(SharedServices& services, QWidget* parent) : frmTone(services, MidiPlayer::Options(), parent) {}

frmTone::frmTone(SharedServices& services, MidiPlayer::Options midiOptions, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_prompt(*services.platform.prompt), m_midi(std::move(midiOptions))
{
    setObjectName(u"frmTone"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    // Comes before VideoScreen and WaveSound create their media players below.
    MediaBackend::S_PreferGStreamer();
    buildControls();
    buildMenus();
    m_video = new VideoScreen(this);
    connect(m_video, &VideoScreen::failed, this, [this](const QString& path, const QString& reason) {
        warn(u"%1\r\nを再生できません。\r\n%2"_s.arg(path, reason));
    });
    m_wave = new WaveSound(this);
    connect(m_wave, &WaveSound::failed, this, [this] { warn(u"音再生エラー"_s); });
    // ToneButtons starts with every flag false, so all play buttons stay disabled until a path is
    // set.
    showButtons();
    setWindowTitle(u"AVI＆MIDI＆WAVE再生　"_s + services.main.F_GetDateText(false));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(sizeHint().expandedTo(QSize(356, 185)));
    // The window opens over the window it was opened from.
    if (QWidget* owner = QApplication::activeWindow())
        move(owner->frameGeometry().center() - rect().center());
}

frmTone::~frmTone() = default;

void frmTone::buildControls()
{
    auto* centre = new QWidget(this);
    auto* grid = new QGridLayout(centre);
    const auto button = [centre](const QString& name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, centre);
        b->setObjectName(name);
        b->setToolTip(tip);
        return b;
    };
    QPushButton* open = button(u"cmdOpen"_s, u"開く(&O)"_s, u"ファイルを開きます(Ctrl+O)"_s);
    connect(open, &QPushButton::clicked, this, &frmTone::S_Open);
    m_lblFileName = new QLabel(centre);
    m_lblFileName->setObjectName(u"lblFileName"_s);
    m_lblFileName->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_lblFileName->setTextFormat(Qt::PlainText);
    m_lblFileName->setAutoFillBackground(true);
    QPalette grey = m_lblFileName->palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    m_lblFileName->setPalette(grey);
    // The path is shortened to the label, so it never widens the fixed window.
    m_lblFileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_lblFileName->setToolTip(u"ファイルパスです"_s);

    // m_play is indexed by ToneButtons::Button, and every index below ButtonCount gets a button
    // here, which showButtons relies on when it walks the array.
    m_play[ToneButtons::PlayVideo] = button(u"cmdPlayAvi"_s, u"Play Avi"_s, u"AVIファイルを再生します"_s);
    m_chkAviFull = new QCheckBox(u"フルサイズで再生"_s, centre);
    m_chkAviFull->setObjectName(u"chkAviFull"_s);
    m_chkAviFull->setToolTip(u"フルサイズで再生します"_s);
    m_play[ToneButtons::PlayMidi] = button(u"cmdPlayMid(0)"_s, u"Play Midi"_s, u"MIDIファイルを再生します"_s);
    m_play[ToneButtons::PauseMidi] = button(u"cmdPlayMid(1)"_s, u"Pause Midi"_s, u"一時停止します"_s);
    m_play[ToneButtons::StopMidi] = button(u"cmdPlayMid(2)"_s, u"Stop Midi"_s, u"停止します"_s);
    m_play[ToneButtons::PlayWave] = button(u"cmdPlayWav(0)"_s, u"Play Wave"_s, u"WAVEファイルを再生します"_s);
    m_play[ToneButtons::PlayWaveB] = button(u"cmdPlayWav(1)"_s, u"Play WaveB"_s, u"WAVEファイルを再生します"_s);
    connect(m_play[ToneButtons::PlayVideo], &QPushButton::clicked, this, &frmTone::S_PlayVideo);
    connect(m_play[ToneButtons::PlayMidi], &QPushButton::clicked, this, &frmTone::S_PlayMidi);
    connect(m_play[ToneButtons::PauseMidi], &QPushButton::clicked, this, &frmTone::S_PauseMidi);
    connect(m_play[ToneButtons::StopMidi], &QPushButton::clicked, this, &frmTone::S_StopMidi);
    // Play Wave reports a sound that cannot be played; Play WaveB stays silent about it.
    connect(m_play[ToneButtons::PlayWave], &QPushButton::clicked, this, [this] { S_PlayWave(true); });
    connect(m_play[ToneButtons::PlayWaveB], &QPushButton::clicked, this, [this] { S_PlayWave(false); });

    grid->addWidget(open, 0, 0);
    grid->addWidget(m_lblFileName, 0, 1, 1, 2);
    grid->addWidget(m_play[ToneButtons::PlayVideo], 1, 0);
    grid->addWidget(m_chkAviFull, 1, 1, 1, 2);
    grid->addWidget(m_play[ToneButtons::PlayMidi], 2, 0);
    grid->addWidget(m_play[ToneButtons::PauseMidi], 2, 1);
    grid->addWidget(m_play[ToneButtons::StopMidi], 2, 2);
    grid->addWidget(m_play[ToneButtons::PlayWave], 3, 0);
    grid->addWidget(m_play[ToneButtons::PlayWaveB], 3, 1);
    setCentralWidget(centre);
}

void frmTone::buildMenus()
{
    QMenu* file = menuBar()->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"mnuFile"_s);
    QAction* open = file->addAction(u"開く"_s);
    open->setObjectName(u"mnuOpen"_s);
    open->setShortcut(QKeySequence(u"Ctrl+O"_s));
    connect(open, &QAction::triggered, this, &frmTone::S_Open);
    file->addSeparator();
    QAction* end = file->addAction(u"終了(&X)"_s);
    end->setObjectName(u"mnuEnd"_s);
    connect(end, &QAction::triggered, this, &QWidget::close);
}

void frmTone::showButtons()
{
    for (int b = 0; b < ToneButtons::ButtonCount; ++b)
        m_play[b]->setEnabled(m_buttons.enabled(ToneButtons::Button(b)));
}

void frmTone::fitPath()
{
    const QFontMetrics metrics = m_lblFileName->fontMetrics();
    // The width of one 'x' is kept free as a margin, and qMax keeps the width at 0 before layout.
    // For a 200-pixel label and a 7-pixel 'x', the path is cut in its middle to fit 193 pixels.
    const int room = m_lblFileName->contentsRect().width() - metrics.horizontalAdvance(u'x');
    m_lblFileName->setText(metrics.elidedText(m_path, Qt::ElideMiddle, qMax(room, 0)));
}

void frmTone::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The elided text depends on the label's width, so each resize shortens the path again.
    fitPath();
}

void frmTone::warn(const QString& text)
{
    m_prompt.message(this, text, MsgIcon::Exclamation);
}

void frmTone::S_SetPath(const QString& path)
{
    // The MIDI player is left as it is, so an open song keeps its state until Play Midi sees a
    // different path or Stop Midi closes it.
    m_path = path;
    fitPath();
    m_lblFileName->setToolTip(u"ファイルパスです\n"_s + path);
    m_buttons.S_PathChanged(ToneFileKind::F_KindOf(path));
    showButtons();
}

void frmTone::S_Open()
{
    const QStringList chosen = m_services.file.F_GetFileDialog(
        true, this, {u"サウンドファイル(*.*)"_s, u"*.*"_s}, m_prompt.currentFolder(), u"ファイルオープン"_s, {}, false);
    if (!chosen.isEmpty())
        S_SetPath(chosen.first());
}

void frmTone::S_PlayVideo()
{
    // A path that is no readable regular file gets RegularFile's message here and never reaches
    // the video window.
    const RegularFile::Result file = RegularFile::inspect(m_path);
    if (!file.ok()) {
        warn(RegularFile::message(m_path, file));
        return;
    }
    m_video->S_Play(m_path, m_chkAviFull->isChecked());
}

void frmTone::S_PlayMidi()
{
    // A paused song goes on where it stopped; a song chosen since then replaces it.
    if (m_midi.isOpen() && m_midi.path() != m_path)
        m_midi.S_Close();
    // F_Open refuses while a song is open, so it runs only when none is; a paused song therefore
    // resumes through F_Play.
    if (!m_midi.isOpen()) {
        const QString error = m_midi.F_Open(m_path);
        if (!error.isEmpty()) {
            warn(error);
            return;
        }
    }
    const QString error = m_midi.F_Play();
    if (!error.isEmpty()) {
        warn(error);
        return;
    }
    // The buttons change only once the song really plays; any failure above leaves them as they
    // were.
    m_buttons.S_MidiPlayed();
    showButtons();
}

void frmTone::S_PauseMidi()
{
    // Pause and stop switch the buttons even when no song is open, since MidiPlayer ignores both
    // calls then.
    m_midi.S_Pause();
    m_buttons.S_MidiPaused();
    showButtons();
}

void frmTone::S_StopMidi()
{
    // Closing drops the song entirely, so the next Play Midi reopens the file and starts from its
    // beginning.
    m_midi.S_Close();
    m_buttons.S_MidiStopped();
    showButtons();
}

void frmTone::S_PlayWave(bool reportFailure)
{
    // The path is trimmed first. F_Play is false for a path that is no readable regular file, and
    // only Play Wave warns then.
    if (!m_wave->F_Play(m_path.trimmed(), reportFailure) && reportFailure)
        warn(u"音再生エラー"_s);
}

bool frmTone::event(QEvent* event)
{
    // File drags and drops are handled before the base class sees the event; a dropped file
    // becomes the path as if opened.
    if (DroppedFiles::F_HandleFileDrag(event, [this](const QString& path) { S_SetPath(path); }))
        return true;
    return QMainWindow::event(event);
}

void frmTone::closeEvent(QCloseEvent* event)
{
    // The song is closed only while ToneButtons counts one as open; the video window is a separate
    // top-level window, so it is closed explicitly too.
    if (!m_buttons.noMidi())
        m_midi.S_Close();
    m_video->close();
    QMainWindow::closeEvent(event);
}
