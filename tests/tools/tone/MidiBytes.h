#pragma once

#include <QByteArray>

// Standard MIDI files written byte by byte: one piano note from the song's start. At the default
// tempo a quarter note (96 ticks) lasts half a second.
namespace MidiBytes {

inline QByteArray variableLength(quint32 value)
{
    QByteArray bytes(1, char(value & 0x7F));
    while (value >>= 7)
        bytes.prepend(char(0x80 | (value & 0x7F)));
    return bytes;
}

inline QByteArray oneNote(quint32 ticks)
{
    QByteArray track;
    track += QByteArray::fromHex("00C000");    // piano on channel 1
    track += QByteArray::fromHex("00903C64");  // middle C on
    track += variableLength(ticks) + QByteArray::fromHex("803C40");
    track += QByteArray::fromHex("00FF2F00");  // end of track
    QByteArray song = QByteArray::fromHex("4D546864" "00000006" "0000" "0001" "0060");
    song += "MTrk";
    const quint32 size = quint32(track.size());
    song += char(size >> 24);
    song += char(size >> 16);
    song += char(size >> 8);
    song += char(size);
    return song + track;
}

}  // namespace MidiBytes
