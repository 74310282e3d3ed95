/*
 * Builds the query naming each salary item whose S_FK is neither kind, and the error listing them.
 */
#include "itemkinds.h"

#include "salarycolumns.h"

QString itemsOfNeitherKind() {
    // coalesce makes a null S_FK count as neither kind, and shows a null name as empty quotes.
    return QStringLiteral("select '“' || coalesce(mc, '') || '”（编号 ' || bh || '）' from GZXMZD "
                          "where coalesce(S_FK, '') not in ('%1', '%2') order by bh")
        .arg(SalaryColumns::earning, SalaryColumns::deduction);
}

DbError itemsOfNeitherKindError(const QStringList &named) {
    return DbError(QStringLiteral("项目设置中有收支类别不是收入或扣除的项目：%1，请先改正。")
                       .arg(named.join(QStringLiteral("、"))));
}
