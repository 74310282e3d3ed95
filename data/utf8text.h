#pragma once

#include <QtGlobal>

// Text as the engines hand it over, UTF-8, decoded into UTF-16 where it is to be held.
// Writes at most `bytes` units at `out` and returns how many: every byte sequence takes at
// least as many bytes as units. Text that is not well-formed UTF-8 gets the usual replacement
// characters; a leading byte-order mark is text like any other and is kept.
qsizetype decodeUtf8(const char *utf8, qsizetype bytes, char16_t *out);
