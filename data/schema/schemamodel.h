#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// data/schema.sql read once: its statements in order, each with the layout version that
// brought it, and what they declare of the tables (columns, money, keys, the refusals of its
// triggers). Whatever needs to know the schema asks this rather than reading the text again.

// The worksheet of the month being edited: each connection creates its own from the schema's
// definition of this table (sqliteworksheet.h, serverschema.h).
inline const QString worksheetTable = QStringLiteral("Temp_GZB");

struct SchemaColumn {
    QString name; // as written
    QString type; // as written: INTEGER, TEXT
    // The rest of the definition without PRIMARY KEY and COLLATE NOCASE: "NOT NULL DEFAULT 0".
    QString constraints;
    bool primaryKey = false;
    bool pinyin = false;    // COLLATE NOCASE: Chinese sorted in pinyin order
    bool neverNull = false; // NOT NULL, or the primary key, which both engines fill
    bool amount = false;    // its line ends in "-- amount": ten-thousandths of a yuan
};

struct SchemaTable {
    QString name; // as written
    QList<SchemaColumn> columns;
    // The columns that tell one row from every other (its primary key, else its unique index),
    // lower case; empty for a table without.
    QStringList key;
    // The INTEGER PRIMARY KEY that SQLite numbers rows by, and lists the table in the order of
    // when a statement asks for none; lower case, empty for a table without.
    QString numberedKey;

    const SchemaColumn *column(QStringView name) const; // case ignored
};

// A trigger of the form the schema's triggers take: before an event on a table, when a
// condition holds, it raises a message and does nothing else.
struct SchemaRefusal {
    QString event;     // INSERT, UPDATE or DELETE
    QString condition; // empty: always
    QString message;   // the quoted literal, quotes and all
};

struct SchemaStatement {
    enum class Kind { Pragma, CreateTable, AddColumn, CreateIndex, CreateTrigger, Other };
    Kind kind = Kind::Other;
    int version = 1;                      // the layout that brought it
    QString text;                         // as the engines get it: without comments
    QString name;                         // what it creates: the table, index or trigger
    QString table;                        // the table it creates, changes or is on
    QList<SchemaColumn> columns;          // the columns a CreateTable or AddColumn declares
    bool unique = false;                  // CreateIndex
    QStringList indexColumns;             // CreateIndex, as written
    std::optional<SchemaRefusal> refusal; // CreateTrigger of the refusing form
};

class SchemaModel {
public:
    static SchemaModel parse(const QString &schemaText);
    // The program's own schema, read the first time it is asked for; empty when the program
    // lacks it.
    static const SchemaModel &program();

    bool isEmpty() const { return m_statements.isEmpty(); }
    const QList<SchemaStatement> &statements() const { return m_statements; }
    // What a file of layout `version` lacks, in order (0: everything).
    QList<SchemaStatement> statementsAfterVersion(int version) const;
    const QList<SchemaTable> &tables() const { return m_tables; }
    const SchemaTable *table(QStringView name) const; // case ignored; null if unknown
    // What a total order of `table`'s rows rests on, on either engine: its key (empty for a
    // table the schema does not name), its numbered key, and which columns always hold a value.
    QStringList keyOf(QStringView table) const;
    QString numberedKeyOf(QStringView table) const;
    bool isNeverNull(QStringView table, QStringView column) const;
    // The names its "-- Computed amounts:" line gives to amounts that statements compute and
    // never store; lower case.
    const QSet<QString> &computedAmounts() const { return m_computedAmounts; }

private:
    QList<SchemaStatement> m_statements;
    QList<SchemaTable> m_tables;
    QSet<QString> m_computedAmounts;
};
