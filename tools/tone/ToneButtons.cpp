/*
 * Keeps the enabled state of the six play buttons. A path change sets them from the file's kind,
 * and the three MIDI events move play, pause and stop between them.
 */
#include "tools/tone/ToneButtons.h"

void ToneButtons::set(bool video, bool play, bool pause, bool stop, bool wave)
{
    // The wave flag fills both wave slots, so Play Wave and Play WaveB are always enabled
    // together.
    m_enabled = {video, play, pause, stop, wave, wave};
}

void ToneButtons::S_PathChanged(ToneFileKind::Kind kind)
{
    using Kind = ToneFileKind::Kind;
    set(kind == Kind::Video, kind == Kind::Midi, false, false, kind == Kind::Wave);
}

void ToneButtons::S_MidiPlayed()
{
    m_enabled[PlayMidi] = false;
    m_enabled[PauseMidi] = true;
    m_enabled[StopMidi] = true;
    m_noMidi = false;
}

void ToneButtons::S_MidiPaused()
{
    m_enabled[PlayMidi] = true;
    m_enabled[PauseMidi] = false;
    m_enabled[StopMidi] = true;
}

void ToneButtons::S_MidiStopped()
{
    m_enabled[PlayMidi] = true;
    m_enabled[PauseMidi] = false;
    m_enabled[StopMidi] = false;
    m_noMidi = true;
}
