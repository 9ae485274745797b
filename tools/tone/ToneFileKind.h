#pragma once

#include <QString>

// What a chosen file is played as. Only the name's last four characters decide, so "song.midi"
// is a song and "voice.wave" is nothing playable.
class ToneFileKind {
public:
    enum class Kind { None, Video, Midi, Wave };

    static Kind F_KindOf(const QString& path);
};
