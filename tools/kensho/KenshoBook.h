#pragma once

#include <QString>

#include <array>

// The entry-form details "おうぼ帳" keeps: three sets (home, parents' home, office or school) of
// thirteen texts each, mirrored in the file kensho.dat (settings format, sections "DataType1" to
// "DataType3", keys "Data_0" to "Data_12", code page 932).
//
// The texts are personal, so a file this class creates is readable by its owner only. A file it
// cannot read at all (a folder, a device, too large, refused by the system) is never written: its
// keys would be replaced with empty texts. In a file that reads with characters code page 932
// does not know, the keys holding them are left on disk as they are and everything else is kept.
//
// The settings format trims half-width spaces around a value and reads one pair of surrounding
// quotes as quoting, so quotes and tabs at the ends are written quoted and come back, while
// half-width spaces at the ends do not survive a save.
class KenshoBook {
public:
    static constexpr int kSets = 3;
    static constexpr int kFields = 13;
    // Thirty-nine texts of at most 511 bytes fill about 20 KB: anything far larger is not ours.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    static QString F_SetName(int set);
    // The field's label in the set; empty for a field the set does not show.
    static QString F_Label(int set, int field);
    static bool F_FieldShown(int set, int field) { return !F_Label(set, field).isEmpty(); }
    static QString F_Section(int set);
    static QString F_Key(int field);

    // Why a typed text cannot be kept (a line break, a character code page 932 lacks, too long
    // to be read back whole); empty when it can. The text itself is not changed.
    static QString F_CheckText(const QString& text);
    // True for an answer that leaves the field as it was: empty or half-width spaces only.
    static bool F_IsBlank(const QString& text);

    // Reads every text from the file; a missing file or key reads as empty. False with error()
    // set when the file exists but could not be read cleanly; what could be read is there.
    bool F_Load(const QString& path);
    // Writes every text (every key of every section), creating the file owner-only when it is
    // missing. False with error() set, naming the file and the reason.
    bool F_Save();

    QString path() const { return m_path; }
    QString error() const { return m_error; }
    // False after a load that could read nothing of an existing file: saving it is refused.
    bool writable() const { return !m_unreadable; }
    // True once a text was changed since the last load or save.
    bool changed() const { return m_changed; }

    QString text(int set, int field) const;
    void setText(int set, int field, const QString& text);

private:
    using Texts = std::array<std::array<QString, kFields>, kSets>;

    QString m_path;
    QString m_error;
    bool m_unreadable = false;
    bool m_changed = false;
    Texts m_texts;
};
