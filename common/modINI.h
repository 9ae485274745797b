#pragma once

#include <QList>
#include <QPair>
#include <QString>

// INI settings files in code page 932 with CR LF line ends, read and written one call at a
// time. Nothing is cached: every read goes to the file and every write replaces the file at
// once, so two windows or two programs sharing a file see each other's last write.
//
// Reading rules:
// - Lines end in LF, CR LF or a lone CR. Blanks (spaces and tabs) around a line are ignored.
// - "[name]" opens a section; the name ends at the first "]". Lines before the first section,
//   lines starting with ";" and lines without "=" are never keys.
// - Section and key names match without regard to case (full Unicode folding, so full-width
//   letters fold too). The first matching section and, in it, the first matching key win.
// - A value is trimmed of blanks, cut at a NUL byte, loses one pair of matching surrounding
//   double or single quotes, is cut to 511 bytes at a whole character, and is finally trimmed
//   of spaces.
// - A UTF-8 byte-order mark at the start of the file is no part of its first line; a write
//   keeps it.
// - Only regular files (symbolic links followed) of at most kMaxFileBytes are read; anything
//   else reads as a missing file. Reading never creates a file and takes no lock.
namespace modINI {

// A settings file larger than this is not a settings file: it reads as missing and writes
// to it are refused rather than rewriting megabytes for one key.
inline constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;
// The longest value a read returns, in code page 932 bytes.
inline constexpr qsizetype kMaxValueBytes = 511;

// The stored value of the key, or strDefault (trimmed of spaces) when the file, the section
// or the key is missing. A key stored with an empty value reads as empty, not as the default.
QString F_ReadIni(const QString& strSection, const QString& strKey, const QString& strDefault,
                  const QString& strPath);

// Stores strValue as it is under the key, creating the file (not its folder), the section or
// the key when missing; every other byte of the file is kept. A new key goes after the last
// key line of its section, a new section at the end after one empty line; the lines written
// end in CR LF. Writes go to a temporary file renamed over the old one, which keeps the old
// file's mode. Writers of one file, in any process, take turns: each holds an exclusive lock
// on "<file>.lock" beside the file the path resolves to from reading the file to the rename,
// so no write is lost to another made at the same time. The lock file is left in place.
// Returns false and leaves the file alone when a name is empty or would break the line
// format ("]" in a section name, "=" in a key, a key starting with ";" or "["), the value
// holds a line break or NUL, a text cannot be held in code page 932, the target is not a
// regular file, is too large or would become so (over kMaxFileBytes it would read as
// missing), has no write bit in its mode (read-only, even for root), the lock cannot be
// taken, or the new file cannot be written whole.
// When strError is given, a refusal leaves the reason there in Japanese (without the path).
bool F_WriteIni(const QString& strSection, const QString& strKey, const QString& strValue,
                const QString& strPath, QString* strError = nullptr);

// Every key of the first matching section in file order, with values read as F_ReadIni
// reads them; a key repeated later in the section is left out as F_ReadIni would never see
// it. Empty when the file or the section is missing.
// When strError is given, it tells an existing file that could not be read (not a regular
// file, over the size cap, unreadable) or whose keys or values are not code page 932, in
// Japanese; it is left empty when the file was read cleanly or does not exist.
QList<QPair<QString, QString>> F_ReadSection(const QString& strSection, const QString& strPath,
                                             QString* strError = nullptr);

// Writes many keys of one section with a single rewrite of the file, as if F_WriteIni were
// called for each pair in order. When any pair would be refused, nothing is written.
bool F_WriteIniMany(const QString& strSection, const QList<QPair<QString, QString>>& pairs,
                    const QString& strPath, QString* strError = nullptr);

// Writes the keys of several sections with a single rewrite of the file, so a reader never sees
// some sections changed and others not. When any pair would be refused, nothing is written.
bool F_WriteIniSections(const QList<QPair<QString, QList<QPair<QString, QString>>>>& sections,
                        const QString& strPath, QString* strError = nullptr);

} // namespace modINI
