#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The three catalogs a Catalogs window can show; the numbers are the ones the print settings
// window is opened with.
enum class CatalogKind { Card = 0, CD = 1, Movie = 2 };

// One field of a fixed-length record: where its bytes are and what the window shows for it.
struct CatalogField {
    enum class Type { Text, List, Flag };
    QString caption;
    int offset = 0;
    int width = 0;          // bytes in the record
    int limit = 0;          // characters the window's box accepts (Text only)
    Type type = Type::Text;
    QStringList entries;    // List only: the texts the drop-down offers, blank entry first
};

// A required field and what the window says when it is left blank.
struct CatalogRequired {
    int field = 0;
    QString message;
};

// A sort the menu offers: its entry's text and the field whose text orders the records.
struct CatalogSortKey {
    QString menuText;
    int field = 0;
};

// Everything about one catalog that does not depend on a window: its file, its record layout,
// which fields must be filled and which fields sort it.
struct CatalogLayout {
    CatalogKind kind = CatalogKind::Card;
    QString title;                 // the window's title
    QString fileName;              // the record file in the data folder
    int recordLength = 0;
    QList<CatalogField> fields;
    QList<CatalogRequired> required;
    QList<CatalogSortKey> sortKeys;

    static const CatalogLayout& of(CatalogKind kind);
    // The launch word that opens the catalog, compared exactly; nullptr for any other word.
    static const CatalogLayout* F_FromLaunchWord(const QString& word);
    static const QStringList& bloodTypes();
    static const QStringList& prefectures();

    // The fields the search looks at, in the order it looks: every text field.
    QList<int> searchFields() const;
};
