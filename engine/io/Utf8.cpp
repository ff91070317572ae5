/*
 * Turns bytes of uncertain encoding into well-formed UTF-8 and reads UTF-8 one code point at a
 * time. SequenceLength alone decides what is well formed; checking, repairing and decoding all go
 * through it, so they agree on where a bad sequence ends. AppendUtf8 is the matching encoder, used
 * for repairs and for text converted from UTF-16. DecodeText picks the route from a leading byte
 * order mark. Bad input becomes U+FFFD rather than an error, and no state is kept between calls.
 */
#include "engine/io/Utf8.h"

namespace Engine::Utf8 {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Length of the well-formed sequence at text[i], or 0 when it is ill-formed;
// `subpart` receives how many bytes to replace by one U+FFFD (the maximal
// subpart, at least 1), following the Unicode recommendation.
std::size_t SequenceLength(std::string_view text, std::size_t i, std::size_t& subpart) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    subpart = 1;
    if (b0 < 0x80) return 1;
    std::size_t need = 0;
    // These limits apply to the second byte only. After E0 it must be at least A0, because E0 9F
    // BF would spell U+07FF, which fits in two bytes.
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    // C0 and C1 are left out because they could only spell values below 0x80, which take one byte.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
    } else if (b0 == 0xE0) {
        need = 2;
        lo = 0xA0;
    } else if (b0 >= 0xE1 && b0 <= 0xEC) {
        need = 2;
    } else if (b0 == 0xED) {
        need = 2;
        hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xEE && b0 <= 0xEF) {
        need = 2;
    } else if (b0 == 0xF0) {
        need = 3;
        lo = 0x90;
    } else if (b0 >= 0xF1 && b0 <= 0xF3) {
        need = 3;
    } else if (b0 == 0xF4) {
        need = 3;
        // F4 8F BF BF is U+10FFFF, the last code point.
        hi = 0x8F;
    } else {
        return 0;
    }
    // `subpart` grows with each accepted byte. For E2 82 "z" it reaches 2 before "z" is rejected,
    // so both bytes become one U+FFFD and "z" is read afresh.
    for (std::size_t k = 1; k <= need; ++k) {
        if (i + k >= text.size()) return 0;
        const auto b = static_cast<unsigned char>(text[i + k]);
        const unsigned char min = (k == 1) ? lo : 0x80;
        const unsigned char max = (k == 1) ? hi : 0xBF;
        if (b < min || b > max) return 0;
        subpart = k + 1;
    }
    return need + 1;
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    auto unitAt = [&](std::size_t u) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[2 * u]);
        const auto b = static_cast<unsigned char>(bytes[2 * u + 1]);
        return bigEndian ? static_cast<char32_t>((a << 8) | b) : static_cast<char32_t>((b << 8) | a);
    };
    for (std::size_t u = 0; u < units; ++u) {
        const char32_t w = unitAt(u);
        if (w >= 0xD800 && w <= 0xDBFF) {
            if (u + 1 < units) {
                const char32_t w2 = unitAt(u + 1);
                if (w2 >= 0xDC00 && w2 <= 0xDFFF) {
                    // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    AppendUtf8(out, 0x10000 + ((w - 0xD800) << 10) + (w2 - 0xDC00));
                    ++u;
                    continue;
                }
            }
            // Only the unpaired unit is replaced. The unit after it has not been consumed and is
            // read on its own in the next round.
            AppendUtf8(out, Replacement);
        } else if (w >= 0xDC00 && w <= 0xDFFF) {
            AppendUtf8(out, Replacement);
        } else {
            AppendUtf8(out, w);
        }
    }
    if (bytes.size() % 2 != 0) AppendUtf8(out, Replacement);  // a dangling half unit
    return out;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
    // Surrogates and values past the last code point have no UTF-8 form, so the output stays well
    // formed whatever is passed in.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = Replacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

char32_t DecodeNext(std::string_view text, std::size_t& pos) {
    // At the end `pos` does not move, and U+FFFD can also be real text, so callers must test `pos`
    // and not the result. Before the end each call advances by at least one byte.
    if (pos >= text.size()) return Replacement;
    std::size_t subpart = 0;
    const std::size_t len = SequenceLength(text, pos, subpart);
    if (len == 0) {
        pos += subpart;
        return Replacement;
    }
    const auto b0 = static_cast<unsigned char>(text[pos]);
    // The mask strips the length marker from the first byte: E2 82 AC starts as 2, then becomes
    // 0x82 and finally 0x20AC.
    char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1Fu) : len == 3 ? (b0 & 0x0Fu) : (b0 & 0x07u);
    for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(text[pos + k]) & 0x3Fu);
    pos += len;
    return c;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t subpart = 0;
        const std::size_t len = SequenceLength(text, i, subpart);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view text) {
    std::string out;
    // Only a first guess: one bad byte grows into the three bytes of U+FFFD.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t subpart = 0;
        const std::size_t len = SequenceLength(text, i, subpart);
        if (len == 0) {
            AppendUtf8(out, Replacement);
            i += subpart;
        } else {
            out.append(text.substr(i, len));
            i += len;
        }
    }
    return out;
}

std::string DecodeText(std::string_view bytes) {
    // The mark is dropped, not passed on as a character. Bytes without a known mark are taken as
    // UTF-8.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return SanitizeUtf8(bytes.substr(3));
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return DecodeUtf16(bytes.substr(2), false);
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") return DecodeUtf16(bytes.substr(2), true);
    return SanitizeUtf8(bytes);
}

std::string DecodeText(std::span<const std::uint8_t> bytes) {
    return DecodeText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace Engine::Utf8
