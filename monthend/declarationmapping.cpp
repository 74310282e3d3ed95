/*
 * Decides and stores which declaration column each salary item feeds. readDeclarationMapping pairs
 * every current salary item with its row in GSSBXM. For an item with no row it asks
 * guessedHeading, which tries the item's computation method, then its name against deductionNames,
 * then its contribution rate. storeDeclarationMapping replaces the whole table with the headings
 * it is given. An item stored with an empty heading is found on reading and stays undeclared
 * rather than being guessed again.
 */
#include "declarationmapping.h"

#include "query.h"
#include "transaction.h"

#include <map>

namespace {

// A substring looked for in an item's name, and the heading an item whose name contains it gets.
struct NameRule {
    const char *part;
    const char *heading;
};

// Names first that contain another's part: "补充养老" before "养老".
const NameRule deductionNames[] = {
    {"年金", "企业(职业)年金"}, {"税延", "税延养老保险"},     {"商业健康", "商业健康保险"},
    {"健康险", "商业健康保险"}, {"捐赠", "准予扣除的捐赠额"}, {"公积金", "住房公积金"},
    {"养老", "基本养老保险费"}, {"医疗", "基本医疗保险费"},   {"医保", "基本医疗保险费"},
    {"失业", "失业保险费"},
};

// The employee's rates that are common across the country: 8 % pension, 2 % medical,
// 0.5 % unemployment.
QString headingOfRate(const Percentage &rate) {
    // The rate must match exactly in Percentage units, so 7.5 % gives no heading and the item
    // falls through to the pre-tax test.
    switch (rate.units()) {
    case 8 * Percentage::unitsPerPercent:
        return QStringLiteral("基本养老保险费");
    case 2 * Percentage::unitsPerPercent:
        return QStringLiteral("基本医疗保险费");
    case Percentage::unitsPerPercent / 2:
        return QStringLiteral("失业保险费");
    default:
        return QString();
    }
}

} // namespace

// The mapping dialog offers these after its own "not declared" entry. Each one is also a heading
// of declarationHeadings, so an amount mapped to it has a column to be written in.
const QStringList &itemHeadings() {
    static const QStringList headings = {
        QStringLiteral("本期收入"),         QStringLiteral("本期免税收入"),
        QStringLiteral("基本养老保险费"),   QStringLiteral("基本医疗保险费"),
        QStringLiteral("失业保险费"),       QStringLiteral("住房公积金"),
        QStringLiteral("企业(职业)年金"),   QStringLiteral("商业健康保险"),
        QStringLiteral("税延养老保险"),     QStringLiteral("其他"),
        QStringLiteral("准予扣除的捐赠额"), QStringLiteral("减免税额")};
    return headings;
}

QString guessedHeading(const QString &name, bool deduction,
                       const std::optional<ItemMethod> &method) {
    // Earnings always get a heading: an untaxed one gets 本期免税收入, and any other, including one with
    // no known method, gets 本期收入.
    if (!deduction)
        return method && method->untaxed ? QStringLiteral("本期免税收入")
                                         : QStringLiteral("本期收入");
    // The income tax item is never proposed for a column, whatever its name.
    if (method && method->method == Method::IncomeTax)
        return QString();
    // Tested before the names, so a housing-fund percentage gets 住房公积金 even when its name contains
    // 养老.
    if (method && method->method == Method::Percentage &&
        method->base == ContributionBase::HousingFund)
        return QStringLiteral("住房公积金");
    // The first rule whose part occurs in the name wins; e.g. 个人医保 has no 医疗 and matches 医保.
    for (const NameRule &rule : deductionNames)
        if (name.contains(QString::fromUtf8(rule.part)))
            return QString::fromUtf8(rule.heading);
    // Only a percentage item whose name matched no rule reaches this test, which uses its latest
    // contribution rate.
    if (method && method->method == Method::Percentage)
        if (const QString byRate = headingOfRate(method->contribution.latest().rate);
            !byRate.isEmpty())
            return byRate;
    // Any other deduction taken before tax lowers the taxable income all the same.
    return method && method->preTax ? QStringLiteral("其他") : QString();
}

std::vector<MappedItem> readDeclarationMapping(Connection &connection) {
    // An item missing from methods is guessed with no method, so a deduction among them gets a
    // heading only by its name.
    const std::map<qint64, ItemMethod> methods = readItemMethods(connection);
    std::map<qint64, QString> stored;
    Query query(connection);
    query.addLine("select xmbh, lm from GSSBXM order by xmbh");
    query.open();
    for (; !query.eof(); query.next())
        stored[query.field("xmbh").asInteger()] = query.field("lm").asString();

    std::vector<MappedItem> items;
    // Only current salary items are returned. Stored rows of items that no longer exist are
    // ignored, and the next store deletes them.
    for (const SalaryItem &salaryItem : readSalaryItems(connection)) {
        MappedItem item{salaryItem};
        if (const auto found = stored.find(item.number); found != stored.end()) {
            item.heading = found->second;
        } else {
            const auto method = methods.find(item.number);
            item.heading = guessedHeading(item.name, item.isDeduction(),
                                          method == methods.end() ? std::nullopt
                                                                  : std::optional(method->second));
            item.guessed = true;
        }
        items.push_back(item);
    }
    return items;
}

void storeDeclarationMapping(Connection &connection, const std::vector<MappedItem> &items) {
    Transaction transaction(connection);
    Query store(connection);
    store.addLine("delete from GSSBXM");
    store.execSql();
    // The delete text is cleared before the insert is added; the insert then runs once per item
    // with new parameter values.
    store.clearSql();
    store.addLine("insert into GSSBXM (xmbh, lm) values (:xmbh, :lm)");
    for (const MappedItem &item : items) {
        store.param("xmbh").setInteger(item.number);
        // An empty heading is stored as well, marking the item as deliberately not declared.
        store.param("lm").setText(item.heading);
        store.execSql();
    }
    transaction.commit();
}
