#pragma once

#include "tools/tone/ToneFileKind.h"

#include <array>

// Which play buttons the media player offers, and whether a song is open. A new path sets the
// buttons for its kind but leaves a playing song alone: it goes on until the song buttons are
// used again or the window closes.
class ToneButtons {
public:
    enum Button { PlayVideo, PlayMidi, PauseMidi, StopMidi, PlayWave, PlayWaveB, ButtonCount };

    bool enabled(Button button) const { return m_enabled[button]; }
    // True while no song is open: at the start and after "Stop Midi".
    bool noMidi() const { return m_noMidi; }

    void S_PathChanged(ToneFileKind::Kind kind);
    void S_MidiPlayed();
    void S_MidiPaused();
    void S_MidiStopped();

private:
    void set(bool video, bool play, bool pause, bool stop, bool wave);

    std::array<bool, ButtonCount> m_enabled{};
    bool m_noMidi = true;
};
