/*
 * Parses the schema text in three passes. The first goes line by line, starting a section at each
 * "-- Version N" line, collecting the computed-amount names, feeding AmountMarks and dropping
 * comments. The second splits each section into statements, classifies each one, marks its amount
 * columns and appends an added column to the table created earlier. The third derives each table's
 * key and numbered key. program() reads the built-in resource once and keeps the result for the
 * life of the program.
 */
#include "schemamodel.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace {

const QRegularExpression::PatternOptions caseless = QRegularExpression::CaseInsensitiveOption;
// For patterns whose last capture must run across the lines of a multi-line statement.
const QRegularExpression::PatternOptions acrossLines =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

QString lower(QStringView name) {
    return name.toString().toLower();
}

// A line without the comment that may end it ("-- amount"): the engines get the statements as
// they always were, whatever the schema declares beside them.
QString withoutTrailingComment(const QString &line) {
    // Tracks quoted literals so "--" inside one is kept; a doubled quote toggles twice and leaves
    // the state unchanged. "x TEXT DEFAULT '--' -- amount" becomes "x TEXT DEFAULT '--'".
    bool quoted = false;
    // Stops one short of the end because each step also reads line[i + 1].
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == QChar('\''))
            quoted = !quoted;
        else if (!quoted && line[i] == QChar('-') && line[i + 1] == QChar('-')) {
            QString kept = line.left(i);
            // Only spaces are chopped before the comment; tabs stay.
            while (kept.endsWith(QChar(' ')))
                kept.chop(1);
            return kept;
        }
    }
    return line;
}

// The statements of one version's section, split at their semicolons. A trigger's body holds
// statements of its own, each ending in ";": the trigger ends with the "END" after them.
QStringList splitStatements(const QString &text) {
    static const QRegularExpression trigger(QStringLiteral(R"(^CREATE\s+TRIGGER\b)"), caseless);
    static const QRegularExpression triggerEnd(QStringLiteral(R"(\bEND$)"), caseless);
    QStringList statements;
    QString pending;
    for (const QString &piece : text.split(QChar(';'))) {
        // split removed the semicolons; while a trigger is still open, each later piece is joined
        // back with its ";" restored. The first piece is trimmed so that the anchored trigger
        // pattern sees the statement's start.
        pending += pending.isEmpty() ? piece.trimmed() : QChar(';') + piece;
        // "CREATE TRIGGER t ... BEGIN SELECT RAISE(...); END" arrives as "... RAISE(...)" and "
        // END". The first lacks END and waits; the second completes it.
        if (pending.contains(trigger) && !pending.trimmed().contains(triggerEnd))
            continue;
        // Empty pieces, such as the one after a section's last semicolon, are dropped.
        if (!pending.trimmed().isEmpty())
            statements << pending.trimmed();
        pending.clear();
    }
    return statements;
}

// The definitions between a statement's outer parentheses, split at the commas outside any
// others.
QStringList columnDefinitions(const QString &statement) {
    // The first "(" and the last ")" bound the list, so any parentheses inside a definition stay
    // within it.
    const qsizetype open = statement.indexOf(QChar('('));
    const qsizetype close = statement.lastIndexOf(QChar(')'));
    QStringList definitions;
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open + 1; i < close; ++i) {
        if (statement.at(i) == QChar('('))
            ++depth;
        else if (statement.at(i) == QChar(')'))
            --depth;
        else if (statement.at(i) == QChar(',') && depth == 0) {
            definitions << statement.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    // The last definition has no comma after it, so it is taken up to the closing parenthesis.
    definitions << statement.mid(start, close - start).trimmed();
    return definitions;
}

SchemaColumn parseColumn(const QString &definition) {
    // The first word is the name, the second the type, and the rest may span lines.
    static const QRegularExpression parts(QStringLiteral(R"(^(\w+)\s+(\w+)(.*)$)"), acrossLines);
    static const QRegularExpression primaryKey(QStringLiteral(R"(\s*\bPRIMARY\s+KEY\b)"), caseless);
    static const QRegularExpression nocase(QStringLiteral(R"(\s*\bCOLLATE\s+NOCASE\b)"), caseless);
    static const QRegularExpression notNull(QStringLiteral(R"(\bNOT\s+NULL\b)"), caseless);
    const QRegularExpressionMatch match = parts.match(definition.trimmed());
    SchemaColumn column;
    column.name = match.captured(1);
    column.type = match.captured(2);
    QString rest = match.captured(3);
    // PRIMARY KEY and COLLATE NOCASE become flags and leave constraints; NOT NULL stays in them.
    // "id INTEGER PRIMARY KEY NOT NULL" gives constraints "NOT NULL" and neverNull true.
    column.primaryKey = rest.contains(primaryKey);
    column.pinyin = rest.contains(nocase);
    column.neverNull = column.primaryKey || rest.contains(notNull);
    column.constraints = rest.remove(primaryKey).remove(nocase).trimmed();
    return column;
}

SchemaStatement parseStatement(const QString &text, int version) {
    static const QRegularExpression pragma(QStringLiteral(R"(^PRAGMA\b)"), caseless);
    static const QRegularExpression table(QStringLiteral(R"(^CREATE\s+TABLE\s+(\w+))"), caseless);
    static const QRegularExpression addColumn(
        QStringLiteral(R"(^ALTER\s+TABLE\s+(\w+)\s+ADD\s+(?:COLUMN\s+)?(.*)$)"), acrossLines);
    static const QRegularExpression index(
        QStringLiteral(R"(^CREATE\s+(UNIQUE\s+)?INDEX\s+(\w+)\s+ON\s+(\w+)\s*\(([^)]*)\))"),
        caseless);
    static const QRegularExpression trigger(
        QStringLiteral(R"(^CREATE\s+TRIGGER\s+(\w+)(?:.*?\bON\s+(\w+))?)"), acrossLines);
    static const QRegularExpression refusal(
        QStringLiteral(R"(^CREATE\s+TRIGGER\s+\w+\s+BEFORE\s+(INSERT|UPDATE|DELETE)\s+ON\s+\w+)"
                       R"(\s+(?:WHEN\s+(.*\S)\s+)?BEGIN\s+SELECT\s+RAISE\s*\(\s*ABORT\s*,\s*)"
                       R"(('(?:[^']|'')*')\s*\)\s*;\s*END$)"),
        acrossLines);
    using Kind = SchemaStatement::Kind;
    SchemaStatement statement;
    statement.text = text;
    statement.version = version;
    // Tried in this order; a statement matching none keeps the kind Other, with no name or table.
    if (text.contains(pragma)) {
        statement.kind = Kind::Pragma;
    } else if (const QRegularExpressionMatch match = table.match(text); match.hasMatch()) {
        statement.kind = Kind::CreateTable;
        statement.name = statement.table = match.captured(1);
        for (const QString &definition : columnDefinitions(text))
            statement.columns << parseColumn(definition);
    } else if (const QRegularExpressionMatch match = addColumn.match(text); match.hasMatch()) {
        statement.kind = Kind::AddColumn;
        statement.table = match.captured(1);
        statement.columns << parseColumn(match.captured(2));
        // An added column's statement is named after that column.
        statement.name = statement.columns.first().name;
    } else if (const QRegularExpressionMatch match = index.match(text); match.hasMatch()) {
        statement.kind = Kind::CreateIndex;
        // Group 1 is captured only when the word UNIQUE is present.
        statement.unique = match.hasCaptured(1);
        statement.name = match.captured(2);
        statement.table = match.captured(3);
        for (const QString &column : match.captured(4).split(QChar(',')))
            statement.indexColumns << column.trimmed();
    } else if (const QRegularExpressionMatch match = trigger.match(text); match.hasMatch()) {
        statement.kind = Kind::CreateTrigger;
        statement.name = match.captured(1);
        // Empty when no ON clause follows the trigger's name.
        statement.table = match.captured(2);
        // Only a whole trigger of the form BEFORE event ON table, with an optional WHEN condition,
        // then BEGIN SELECT RAISE(ABORT, 'literal'); END, matches. The literal is captured with
        // its quotes and may contain doubled quotes; the event is upper-cased because the match
        // ignores case.
        if (const QRegularExpressionMatch form = refusal.match(text); form.hasMatch())
            statement.refusal =
                SchemaRefusal{form.captured(1).toUpper(), form.captured(2), form.captured(3)};
    }
    return statement;
}

// The columns whose line ends in "-- amount", by table, lower case: a mark names the column
// its line defines, within a CREATE TABLE or by an ALTER TABLE ... ADD.
class AmountMarks {
public:
    // Keeps state between calls (the open table), so it must be fed each non-comment line in
    // order, before its comment is removed. Only lines after the CREATE TABLE line are read as
    // that table's columns.
    void read(const QString &line) {
        static const QRegularExpression createTable(QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(\w+))"),
                                                    caseless);
        static const QRegularExpression addColumn(
            QStringLiteral(R"(^\s*ALTER\s+TABLE\s+(\w+)\s+ADD\s+(?:COLUMN\s+)?(\w+))"), caseless);
        static const QRegularExpression column(QStringLiteral(R"(^\s*(\w+)\s+\w)"));
        static const QRegularExpression tableEnd(QStringLiteral(R"(^\s*\))"));
        static const QRegularExpression amountMark(QStringLiteral(R"(--\s*amount\s*$)"), caseless);
        // The mark counts only at the very end of the line.
        const bool amount = amountMark.match(line).hasMatch();
        if (const QRegularExpressionMatch match = createTable.match(line); match.hasMatch()) {
            m_table = match.captured(1);
        } else if (const QRegularExpressionMatch match = addColumn.match(line); match.hasMatch()) {
            if (amount)
                m_marked[lower(match.captured(1))].insert(lower(match.captured(2)));
        } else if (tableEnd.match(line).hasMatch()) {
            // A line beginning with ")" closes the table's column list.
            m_table.clear();
        } else if (const QRegularExpressionMatch match = column.match(line);
                   match.hasMatch() && amount && !m_table.isEmpty()) {
            m_marked[lower(m_table)].insert(lower(match.captured(1)));
        }
    }
    bool marks(QStringView table, QStringView column) const {
        // value() yields an empty set for an unmarked table, so the answer is false.
        return m_marked.value(lower(table)).contains(lower(column));
    }

private:
    QString m_table; // the table whose columns the lines list, while they do
    QHash<QString, QSet<QString>> m_marked;
};

} // namespace

// Returns the first column matching by name, ignoring case; the pointer stays valid while columns
// is unchanged.
const SchemaColumn *SchemaTable::column(QStringView name) const {
    for (const SchemaColumn &column : columns)
        if (name.compare(column.name, Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

SchemaModel SchemaModel::parse(const QString &schemaText) {
    // Case-sensitive, and only when "--" starts the line; the computed line may be indented and in
    // any case.
    static const QRegularExpression versionLine(QStringLiteral(R"(^--\s*Version\s+(\d+))"));
    static const QRegularExpression computed(QStringLiteral(R"(^\s*--\s*Computed amounts:(.*)$)"),
                                             caseless);
    // Names may be split by whitespace, commas or periods: "f_h, k_h, sf." gives f_h, k_h and sf.
    static const QRegularExpression separator(QStringLiteral(R"([\s,.]+)"));
    SchemaModel model;
    AmountMarks marks;
    // Statements before any version line belong to version 1.
    QList<std::pair<int, QString>> sections{{1, QString()}}; // each version's statements' text
    for (const QString &line : schemaText.split(QChar('\n'))) {
        if (const QRegularExpressionMatch match = versionLine.match(line); match.hasMatch()) {
            sections.append({match.captured(1).toInt(), QString()});
        } else if (const QRegularExpressionMatch match = computed.match(line); match.hasMatch()) {
            for (const QString &name : match.captured(1).split(separator, Qt::SkipEmptyParts))
                model.m_computedAmounts.insert(lower(name));
        } else if (!line.trimmed().startsWith(QStringLiteral("--"))) {
            marks.read(line);
            // The newline removed by split is put back, so statements keep their line breaks.
            sections.last().second += withoutTrailingComment(line) + QChar('\n');
        }
    }

    for (const auto &[version, text] : std::as_const(sections)) {
        for (const QString &statementText : splitStatements(text)) {
            SchemaStatement statement = parseStatement(statementText, version);
            // Each column is marked by the table its statement creates or alters, using the marks
            // taken from the raw lines.
            for (SchemaColumn &column : statement.columns)
                column.amount = marks.marks(statement.table, column.name);
            // Tables are listed in order of creation; an added column is appended to each table
            // whose name matches, ignoring case.
            if (statement.kind == SchemaStatement::Kind::CreateTable)
                model.m_tables.append({statement.name, statement.columns, {}, {}});
            else if (statement.kind == SchemaStatement::Kind::AddColumn)
                for (SchemaTable &table : model.m_tables)
                    if (statement.table.compare(table.name, Qt::CaseInsensitive) == 0)
                        table.columns << statement.columns;
            // Every statement is kept in order, including those of kind Other, for
            // statementsAfterVersion.
            model.m_statements.append(std::move(statement));
        }
    }

    // The key is the primary key columns in declaration order. "id INTEGER PRIMARY KEY" gives key
    // ["id"] and numbered key "id"; a key of two columns, or one of another type, has no numbered
    // key.
    for (SchemaTable &table : model.m_tables) {
        for (const SchemaColumn &column : std::as_const(table.columns))
            if (column.primaryKey)
                table.key << lower(column.name);
        if (table.key.size() == 1 &&
            table.column(table.key.first())
                    ->type.compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0)
            table.numberedKey = table.key.first();
        // A table without a primary key takes the columns of its first unique index in statement
        // order; once the key is filled, later indexes are skipped.
        for (const SchemaStatement &index : std::as_const(model.m_statements))
            if (table.key.isEmpty() && index.unique &&
                index.table.compare(table.name, Qt::CaseInsensitive) == 0)
                for (const QString &column : index.indexColumns)
                    table.key << lower(column);
    }
    return model;
}

const SchemaModel &SchemaModel::program() {
    // Read on the first call only; a resource that cannot be opened gives an empty model, which
    // current() and upgradeLayout turn into errors.
    static const SchemaModel model = [] {
        QFile file(QStringLiteral(":/data/schema.sql"));
        return file.open(QIODevice::ReadOnly) ? parse(QString::fromUtf8(file.readAll()))
                                              : SchemaModel();
    }();
    return model;
}

// The comparison is strict: version 3 returns the statements of sections 4 and later.
QList<SchemaStatement> SchemaModel::statementsAfterVersion(int version) const {
    QList<SchemaStatement> later;
    for (const SchemaStatement &statement : m_statements)
        if (statement.version > version)
            later << statement;
    return later;
}

const SchemaTable *SchemaModel::table(QStringView name) const {
    for (const SchemaTable &table : m_tables)
        if (name.compare(table.name, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

// An unknown table gives an empty list, as numberedKeyOf gives an empty name.
QStringList SchemaModel::keyOf(QStringView name) const {
    const SchemaTable *found = table(name);
    return found ? found->key : QStringList();
}

QString SchemaModel::numberedKeyOf(QStringView name) const {
    const SchemaTable *found = table(name);
    return found ? found->numberedKey : QString();
}

// False for an unknown table or column.
bool SchemaModel::isNeverNull(QStringView name, QStringView column) const {
    const SchemaTable *found = table(name);
    const SchemaColumn *declared = found ? found->column(column) : nullptr;
    return declared && declared->neverNull;
}
