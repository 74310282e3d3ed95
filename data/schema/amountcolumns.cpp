/*
 * Turns a parsed schema into the set of names that carry money, and refuses a schema where one
 * name is money in one table and plain in another. fromSchema parses the text and hands the model
 * to fromModel. current() returns the instance the innermost live ScopedAmountColumns installed,
 * or else the program's own, built on its first call. isAmountColumn asks current(). Each
 * ScopedAmountColumns saves the pointer it replaces and restores it on destruction, so scopes nest
 * and must end in the reverse order of their creation.
 */
#include "amountcolumns.h"

#include "dberror.h"
#include "schemamodel.h"

namespace {

// Points at the m_columns of the innermost living ScopedAmountColumns; null outside every scope.
const AmountColumns *installed = nullptr;

// Every name is compared in lower case, so "JE" and "je" are one name.
QString key(QStringView name) {
    return name.toString().toLower();
}

} // namespace

AmountColumns AmountColumns::fromSchema(const QString &schemaText) {
    return fromModel(SchemaModel::parse(schemaText));
}

AmountColumns AmountColumns::fromModel(const SchemaModel &schema) {
    AmountColumns columns;
    columns.m_names = schema.computedAmounts();
    QHash<QString, QSet<QString>> plain;
    // Each column goes into m_byTable when marked as an amount and into plain otherwise, under its
    // lower-case table name.
    for (const SchemaTable &table : schema.tables())
        for (const SchemaColumn &column : table.columns)
            (column.amount ? columns.m_byTable : plain)[key(table.name)].insert(key(column.name));

    for (const QSet<QString> &names : std::as_const(columns.m_byTable))
        columns.m_names.unite(names);
    // Runs only after every table is collected, so the order of tables does not matter: je marked
    // money in table a and plain in table b throws, naming je and b.
    for (auto it = plain.cbegin(); it != plain.cend(); ++it)
        for (const QString &name : it.value())
            if (columns.m_names.contains(name))
                throw DbError(QStringLiteral("程序的数据库定义有误：表 %2 的列 %1 不是金额，"
                                             "同名的列在别的表中却是金额。")
                                  .arg(name, it.key()));
    return columns;
}

const AmountColumns &AmountColumns::current() {
    if (installed)
        return *installed;
    // Initialised once; if the lambda throws, the static stays uninitialised and the next call
    // tries again.
    static const AmountColumns program = [] {
        if (SchemaModel::program().isEmpty())
            throw DbError(QStringLiteral("程序中缺少数据库的定义。"));
        return fromModel(SchemaModel::program());
    }();
    return program;
}

bool AmountColumns::isAmount(QStringView name) const {
    return m_names.contains(key(name));
}

// Unlike isAmount, which pools every table and the computed names, this asks about one table's own
// columns.
bool AmountColumns::holdsAmount(QStringView table, QStringView column) const {
    const auto found = m_byTable.constFind(key(table));
    return found != m_byTable.cend() && found->contains(key(column));
}

ScopedAmountColumns::ScopedAmountColumns(AmountColumns columns)
    : m_columns(std::move(columns)), m_previous(installed) {
    installed = &m_columns;
}

ScopedAmountColumns::~ScopedAmountColumns() {
    installed = m_previous;
}

bool isAmountColumn(QStringView name) {
    return AmountColumns::current().isAmount(name);
}
