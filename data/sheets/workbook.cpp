/*
 * Converts between column letters and zero-based column indexes, reading the letters as a base-26
 * count without a zero digit, where A is 1 and Z is 26.
 */
#include "workbook.h"

int sheetColumnIndex(QStringView letters) {
    if (letters.isEmpty() || letters.size() > 3)
        return -1;
    int index = 0;
    for (const QChar c : letters) {
        const char16_t upper = c.toUpper().unicode();
        if (upper < u'A' || upper > u'Z')
            return -1;
        index = index * 26 + (upper - u'A' + 1);
    }
    // "XFD" counts to 16384, the last column accepted; "XFE" gives 16385 and is refused.
    return index <= sheetColumns ? index - 1 : -1;
}

QString sheetColumnName(int index) {
    QString name;
    for (++index; index > 0; index = (index - 1) / 26)
        name.prepend(QChar(u'A' + (index - 1) % 26));
    return name;
}
