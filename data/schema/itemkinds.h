#pragma once

#include "dberror.h"

#include <QStringList>

// Every salary item is an earning or a deduction (SalaryColumns::Kind). Since layout 4 the
// database refuses an item of any other kind; a database of an earlier layout that holds one
// is not upgraded until it is corrected, and a program never reads one: nothing could tell
// which column its amounts are in.
inline constexpr int itemKindsRuledSince = 4;

// A select, read alike by both engines, of one text naming each item of neither kind, in the
// order of its number.
QString itemsOfNeitherKind();

// The refusal of a database that holds the items `named` (as itemsOfNeitherKind names them).
DbError itemsOfNeitherKindError(const QStringList &named);
