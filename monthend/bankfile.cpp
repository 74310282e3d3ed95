/*
 * Turns a month's BankBatch into a bank payment file according to a BankProfile: a workbook
 * through XlsxSheet, or a separated or fixed-width text through TextFile. A text file holds the
 * header lines, an optional caption line, the total line first or last if asked, and one line per
 * payable payment, each ended with CRLF. A value that cannot stand in the file throws
 * BankFileRefused with a message naming the value. For text files every byte is built before the
 * ExportFile is opened, so a refusal leaves no file.
 */
#include "bankfile.h"

#include "exportfile.h"
#include "xlsxsheet.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>

namespace {

[[noreturn]] void refuse(const QString &text) {
    throw BankFileRefused(text.toStdString());
}

// Purpose and Constant fields have no payment value; they write the field's own text.
QString fieldValue(const BankField &field, const BankPayment &payment) {
    switch (field.kind) {
    case BankFieldKind::Account:
        return payment.account;
    case BankFieldKind::Name:
        return payment.name;
    case BankFieldKind::Amount:
        return payment.amount.toFixed2();
    case BankFieldKind::Bank:
        return payment.bank;
    case BankFieldKind::Document:
        return payment.document;
    case BankFieldKind::Mobile:
        return payment.mobile;
    case BankFieldKind::Purpose:
    case BankFieldKind::Constant:
        break;
    }
    return field.text;
}

// Whose value, for a message: "员工“张三”（编号1）的账号".
QString whose(const BankPayment &payment, const BankField &field) {
    return QStringLiteral("员工“%1”（编号%2）的%3")
        .arg(payment.name)
        .arg(payment.employee)
        .arg(bankFieldName(field.kind));
}

// One value of a line as it will stand in the file; `where` names it in a refusal.
struct Value {
    QString text;
    QString where;
};

// Turns a profile's lines into the bytes of its file.
class TextFile {
public:
    // Checked once at construction, so a machine without GBK is refused before any line is built.
    explicit TextFile(const BankProfile &profile) : m_profile(profile) {
        if (m_profile.gbk && !QStringEncoder("GBK").isValid())
            refuse(QStringLiteral("本机不能按GBK编码写文件，请改用UTF-8编码的格式。"));
    }

    // A line written as it is: a header line.
    void plain(const Value &value) { m_bytes += encoded(value) + "\r\n"; }

    // A line of the profile's fields: `values` in the order of its fields.
    void fields(const QList<Value> &values) {
        QList<QByteArray> cells;
        for (qsizetype index = 0; index < values.size(); ++index)
            cells << cell(values[index], m_profile.fields[std::size_t(index)]);
        // The separator is encoded like any value, so a separator GBK lacks is refused as 分隔符; an
        // empty separator joins fixed-width cells directly.
        m_bytes += cells.join(encoded({m_profile.separator, QStringLiteral("分隔符")})) + "\r\n";
    }

    // The count and the total, between the separator (a space when there is none).
    void total(const QString &count, const QString &amount) {
        // A fixed-width file with no separator gets a space, so a count of 12 and a total of
        // 3456.00 give "12 3456.00" instead of "123456.00".
        const bool fixed = m_profile.kind == BankFileKind::FixedWidth;
        const QString between =
            fixed && m_profile.separator.isEmpty() ? QStringLiteral(" ") : m_profile.separator;
        m_bytes += encoded({count + between + amount, QStringLiteral("合计行")}) + "\r\n";
    }

    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray encoded(const Value &value) const {
        if (!m_profile.gbk)
            return value.text.toUtf8();
        // A fresh stateless encoder for each value, so hasError reports only this value's
        // characters.
        QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
        const QByteArray bytes = encoder.encode(value.text);
        if (encoder.hasError())
            refuse(QStringLiteral("%1“%2”含有GBK编码中没有的字符，不能写入银行文件。请修改，"
                                  "或改用UTF-8编码的格式。")
                       .arg(value.where, value.text));
        return bytes;
    }

    QByteArray cell(const Value &value, const BankField &field) const {
        // Newlines are refused for every kind of file, even inside quotes, because each line must
        // be one record.
        if (value.text.contains(QChar('\n')) || value.text.contains(QChar('\r')))
            refuse(QStringLiteral("%1含有换行，不能写入银行文件。").arg(value.where));
        // Separated fields are quoted when needed and have no width, so no further checks apply.
        if (m_profile.kind == BankFileKind::Separated)
            return encoded({quoted(value.text), value.where});
        // A fixed-width value cannot be quoted, so containing the separator is refused.
        if (!m_profile.separator.isEmpty() && value.text.contains(m_profile.separator))
            refuse(QStringLiteral("%1“%2”含有分隔符“%3”，不能写入银行文件。")
                       .arg(value.where, value.text, m_profile.separator));
        const QByteArray bytes = encoded(value);
        // Width counts encoded bytes, not characters: "张三" is 4 bytes in GBK and 6 in UTF-8, so a
        // width of 10 pads it with 6 or 4 spaces.
        if (bytes.size() > field.width)
            refuse(QStringLiteral("%1“%2”超出字段宽度（%3字节），不能写入银行文件。")
                       .arg(value.where, value.text)
                       .arg(field.width));
        const QByteArray padding(field.width - bytes.size(), ' ');
        return field.rightAligned ? padding + bytes : bytes + padding;
    }

    // As a csv reader takes it back: in quotes, inner quotes doubled, when it holds the
    // separator or a quote.
    QString quoted(const QString &text) const {
        if (!text.contains(m_profile.separator) && !text.contains(QChar('"')))
            return text;
        // For example a"b is written as "a""b".
        return QChar('"') + QString(text).replace(QChar('"'), QStringLiteral("\"\"")) + QChar('"');
    }

    // Holds a reference, so the profile must outlive the TextFile, as it does within bankFileText.
    const BankProfile &m_profile;
    QByteArray m_bytes;
};

QList<Value> captions(const BankProfile &profile) {
    QList<Value> values;
    for (std::size_t index = 0; index < profile.fields.size(); ++index)
        values << Value{profile.fields[index].caption,
                        QStringLiteral("第%1个字段的标题").arg(index + 1)};
    return values;
}

QList<Value> paymentLine(const BankProfile &profile, const BankPayment &payment) {
    QList<Value> values;
    for (const BankField &field : profile.fields)
        values << Value{fieldValue(field, payment), whose(payment, field)};
    return values;
}

void writeWorkbook(const QString &path, const BankProfile &profile, const BankBatch &batch) {
    ExportFile file(path);
    file.device().close(); // the workbook writes the file by its name
    {
        // Header lines in the first column, the captions bold, accounts and every other text
        // as text (leading zeros stay), amounts as numbers with two decimals.
        XlsxSheet book(file, QStringLiteral("代发"), {.textsStayText = true});
        int row = 0;
        for (const QString &line : profile.headerLines)
            book.text(row++, 0, line);
        if (profile.captionLine) {
            for (std::size_t column = 0; column < profile.fields.size(); ++column)
                book.text(row, int(column), profile.fields[column].caption, true);
            ++row;
        }
        // The count goes in column 0 and the total in column 1 of one row, and the row moves on.
        auto total = [&] {
            book.number(row, 0, double(batch.payable.size()));
            book.amount(row++, 1, batch.total());
        };
        if (profile.totalLine == BankTotalLine::First)
            total();
        for (const BankPayment &payment : batch.payable) {
            for (std::size_t column = 0; column < profile.fields.size(); ++column) {
                const BankField &field = profile.fields[column];
                if (field.kind == BankFieldKind::Amount)
                    book.amount(row, int(column), payment.amount);
                else
                    book.text(row, int(column), fieldValue(field, payment));
            }
            ++row;
        }
        if (profile.totalLine == BankTotalLine::Last)
            total();
        // The sheet is closed, and its scope ended, before the file is committed.
        book.close();
    }
    file.commit();
}

} // namespace

QByteArray bankFileText(const BankProfile &profile, const BankBatch &batch) {
    TextFile text(profile);
    // Header lines are numbered from 1 in a refusal.
    for (qsizetype line = 0; line < profile.headerLines.size(); ++line)
        text.plain({profile.headerLines[line], QStringLiteral("表头第%1行").arg(line + 1)});
    if (profile.captionLine)
        text.fields(captions(profile));
    // The count is computed once for whichever place the total line takes.
    const QString count = QString::number(batch.payable.size());
    if (profile.totalLine == BankTotalLine::First)
        text.total(count, batch.total().toFixed2());
    for (const BankPayment &payment : batch.payable)
        text.fields(paymentLine(profile, payment));
    if (profile.totalLine == BankTotalLine::Last)
        text.total(count, batch.total().toFixed2());
    return text.bytes();
}

QString writeBankFile(const QString &path, const BankProfile &profile, const BankBatch &batch) {
    if (profile.kind == BankFileKind::Workbook) {
        writeWorkbook(path, profile, batch);
    } else {
        const QByteArray bytes = bankFileText(profile, batch);
        ExportFile file(path);
        file.device().write(bytes);
        file.commit();
    }
    // The absolute path is returned so the caller can show and record where the file went.
    return QFileInfo(path).absoluteFilePath();
}

QString suggestedBankFileName(const BankProfile &profile, const QString &month) {
    // Backslash, slash, colon, star, question mark, double quote, angle brackets, bar and any
    // whitespace in the profile name become underscores, so "工行 代发/新" gives "工行_代发_新"; the month
    // text is used as given.
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\s]"));
    const QString suffix = profile.kind == BankFileKind::Workbook    ? QStringLiteral("xlsx")
                           : profile.kind == BankFileKind::Separated ? QStringLiteral("csv")
                                                                     : QStringLiteral("txt");
    return QStringLiteral("银行代发_%1_%2.%3")
        .arg(month, QString(profile.name).replace(unsafe, QStringLiteral("_")), suffix);
}
