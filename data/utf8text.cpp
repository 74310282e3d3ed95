/*
 * Decodes UTF-8 into a UTF-16 buffer the caller provides and returns the number of units written.
 * decodeUtf8 first tries one hand-written pass that accepts only well-formed input; only when that
 * stops at a byte out of place does it decode everything again with QStringDecoder. On the fast
 * path each sequence of one to four bytes gives one or two units, never more units than bytes.
 */
#include "utf8text.h"

#include <QChar>
#include <QStringDecoder>

namespace {

// The well-formed case, in one pass and without a decoder's set-up: a result of thousands of
// rows holds tens of thousands of short names. -1 at the first byte out of place.
qsizetype decodeWellFormed(const unsigned char *in, const unsigned char *end, char16_t *out) {
    char16_t *const start = out;
    // True when the byte `ahead` places on exists and is a continuation byte, 10xxxxxx.
    const auto continues = [&](int ahead) {
        return end - in > ahead && (in[ahead] & 0xC0) == 0x80;
    };
    while (in < end) {
        const unsigned char lead = *in;
        if (lead < 0x80) {
            *out++ = lead;
            in += 1;
        } else if (lead >= 0xC2 && lead <= 0xDF && continues(1)) {
            *out++ = char16_t((lead & 0x1F) << 6 | (in[1] & 0x3F));
            in += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF && continues(1) && continues(2)) {
            const char32_t code =
                char32_t(lead & 0x0F) << 12 | char32_t(in[1] & 0x3F) << 6 | char32_t(in[2] & 0x3F);
            // E0 80 80 would decode to 0, an overlong form; codes D800..DFFF are surrogates, which
            // UTF-8 never encodes.
            if (code < 0x800 || QChar::isSurrogate(code))
                return -1;
            *out++ = char16_t(code);
            in += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4 && continues(1) && continues(2) && continues(3)) {
            const char32_t code = char32_t(lead & 0x07) << 18 | char32_t(in[1] & 0x3F) << 12 |
                                  char32_t(in[2] & 0x3F) << 6 | char32_t(in[3] & 0x3F);
            // F4 90 80 80 gives 0x110000, beyond Unicode, and F0 80 80 80 is overlong.
            if (code < 0x10000 || code > 0x10FFFF)
                return -1;
            *out++ = QChar::highSurrogate(code);
            *out++ = QChar::lowSurrogate(code);
            in += 4;
        } else {
            return -1;
        }
    }
    return out - start;
}

} // namespace

qsizetype decodeUtf8(const char *utf8, qsizetype bytes, char16_t *out) {
    const auto *in = reinterpret_cast<const unsigned char *>(utf8);
    const qsizetype units = decodeWellFormed(in, in + bytes, out);
    if (units >= 0)
        return units;
    // Stateless keeps no state from other calls; ConvertInitialBom keeps a leading byte order mark
    // as a character, as the fast path does.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QChar *const start = reinterpret_cast<QChar *>(out);
    // appendToBuffer returns the position after the last unit written, so the difference is the
    // count of units.
    return decoder.appendToBuffer(start, QByteArrayView(utf8, bytes)) - start;
}
