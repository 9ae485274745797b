#pragma once

#include "tools/tone/MidiPlayer.h"
#include "tools/tone/ToneButtons.h"

#include <QMainWindow>

#include <array>

struct SharedServices;
class IPrompt;
class QCheckBox;
class QLabel;
class QPushButton;
class VideoScreen;
class WaveSound;

// The media player "AVI＆MIDI＆WAVE再生": plays one chosen or dropped file, a video in a window
// of its own (or full screen), a MIDI song on the software synthesizer with play, pause and
// stop, or a wave sound. The file's name decides which play buttons are offered.
//
// Object names: "cmdOpen", "lblFileName", "cmdPlayAvi", "chkAviFull", "cmdPlayMid(0)" to "(2)",
// "cmdPlayWav(0)", "cmdPlayWav(1)"; menus "mnuFile" with "mnuOpen", "mnuEnd".
class frmTone : public QMainWindow {
    Q_OBJECT
public:
    explicit frmTone(SharedServices& services, QWidget* parent = nullptr);
    explicit frmTone(SharedServices& services, MidiPlayer::Options midiOptions, QWidget* parent = nullptr);
    ~frmTone() override;

    const QString& path() const { return m_path; }
    // Takes a file as the open dialog or a drop does.
    void S_SetPath(const QString& path);
    void S_Open();

    void S_PlayVideo();
    void S_PlayMidi();
    void S_PauseMidi();
    void S_StopMidi();
    void S_PlayWave(bool reportFailure);

    const MidiPlayer& midi() const { return m_midi; }
    MidiPlayer& midi() { return m_midi; }
    VideoScreen* videoScreen() const { return m_video; }
    WaveSound* waveSound() const { return m_wave; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void showButtons();
    void fitPath();
    void warn(const QString& text);

    SharedServices& m_services;
    IPrompt& m_prompt;
    MidiPlayer m_midi;
    ToneButtons m_buttons;
    QString m_path;
    QLabel* m_lblFileName = nullptr;
    QCheckBox* m_chkAviFull = nullptr;
    std::array<QPushButton*, ToneButtons::ButtonCount> m_play{};
    VideoScreen* m_video = nullptr;
    WaveSound* m_wave = nullptr;
};
