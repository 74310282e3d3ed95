/*
 * Keeps bank profiles in two tables: YHDFGS with one row per profile, and YHDFZD with one row per
 * field, keyed by gsbh and ordered by xh. It also turns the enums into the codes kept there and
 * back. readProfiles reads the profiles and then fills each one's fields; bindProfile and
 * insertFields write the same columns. Storing or deleting a stored profile runs in a transaction
 * that first checks the stored profile still matches what the clerk read.
 */
#include "bankprofile.h"

#include "changedmeanwhile.h"
#include "query.h"
#include "transaction.h"

#include <algorithm>

namespace {

// These are the stored codes, indexed by the enums' values: BankFileKind::Separated is stored as
// "csv", BankTotalLine::Last as "2".
const QStringList kindCodes = {"xlsx", "csv", "txt"};
const QStringList totalLineCodes = {"0", "1", "2"};

// An unknown or empty code gives index -1, which max lifts to 0, so such a row reads as a
// workbook, or as no total line in totalLineOfCode.
BankFileKind kindOfCode(const QString &code) {
    return BankFileKind(std::max(qsizetype(0), kindCodes.indexOf(code)));
}

BankTotalLine totalLineOfCode(const QString &code) {
    return BankTotalLine(std::max(qsizetype(0), totalLineCodes.indexOf(code)));
}

std::vector<BankField> readFields(Connection &connection, qint64 profile) {
    Query fields(connection);
    fields.addLine("select zd,bt,nr,kd,dq from YHDFZD where gsbh=:gsbh order by xh");
    fields.param("gsbh").setInteger(profile);
    fields.open();
    std::vector<BankField> read;
    // A field name not in bankFieldNames reads as a constant, and only "R" in dq means
    // right-aligned; any other value reads as left.
    for (; !fields.eof(); fields.next())
        read.push_back(
            {bankFieldKindNamed(fields.field("zd").asString()).value_or(BankFieldKind::Constant),
             fields.field("bt").asString(), fields.field("nr").asString(),
             int(fields.field("kd").asInteger()),
             fields.field("dq").asString() == QStringLiteral("R")});
    return read;
}

std::vector<BankProfile> readProfiles(Connection &connection, std::optional<qint64> only) {
    Query profiles(connection);
    profiles.addLine("select bh,mc,wjlx,bm,fgf,btwb,lbt,hjh from YHDFGS");
    if (only)
        profiles.addLine("where bh=:bh");
    profiles.addLine("order by bh");
    if (only)
        profiles.param("bh").setInteger(*only);
    profiles.open();
    std::vector<BankProfile> read;
    for (; !profiles.eof(); profiles.next()) {
        BankProfile profile;
        profile.id = profiles.field("bh").asInteger();
        profile.name = profiles.field("mc").asString();
        profile.kind = kindOfCode(profiles.field("wjlx").asString());
        // Anything but exactly "UTF-8" in bm, an empty value included, reads as GBK.
        profile.gbk = profiles.field("bm").asString() != QStringLiteral("UTF-8");
        profile.separator = profiles.field("fgf").asString();
        const QString header = profiles.field("btwb").asString();
        // An empty btwb means no header lines, where splitting it would give one empty line; text
        // with one newline gives two lines.
        if (!header.isEmpty())
            profile.headerLines = header.split(QChar('\n'));
        profile.captionLine = profiles.field("lbt").asInteger() != 0;
        profile.totalLine = totalLineOfCode(profiles.field("hjh").asString());
        read.push_back(std::move(profile));
    }
    // Fields are read in a second loop, one query per profile, after all profile rows are in.
    for (BankProfile &profile : read)
        profile.fields = readFields(connection, profile.id);
    return read;
}

void bindProfile(Query &statement, const BankProfile &profile) {
    statement.param("mc").setText(profile.name);
    statement.param("wjlx").setText(kindCodes[int(profile.kind)]);
    statement.param("bm").setText(profile.gbk ? QStringLiteral("GBK") : QStringLiteral("UTF-8"));
    statement.param("fgf").setText(profile.separator);
    // Header lines are stored joined by newlines, the reverse of the split in readProfiles.
    statement.param("btwb").setText(profile.headerLines.join(QChar('\n')));
    statement.param("lbt").setInteger(profile.captionLine ? 1 : 0);
    statement.param("hjh").setText(totalLineCodes[int(profile.totalLine)]);
}

void deleteFields(Connection &connection, qint64 profile) {
    Query remove(connection);
    remove.addLine("delete from YHDFZD where gsbh=:gsbh");
    remove.param("gsbh").setInteger(profile);
    remove.execSql();
}

void insertFields(Connection &connection, qint64 profile, const std::vector<BankField> &fields) {
    Query insert(connection);
    insert.addLine("insert into YHDFZD (gsbh,xh,zd,bt,nr,kd,dq)");
    insert.addLine("values (:gsbh,:xh,:zd,:bt,:nr,:kd,:dq)");
    // Positions are renumbered from 1 in vector order, so reading back by xh returns the fields in
    // the order they were given.
    for (std::size_t position = 0; position < fields.size(); ++position) {
        const BankField &field = fields[position];
        insert.param("gsbh").setInteger(profile);
        insert.param("xh").setInteger(qint64(position) + 1);
        insert.param("zd").setText(bankFieldName(field.kind));
        insert.param("bt").setText(field.caption);
        insert.param("nr").setText(field.text);
        insert.param("kd").setInteger(field.width);
        insert.param("dq").setText(field.rightAligned ? QStringLiteral("R") : QStringLiteral("L"));
        insert.execSql();
    }
}

// Whether the profile, its fields included, was changed or deleted since it was read as `asRead`.
bool changedSinceRead(Connection &connection, const BankProfile &asRead) {
    // Passes the profile as read and a way to re-read it by id; the re-read includes the fields,
    // because readBankProfile fills them.
    return changedMeanwhile(connection, "YHDFGS", asRead.id, asRead,
                            [&] { return readBankProfile(connection, asRead.id); });
}

// Only these kinds take their content from the field's text, so only they must have one.
bool hasText(BankFieldKind kind) {
    return kind == BankFieldKind::Purpose || kind == BankFieldKind::Constant;
}

} // namespace

const QStringList &bankFieldNames() {
    static const QStringList names = {"账号",     "户名",     "金额", "开户银行",
                                      "证件号码", "手机号码", "用途", "常量"};
    return names;
}

QString bankFieldName(BankFieldKind kind) {
    return bankFieldNames()[int(kind)];
}

std::optional<BankFieldKind> bankFieldKindNamed(const QString &name) {
    const qsizetype index = bankFieldNames().indexOf(name);
    return index < 0 ? std::nullopt : std::optional(BankFieldKind(index));
}

// Only the first problem found is returned. The quote and line-break test applies only to CSV and
// fixed-width files, so a workbook's separator goes unchecked. Messages number fields from 1, so
// an empty width in the third field is reported for 第3个字段.
QString bankProfileProblem(const BankProfile &profile) {
    if (profile.name.trimmed().isEmpty())
        return QStringLiteral("格式名称不能为空！");
    if (profile.fields.empty())
        return QStringLiteral("格式至少要有一个字段！");
    if (profile.kind == BankFileKind::Separated && profile.separator.isEmpty())
        return QStringLiteral("CSV文件的分隔符不能为空！");
    for (const QString &mark : {QStringLiteral("\""), QStringLiteral("\n"), QStringLiteral("\r")})
        if (profile.kind != BankFileKind::Workbook && profile.separator.contains(mark))
            return QStringLiteral("分隔符不能含引号或换行！");
    for (std::size_t position = 0; position < profile.fields.size(); ++position) {
        const BankField &field = profile.fields[position];
        const QString row = QStringLiteral("第%1个字段").arg(position + 1);
        if (profile.kind == BankFileKind::FixedWidth && field.width <= 0)
            return row + QStringLiteral("的宽度必须大于0！");
        if (hasText(field.kind) && field.text.isEmpty())
            return row + QStringLiteral("（%1）的内容不能为空！").arg(bankFieldName(field.kind));
    }
    return {};
}

std::vector<BankProfile> readBankProfiles(Connection &connection) {
    return readProfiles(connection, std::nullopt);
}

std::optional<BankProfile> readBankProfile(Connection &connection, qint64 id) {
    std::vector<BankProfile> read = readProfiles(connection, id);
    // Empty when no profile has that id, for example after another clerk deleted it.
    if (read.empty())
        return std::nullopt;
    return std::move(read.front());
}

qint64 addBankProfile(Connection &connection, const BankProfile &profile) {
    Transaction transaction(connection);
    Query insert(connection);
    insert.addLine("insert into YHDFGS (mc,wjlx,bm,fgf,btwb,lbt,hjh)");
    insert.addLine("values (:mc,:wjlx,:bm,:fgf,:btwb,:lbt,:hjh)");
    bindProfile(insert, profile);
    insert.execSql();
    // The name is unique, so it finds the row just made on either engine.
    Query made(connection);
    made.addLine("select bh from YHDFGS where mc=:mc");
    made.param("mc").setText(profile.name);
    made.open();
    const qint64 id = made.field("bh").asInteger();
    // The field rows need the new bh as their gsbh, so they can only be inserted once it has been
    // read back.
    insertFields(connection, id, profile.fields);
    transaction.commit();
    return id;
}

bool storeBankProfile(Connection &connection, const BankProfile &asRead,
                      const BankProfile &profile) {
    Transaction transaction(connection);
    // The check comes before any write, so a false return has changed nothing.
    if (changedSinceRead(connection, asRead))
        return false;
    Query update(connection);
    update.addLine("update YHDFGS set mc=:mc,wjlx=:wjlx,bm=:bm,fgf=:fgf,btwb=:btwb,lbt=:lbt,");
    update.addLine("hjh=:hjh where bh=:bh");
    bindProfile(update, profile);
    update.param("bh").setInteger(asRead.id);
    update.execSql();
    // Fields are replaced wholesale rather than matched, so adding, removing and reordering fields
    // all come down to the same delete and insert.
    deleteFields(connection, asRead.id);
    insertFields(connection, asRead.id, profile.fields);
    transaction.commit();
    return true;
}

bool deleteBankProfile(Connection &connection, const BankProfile &asRead) {
    Transaction transaction(connection);
    if (changedSinceRead(connection, asRead))
        return false;
    // The field rows go first, then the profile row they belong to.
    deleteFields(connection, asRead.id);
    Query remove(connection);
    remove.addLine("delete from YHDFGS where bh=:bh");
    remove.param("bh").setInteger(asRead.id);
    remove.execSql();
    transaction.commit();
    return true;
}
