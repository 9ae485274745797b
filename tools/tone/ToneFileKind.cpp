/*
 * Classifies a path by its last four characters, upper-cased so case does not matter; anything
 * unmatched is None.
 */
#include "tools/tone/ToneFileKind.h"

using namespace Qt::StringLiterals;

ToneFileKind::Kind ToneFileKind::F_KindOf(const QString& path)
{
    const QString ending = path.right(4).toUpper();
    if (ending == u".AVI"_s)
        return Kind::Video;
    if (ending == u".MID"_s || ending == u"MIDI"_s)
        return Kind::Midi;
    if (ending == u".WAV"_s)
        return Kind::Wave;
    return Kind::None;
}
