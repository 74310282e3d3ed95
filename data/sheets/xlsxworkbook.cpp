/*
 * Reads an .xlsx workbook through XlsxPackage, streaming each part's XML. The constructor parses
 * the workbook's relations into a map from relation id to part path, then the workbook part for
 * the date system and the sheets in order, keeping each sheet's part in m_parts at the same index
 * as its entry in m_sheets, and then loads every shared string into m_shared. readSheet parses one
 * sheet part, building a SheetRow from each row element and its cells and handing it on when the
 * next row starts or the part ends, and collects the merged areas. Shared strings are read before
 * any sheet because cells of type s index into them.
 */
#include "xlsxworkbook.h"

#include "spreadsheeterror.h"
#include "xlsxpackage.h"

#include <QHash>
#include <QXmlStreamReader>

namespace {

const QString workbookPart = QStringLiteral("xl/workbook.xml");
const QString workbookRelations = QStringLiteral("xl/_rels/workbook.xml.rels");

QString damagedPart(const QString &path, const QString &part, const QString &detail) {
    return QStringLiteral("工作簿“%1”已损坏，无法读取。\n（%2：%3）").arg(path, part, detail);
}

// The text of a string item or inline string: its <t> and its runs' <t>, without the
// phonetic guides (<rPh>). The reader stands on the item's start and ends on its end.
QString stringItem(QXmlStreamReader &xml) {
    QString text;
    const QStringView item = xml.name();
    const QString end = item.toString();
    // Counts open rPh levels, so a t inside a phonetic guide is skipped however deep it lies; the
    // item's own end tag ends the loop.
    int phonetic = 0;
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return text;
}

// "B12" → column 1, row 12.
bool cellAddress(QStringView reference, int &column, int &row) {
    // Letters then digits: "B12" gives column 1 and row 12; "12" has no letters and is refused, as
    // is a row of 0 or any text after the digits.
    qsizetype letters = 0;
    while (letters < reference.size() && reference[letters].isLetter())
        ++letters;
    column = sheetColumnIndex(reference.left(letters));
    bool ok = false;
    row = reference.mid(letters).toInt(&ok);
    return column >= 0 && ok && row > 0;
}

} // namespace

XlsxWorkbook::XlsxWorkbook(const QString &path, SheetLimits limits)
    : m_path(path), m_limits(limits),
      m_package(std::make_unique<XlsxPackage>(path, limits.maxPartBytes)) {
    if (!m_package->contains(workbookPart))
        throw SpreadsheetError(
            QStringLiteral("文件“%1”不是Excel工作簿（.xlsx），无法读取。").arg(path));
    readSharedStrings(readWorkbook());
}

XlsxWorkbook::~XlsxWorkbook() = default;

QString XlsxWorkbook::readWorkbook() {
    QHash<QString, QString> targets; // relation id → part
    QString sharedStrings;
    m_package->parse(workbookRelations, [&](QXmlStreamReader &xml) {
        if (xml.name() != u"Relationship")
            return;
        const auto attributes = xml.attributes();
        QString target = attributes.value("Target").toString();
        // Targets are relative to xl/ unless they start at the root: "worksheets/sheet1.xml"
        // becomes "xl/worksheets/sheet1.xml", and "/xl/sharedStrings.xml" becomes
        // "xl/sharedStrings.xml".
        target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        targets.insert(attributes.value("Id").toString(), target);
        if (attributes.value("Type").endsWith(u"/sharedStrings"))
            sharedStrings = target;
    });
    // The relations are parsed first because each sheet element refers to its part only through a
    // relation id.
    m_package->parse(workbookPart, [&](QXmlStreamReader &xml) {
        const auto attributes = xml.attributes();
        if (xml.name() == u"workbookPr") {
            const QStringView date1904 = attributes.value("date1904");
            m_1904 = date1904 == u"1" || date1904 == u"true";
        } else if (xml.name() == u"sheet") {
            QString relation;
            // The attribute is matched by its local name, so the id is found whatever prefix its
            // namespace has.
            for (const QXmlStreamAttribute &attribute : attributes)
                if (attribute.name() == u"id")
                    relation = attribute.value().toString();
            const QStringView state = attributes.value("state");
            m_sheets.append({attributes.value("name").toString(),
                             state == u"hidden" || state == u"veryHidden"});
            // An unknown relation id gives an empty part, which readSheet refuses when the sheet
            // is read.
            m_parts << targets.value(relation);
        }
    });
    if (m_sheets.isEmpty())
        throw SpreadsheetError(QStringLiteral("工作簿“%1”中没有工作表。").arg(m_path));
    return sharedStrings;
}

void XlsxWorkbook::readSharedStrings(const QString &part) {
    // Without a shared-strings part m_shared stays empty, and any cell of type s then fails in
    // readSheet.
    if (part.isEmpty() || !m_package->contains(part))
        return;
    m_package->parse(part, [&](QXmlStreamReader &xml) {
        if (xml.name() == u"si")
            m_shared << stringItem(xml);
    });
}

QList<MergedArea> XlsxWorkbook::readSheet(qsizetype index,
                                          const std::function<void(const SheetRow &)> &row) const {
    const Sheet &sheet = m_sheets.at(index);
    const QString &part = m_parts.at(index);
    if (part.isEmpty() || !m_package->contains(part))
        throw SpreadsheetError(
            damagedPart(m_path, sheet.name, QStringLiteral("找不到该工作表的内容")));
    QList<MergedArea> merged;
    SheetRow current;
    int rows = 0;
    // Hands the row on only once it has a number and at least one cell, then starts afresh; it is
    // called at each new row and once more after the part ends.
    auto finishRow = [&] {
        if (current.number > 0 && !current.cells.isEmpty())
            row(current);
        current = {};
    };
    m_package->parse(part, [&](QXmlStreamReader &xml) {
        const QStringView element = xml.name();
        if (element != u"row" && element != u"c" && element != u"mergeCell")
            return;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (element == u"row") {
            // A row without an r attribute takes the number after the previous row.
            const int previous = current.number;
            finishRow();
            // Counted on each row element, empty ones included, so the limit holds before a row's
            // cells are read.
            if (++rows > m_limits.maxRows)
                throw SpreadsheetError(
                    QStringLiteral("工作表“%1”超过 %2 行，不予导入。请把数据分成几个较小的文件。")
                        .arg(sheet.name)
                        .arg(m_limits.maxRows));
            bool ok = false;
            current.number = attributes.value("r").toInt(&ok);
            if (!ok)
                current.number = previous + 1;
        } else if (element == u"c") {
            // A cell without an address takes the column after the last stored one.
            int column = int(current.cells.size());
            int rowNumber = current.number;
            if (attributes.hasAttribute("r") &&
                !cellAddress(attributes.value("r"), column, rowNumber))
                throw SpreadsheetError(
                    damagedPart(m_path, sheet.name,
                                QStringLiteral("单元格地址“%1”无效").arg(attributes.value("r"))));
            // Cells without an address follow the one before; past the last column there is
            // no cell a spreadsheet program could have written.
            if (column >= sheetColumns)
                throw SpreadsheetError(damagedPart(m_path, sheet.name,
                                                   QStringLiteral("第 %1 行的单元格超过 %2 列")
                                                       .arg(current.number)
                                                       .arg(sheetColumns)));
            const QStringView type = attributes.value("t");
            SheetCell cell;
            QString value;
            bool hasValue = false;
            // Reads on to the cell's end, taking either the v element or the inline is element; a
            // formula's own text is passed over, so the value kept is the last one computed.
            while (!xml.atEnd() && !xml.hasError()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    if (xml.name() == u"v") {
                        value = xml.readElementText();
                        hasValue = true;
                    } else if (xml.name() == u"is") {
                        value = stringItem(xml);
                        hasValue = true;
                    }
                } else if (xml.isEndElement() && xml.name() == u"c") {
                    break;
                }
            }
            // A cell with no value, such as one that is only formatted, leaves no trace in the
            // row.
            if (!hasValue)
                return;
            if (type == u"s") {
                bool ok = false;
                const int shared = value.toInt(&ok);
                // The index must name a string already read; a negative or too large one means a
                // damaged sheet.
                if (!ok || shared < 0 || shared >= m_shared.size())
                    throw SpreadsheetError(
                        damagedPart(m_path, sheet.name, QStringLiteral("共享字符串编号无效")));
                cell = {SheetCell::Kind::Text, m_shared.at(shared)};
            } else if (type == u"str" || type == u"inlineStr") {
                cell = {SheetCell::Kind::Text, value};
            } else if (type == u"b") {
                cell = {SheetCell::Kind::Boolean, value};
            } else if (type == u"e") {
                cell = {SheetCell::Kind::Error, value};
            } else {
                // Any other type, including a missing t, is taken as a number, trimmed of spaces
                // around it.
                cell = {SheetCell::Kind::Number, value.trimmed()};
            }
            if (current.cells.size() <= column) {
                // Capacity grows to at least 16 and to twice the needed size, so a long row is not
                // reallocated at every new column.
                if (current.cells.capacity() <= column)
                    current.cells.reserve(qMax(16, 2 * (column + 1)));
                current.cells.resize(column + 1);
            }
            current.cells[column] = cell;
        } else {
            // A reference that is not two valid corners is left out rather than refused.
            MergedArea area;
            area.reference = attributes.value("ref").toString();
            const QStringList corners = area.reference.split(u':');
            if (corners.size() == 2 && cellAddress(corners[0], area.firstColumn, area.firstRow) &&
                cellAddress(corners[1], area.lastColumn, area.lastRow)) {
                // cellAddress gives zero-based columns, while MergedArea counts from 1: "A1:C1"
                // gives columns 1 to 3 and rows 1 to 1.
                ++area.firstColumn;
                ++area.lastColumn;
                merged << area;
            }
        }
    });
    // The last row has no following row element to hand it on, so it is handed on here.
    finishRow();
    return merged;
}
