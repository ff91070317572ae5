/*
 * Splits, escapes and unescapes addresses as plain bytes, with no shared state. Parse narrows one
 * view step by step: scheme off the front, fragment and query off the end, then authority and path
 * from what is left. Parse reports bad text as nullopt, while the decoders have no failure result
 * and keep what they cannot decode.
 */
#include "engine/net/Url.h"

namespace Engine {

namespace {

bool IsSchemeChar(char c, bool first) {
    const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first) return alpha;
    return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Changes ASCII letters only; the bytes of UTF-8 characters pass through as they are.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerText(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Makes one pass, so decoded output is not decoded again: "%2541" gives "%41". The result is never
// longer than the input, which makes the reserve sufficient.
std::string Decode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plusIsSpace) {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // "%4a" gives 4 * 16 + 10 = 74, the letter J. The extra step of 2 and the loop's
                // own ++i then pass all three characters.
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
            } else {
                // Only the "%" is copied; the next character is examined afresh, so "%%41" gives
                // "%A".
                out.push_back(c);
            }
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Writes `port` only when it returns true with digits present; an empty text leaves the caller's
// -1 in place.
bool ParsePort(std::string_view text, int& port) {
    if (text.empty()) return true;  // "host:" means the default port
    // Five digits keep the value at 99999 or less, so the int cannot overflow before the range
    // test. This also refuses longer zero-padded ports such as "000080".
    if (text.size() > 5) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > 65535) return false;
    port = value;
    return true;
}

}  // namespace

int UrlParts::EffectivePort() const {
    // A written port wins, even 0. The scheme comparisons below expect lower case, which Parse
    // provides.
    if (port >= 0) return port;
    if (scheme == "http") return 80;
    if (scheme == "https") return 443;
    return -1;
}

namespace Url {

std::optional<UrlParts> Parse(std::string_view url) {
    for (char c : url) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as a control
        // character without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return std::nullopt;
    }
    // The first colon ends the scheme, so "example:80" parses as scheme "example" with path "80",
    // not as a host and port.
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!IsSchemeChar(url[i], i == 0)) return std::nullopt;
    }
    UrlParts parts;
    parts.scheme = LowerText(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);

    // Fragment, then query, come off the end first: neither may hold the other's marker.
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(rest.substr(hash + 1));
        parts.hasFragment = true;
        rest = rest.substr(0, hash);
    }
    if (const std::size_t q = rest.find('?'); q != std::string_view::npos) {
        parts.query = std::string(rest.substr(q + 1));
        parts.hasQuery = true;
        rest = rest.substr(0, q);
    }

    if (rest.starts_with("//")) {
        parts.hasAuthority = true;
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        // With no slash, npos makes this take the whole rest, and the path stays empty.
        std::string_view authority = rest.substr(0, slash);
        parts.path = slash == std::string_view::npos ? std::string() : std::string(rest.substr(slash));
        // The last "@" divides, so "a@b@host" gives user info "a@b" and host "host".
        if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
            parts.userInfo = std::string(authority.substr(0, at));
            authority = authority.substr(at + 1);
        }
        std::string_view portText;
        bool hasPort = false;
        // Colons inside brackets belong to the address, so the port is sought only after "]". For
        // "[::1]:443" the bracket closes at 4, the host is the 3 characters from 1, and ":443"
        // remains.
        if (authority.starts_with("[")) {
            const std::size_t close = authority.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            parts.host = LowerText(authority.substr(1, close - 1));
            std::string_view after = authority.substr(close + 1);
            if (!after.empty()) {
                if (after[0] != ':') return std::nullopt;
                portText = after.substr(1);
                hasPort = true;
            }
        } else {
            const std::size_t pc = authority.rfind(':');
            if (pc != std::string_view::npos) {
                portText = authority.substr(pc + 1);
                hasPort = true;
                authority = authority.substr(0, pc);
            }
            if (authority.find_first_of("[]") != std::string_view::npos) return std::nullopt;
            parts.host = LowerText(authority);
        }
        if (hasPort && !ParsePort(portText, parts.port)) return std::nullopt;
    } else {
        parts.path = std::string(rest);
    }
    return parts;
}

std::string Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // The shift and mask below need an unsigned value: 0xC3 gives indexes 12 and 3, hence
        // "%C3". A negative char would index outside the table.
        const auto u = static_cast<unsigned char>(c);
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 0x0f]);
        }
    }
    return out;
}

std::string Unescape(std::string_view text) { return Decode(text, true); }

std::string UnescapePath(std::string_view text) { return Decode(text, false); }

std::string WithoutQuery(std::string_view url) {
    // Whichever marker comes first decides the cut; with neither, npos keeps the whole text.
    const std::size_t cut = url.find_first_of("?#");
    return std::string(url.substr(0, cut));
}

}  // namespace Url
}  // namespace Engine
