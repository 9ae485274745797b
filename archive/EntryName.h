#pragma once

#include <QByteArrayView>
#include <QString>

// Entry names as archives store them, and the paths they may take inside a destination.
namespace EntryName {

// Bytes that are valid UTF-8 read as UTF-8 (archives made on Linux rarely set the UTF-8 flag);
// anything else was written by a Windows tool in code page 932.
QString F_Decode(QByteArrayView raw);

// The relative path an entry may be written to: "\" counts as a separator (Windows tools wrote
// it), empty and "." parts drop out. Absolute names and any ".." part are refused with a
// Japanese reason; a name that cleans to nothing gives an empty path and no reason.
struct Cleaned {
    QString path;
    QString refusal;
};
Cleaned F_Clean(const QString& name);

// Whether a symbolic link at relative path `linkPath` pointing at `target` stays inside the
// destination, read as text; the file system is not asked. The target is judged as the bytes
// the link will hold: decoding could swallow a "/" after a broken lead byte and hide a "..".
bool F_LinkStaysInside(const QString& linkPath, QByteArrayView target);

} // namespace EntryName
