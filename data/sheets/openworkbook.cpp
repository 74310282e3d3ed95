/*
 * Chooses the reader by content: a compound workbook goes to XlsWorkbook, every other file to
 * XlsxWorkbook.
 */
#include "openworkbook.h"

#include "xlsworkbook.h"
#include "xlsxpackage.h"
#include "xlsxworkbook.h"

std::unique_ptr<Workbook> openWorkbook(const QString &path, SheetLimits limits) {
    if (compoundKind(path) == CompoundKind::Workbook)
        return std::make_unique<XlsWorkbook>(path, limits);
    return std::make_unique<XlsxWorkbook>(path, limits);
}
