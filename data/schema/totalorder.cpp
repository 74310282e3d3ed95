/*
 * Rewrites a select's text so that its rows come in one order on both engines, working on the text
 * with regular expressions and a mask from literalMask that marks characters inside string
 * literals. topLevelMatch finds keywords only at parenthesis depth zero outside literals, so
 * sub-queries and quoted words are passed over; clauseEnd and splitAtTopLevelCommas cut out the
 * order-by and group-by terms. withTotalOrder leaves distinct selects and unions alone, hands a
 * select without order by to listingInKeyOrder, and otherwise appends the identifying terms that
 * missingTerms finds absent.
 */
#include "totalorder.h"

#include "schemamodel.h"
#include "sqltext.h"

#include <QRegularExpression>

namespace {

const QRegularExpression::PatternOption caseless = QRegularExpression::CaseInsensitiveOption;

// The first match of `pattern` from `from` on that lies outside literals and parentheses.
QRegularExpressionMatch topLevelMatch(const QString &sql, const std::vector<bool> &inLiteral,
                                      const QRegularExpression &pattern, qsizetype from = 0) {
    // A match inside a literal or a nested level is skipped and the search goes on, rather than
    // ending there.
    for (auto matches = pattern.globalMatch(sql, from); matches.hasNext();) {
        QRegularExpressionMatch match = matches.next();
        // The mask is indexed by character position, so it must cover every character of sql.
        if (!inLiteral[std::size_t(match.capturedStart())] &&
            depthAt(sql, inLiteral, match.capturedStart()) == 0)
            return match;
    }
    return {};
}

// The column a term orders by, without its qualifier, direction or collation, lower case;
// empty for an expression.
QString orderedColumn(const QString &term) {
    // "e.EmpNo collate nocase desc" gives "empno"; "sum(x)" or "a + b" does not match and gives an
    // empty name.
    static const QRegularExpression column(
        QStringLiteral(R"(^(?:\w+\.)?(\w+)(?:\s+collate\s+\S+)?(?:\s+(?:asc|desc))?$)"), caseless);
    return column.match(term.trimmed()).captured(1).toLower();
}

// Where a clause that starts at `from` ends: at the next clause of the same level, or the end.
qsizetype clauseEnd(const QString &sql, const std::vector<bool> &inLiteral, qsizetype from) {
    static const QRegularExpression nextClause(
        QStringLiteral(R"(\b(having|order\s+by|limit|offset|union)\b)"), caseless);
    const QRegularExpressionMatch next = topLevelMatch(sql, inLiteral, nextClause, from);
    // Without a later clause at this level, the clause runs to where levelEnd puts the end of its
    // level.
    return next.hasMatch() ? next.capturedStart() : levelEnd(sql, inLiteral, from);
}

// The terms that make the rows of `sql` total that its order by's `orderTerms` lack.
QStringList missingTerms(const QString &sql, const std::vector<bool> &inLiteral,
                         const QStringList &orderTerms) {
    static const QRegularExpression groupBy(QStringLiteral(R"(\bgroup\s+by\b)"), caseless);
    QStringList identifying;
    // In a grouped select the grouping terms, not the table's key, tell one result row from
    // another.
    if (const QRegularExpressionMatch group = topLevelMatch(sql, inLiteral, groupBy);
        group.hasMatch()) {
        identifying = splitAtTopLevelCommas(sql, inLiteral, group.capturedEnd(),
                                            clauseEnd(sql, inLiteral, group.capturedEnd()));
    } else {
        const StatementSource source = sourceOf(sql);
        // A column of a join is named after its table; a single table's stands alone.
        for (const QString &column : SchemaModel::program().keyOf(source.table))
            identifying << (source.joined ? source.name + QChar('.') + column : column);
    }
    QStringList ordered;
    for (const QString &term : orderTerms)
        ordered << orderedColumn(term);
    QStringList missing;
    // Both sides go through orderedColumn, so qualifier, case and direction do not matter:
    // "g.Month desc" covers the term "Month". An expression compares as empty, so any expression
    // in the order by counts as covering every expression among the grouping terms.
    for (const QString &term : identifying)
        if (!ordered.contains(orderedColumn(term)))
            missing << term;
    return missing;
}

// SQLite lists a table without an order of its own by its numbered key; a server in whatever
// order its rows happen to lie, which changes with every update.
QString listingInKeyOrder(const QString &sql) {
    // Matches only one table name right after from, optionally followed by a where clause to the
    // end; an alias or anything else there makes the match fail and the text stays as written.
    static const QRegularExpression listing(
        QStringLiteral(R"(^\s*select\s.*?\sfrom\s+(\w+)\s*(where\s.*)?$)"),
        caseless | QRegularExpression::DotMatchesEverythingOption);
    // Checked on the raw text, literals included: any parenthesis, ordering, join, union or limit
    // anywhere leaves the statement unchanged.
    static const QRegularExpression ordered(
        QStringLiteral(R"(\b(order|group)\s+by\b|\bjoin\b|\bunion\b|\(|\blimit\b)"), caseless);
    const QRegularExpressionMatch match = listing.match(sql);
    if (!match.hasMatch() || sql.contains(ordered))
        return sql;
    const QString key = SchemaModel::program().numberedKeyOf(match.captured(1));
    // Trailing whitespace is trimmed first: "select * from T where x = 1 " with numbered key id
    // becomes "select * from T where x = 1 order by id".
    return key.isEmpty() ? sql : sql.trimmed() + QStringLiteral(" order by ") + key;
}

} // namespace

StatementSource sourceOf(const QString &sql) {
    static const QRegularExpression from(QStringLiteral(R"(\bfrom\s+(\w+)(?:\s+(?:as\s+)?(\w+))?)"),
                                         caseless);
    // Clause words that can follow the table name; without this list "from T where" would take
    // "where" for an alias.
    static const QStringList notAName{
        QStringLiteral("where"),  QStringLiteral("group"), QStringLiteral("order"),
        QStringLiteral("having"), QStringLiteral("union"), QStringLiteral("limit"),
        QStringLiteral("join"),   QStringLiteral("inner"), QStringLiteral("left"),
        QStringLiteral("right"),  QStringLiteral("cross"), QStringLiteral("on"),
        QStringLiteral("offset")};
    const std::vector<bool> inLiteral = literalMask(sql);
    const QRegularExpressionMatch match = topLevelMatch(sql, inLiteral, from);
    if (!match.hasMatch())
        return {};
    static const QRegularExpression fromEnd(
        QStringLiteral(R"(\b(where|group\s+by|order\s+by|having|limit|union)\b)"), caseless);
    static const QRegularExpression join(QStringLiteral(R"(,|\bjoin\b)"), caseless);
    // The from list runs from "from" up to the next top-level clause word after the table name; a
    // comma or join in that slice marks the select as joined.
    const QRegularExpressionMatch end =
        topLevelMatch(sql, inLiteral, fromEnd, match.capturedEnd(1));
    const QString fromList =
        sql.mid(match.capturedStart(),
                (end.hasMatch() ? end.capturedStart() : sql.size()) - match.capturedStart());
    const QString alias = match.captured(2);
    const bool named = !alias.isEmpty() && !notAName.contains(alias.toLower());
    // Without an alias the name is the table's own; a from followed by a sub-query does not match
    // at depth zero, so both names stay empty.
    return {match.captured(1), named ? alias : match.captured(1), fromList.contains(join)};
}

QString withTotalOrder(const QString &sql) {
    static const QRegularExpression select(QStringLiteral(R"(^\s*select\s)"), caseless);
    static const QRegularExpression distinct(QStringLiteral(R"(^\s*select\s+distinct\b)"),
                                             caseless);
    static const QRegularExpression unionWord(QStringLiteral(R"(\bunion\b)"), caseless);
    static const QRegularExpression orderBy(QStringLiteral(R"(\border\s+by\b)"), caseless);
    if (!sql.contains(select) || sql.contains(distinct))
        return sql;
    const std::vector<bool> inLiteral = literalMask(sql);
    // Only a top-level union stops completion; one inside a sub-query does not.
    if (topLevelMatch(sql, inLiteral, unionWord).hasMatch())
        return sql;
    const QRegularExpressionMatch order = topLevelMatch(sql, inLiteral, orderBy);
    if (!order.hasMatch())
        return listingInKeyOrder(sql);
    // The order-by terms run up to the next top-level clause, such as limit or offset, or the end
    // of the level.
    const qsizetype termsEnd = clauseEnd(sql, inLiteral, order.capturedEnd());
    const QStringList missing = missingTerms(
        sql, inLiteral, splitAtTopLevelCommas(sql, inLiteral, order.capturedEnd(), termsEnd));
    if (missing.isEmpty())
        return sql;
    qsizetype lastTermEnd = termsEnd;
    // Stepping back over whitespace joins the new terms to the last one: "order by ym limit 5"
    // with key ym, id becomes "order by ym, id limit 5".
    while (lastTermEnd > order.capturedEnd() && sql.at(lastTermEnd - 1).isSpace())
        --lastTermEnd;
    return sql.left(lastTermEnd) + QStringLiteral(", ") + missing.join(QStringLiteral(", ")) +
           sql.mid(lastTermEnd);
}
