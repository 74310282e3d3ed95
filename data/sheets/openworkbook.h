#pragma once

#include "workbook.h"

#include <memory>

// Opens the .xlsx or legacy .xls workbook at `path`, told apart by what the file holds, not by
// its name; throws SpreadsheetError for any other file and for one that cannot be read.
std::unique_ptr<Workbook> openWorkbook(const QString &path, SheetLimits limits = {});
