#pragma once

#include "catalogs/CatalogLayout.h"
#include "catalogs/CatalogRecord.h"

#include <QList>
#include <QString>

#include <optional>

// A catalog's record file and the record the window stands on. The file is read anew for
// every operation; every change rewrites it through a temporary file and a rename, so a
// failure at any point leaves the file as it was. Every operation that can fail returns an
// empty text on success, else a Japanese message naming the file.
class CatalogStore {
public:
    // Past this a record file is refused rather than read into memory whole.
    static constexpr qint64 kMaxBytes = 64LL * 1024 * 1024;

    struct Hit {
        int record = 0;
        int field = 0;
    };

    CatalogStore(const CatalogLayout& layout, const QString& folder);

    const CatalogLayout& layout() const { return *m_layout; }
    QString path() const { return m_path; }

    // Creates the file, readable by its owner only, when it is missing; counts the records and
    // stands on record 1.
    QString F_Open();
    int count() const { return m_count; }
    // 1 … count, or count + 1 for a record not yet written.
    int current() const { return m_current < 1 ? 1 : m_current; }
    bool isNew() const { return current() > m_count; }
    // "current / count"; an empty catalog reads "1 / 1".
    QString positionText() const;

    void S_First() { m_current = 1; }
    void S_Previous() { m_current = qMax(1, current() - 1); }
    void S_Next() { m_current = qMax(1, qMin(current() + 1, m_count)); }
    void S_Last() { m_current = qMax(1, m_count); }
    void S_New() { m_current = m_count + 1; }
    void S_Go(int record) { m_current = qBound(1, record, m_count + 1); }

    // The current record; past the last one a blank record.
    QString F_Read(CatalogRecord& record) const;
    QString F_ReadAll(QList<CatalogRecord>& records) const;
    // Overwrites the current record, or appends it when the current position is count + 1.
    QString F_Write(const CatalogRecord& record);
    // Removes the current record; the later ones close up and record 1 becomes current.
    QString F_Delete();
    // Orders the records by the text of `field` with its padding; records whose key is blank
    // keep their file order after the others. Record 1 becomes current.
    QString F_Sort(int field);
    // The first record from the current one on whose searched field holds `key`, letter case
    // aside. Reads the file but moves nothing.
    QString F_Find(const QString& key, std::optional<Hit>& hit) const;

private:
    QString recount();
    QString readBytes(QByteArray& bytes) const;
    QString replace(const QByteArray& bytes);
    QString failure(const QString& what, const QString& reason) const;

    const CatalogLayout* m_layout;
    QString m_path;
    int m_count = 0;
    int m_current = 1;
};
