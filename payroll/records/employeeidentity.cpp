/*
 * Reads and replaces the YGZJ row of an employee, keyed by ygh. storeIdentity runs store, which
 * works inside one transaction: it first has changedMeanwhile compare the current row with what
 * the caller read, then checks that no other employee holds the document number, and only then
 * deletes and reinserts the row. If the database still refuses the insert, storeIdentity looks for
 * the holder again and reports NumberTaken the same way the early check does.
 */
#include "employeeidentity.h"

#include "changedmeanwhile.h"
#include "dberror.h"
#include "identitydocument.h"
#include "query.h"
#include "transaction.h"

namespace {

// The name of the employee other than `employee` whose document number is `number`.
std::optional<QString> holderOf(Connection &connection, const QString &number, qint64 employee) {
    Query query(connection);
    query.addLine("select a.ygh, b.xm from YGZJ as a left join YGZD as b on b.bh=a.ygh");
    // Ordering by a.ygh makes the lowest other employee number the one reported when several share
    // the number.
    query.addLine("where a.zjhm=:zjhm and a.ygh<>:ygh order by a.ygh");
    query.param("zjhm").setText(number);
    query.param("ygh").setInteger(employee);
    query.open();
    if (query.isEmpty())
        return std::nullopt;
    const QString name = query.field("xm").asString();
    // The left join leaves xm empty for an employee with no YGZD name, and such an employee is
    // shown by a label built from its ygh.
    return name.isEmpty() ? QStringLiteral("编号%1").arg(query.field("ygh").asInteger()) : name;
}

IdentityStore store(Connection &connection, qint64 employee,
                    const std::optional<EmployeeIdentity> &asRead,
                    const EmployeeIdentity &identity) {
    Transaction transaction(connection);
    // The lambda rereads the stored row so that changedMeanwhile can compare it with asRead inside
    // the same transaction as the write.
    if (changedMeanwhile(connection, "YGZD", employee, asRead,
                         [&] { return readIdentity(connection, employee); }))
        return {IdentityStore::Outcome::ChangedMeanwhile, {}};
    // An empty number skips the holder check, so any number of employees may be stored without
    // one.
    if (!identity.documentNumber.isEmpty())
        if (const std::optional<QString> holder =
                holderOf(connection, identity.documentNumber, employee))
            return {IdentityStore::Outcome::NumberTaken, *holder};
    Query store(connection);
    // Deleting before inserting replaces the row whether or not one existed, which covers asRead
    // being none or a value.
    store.addLine("delete from YGZJ where ygh=:ygh");
    store.param("ygh").setInteger(employee);
    store.execSql();
    store.clearSql();
    store.addLine("insert into YGZJ (ygh,zjlx,zjhm,gj,khyh,yhzh,sjhm)");
    // nullif turns an empty number, bank, account or mobile into NULL, while the kind and
    // nationality are stored exactly as given.
    store.addLine("values (:ygh,:zjlx,nullif(:zjhm,''),:gj,nullif(:khyh,''),nullif(:yhzh,''),"
                  "nullif(:sjhm,''))");
    store.param("ygh").setInteger(employee);
    store.param("zjlx").setText(identity.documentKind);
    store.param("zjhm").setText(identity.documentNumber);
    store.param("gj").setText(identity.nationality);
    store.param("khyh").setText(identity.bank);
    store.param("yhzh").setText(identity.account);
    store.param("sjhm").setText(identity.mobile);
    store.execSql();
    transaction.commit();
    // A default IdentityStore has Outcome::Stored and no holder.
    return {};
}

} // namespace

EmployeeIdentity noIdentity() {
    // The fields follow EmployeeIdentity's order (kind, number, nationality, bank, account,
    // mobile), and only the kind and nationality are filled.
    return {residentIdentityCard(), {}, QStringLiteral("中国"), {}, {}, {}};
}

std::map<qint64, EmployeeIdentity> readIdentities(Connection &connection,
                                                  std::optional<qint64> employee) {
    Query query(connection);
    // Without employee every row is read, and with it the ygh parameter limits the rows to that
    // one employee.
    query.addLine("select * from YGZJ" + QString(employee ? " where ygh=:ygh" : "") +
                  " order by ygh");
    if (employee)
        query.param("ygh").setInteger(*employee);
    query.open();
    std::map<qint64, EmployeeIdentity> identities;
    for (; !query.eof(); query.next())
        identities[query.field("ygh").asInteger()] = {
            query.field("zjlx").asString(), query.field("zjhm").asString(),
            query.field("gj").asString(),   query.field("khyh").asString(),
            query.field("yhzh").asString(), query.field("sjhm").asString()};
    return identities;
}

std::optional<EmployeeIdentity> readIdentity(Connection &connection, qint64 employee) {
    // readIdentity reuses the filtered readIdentities and gives nullopt when the employee has no
    // row.
    const std::map<qint64, EmployeeIdentity> identities = readIdentities(connection, employee);
    const auto found = identities.find(employee);
    if (found == identities.end())
        return std::nullopt;
    return found->second;
}

IdentityStore storeIdentity(Connection &connection, qint64 employee,
                            const std::optional<EmployeeIdentity> &asRead,
                            const EmployeeIdentity &identity) {
    try {
        return store(connection, employee, asRead, identity);
    } catch (const DbError &refused) {
        // Another clerk gave the same number to someone else between the look and the insert:
        // the unique index refused it, and the transaction is rolled back by now.
        if (refused.kind() == DbError::Kind::Refused && !identity.documentNumber.isEmpty())
            if (const std::optional<QString> holder =
                    holderOf(connection, identity.documentNumber, employee))
                return {IdentityStore::Outcome::NumberTaken, *holder};
        throw;
    }
}
