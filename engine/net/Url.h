#pragma once
// Address helpers for web requests and outbound links. Pure text work: no
// lookups, no I/O.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct UrlParts {
    std::string scheme;    // lower case, without ":"
    std::string userInfo;  // before "@", as written
    std::string host;      // lower case; IPv6 without brackets
    int port = -1;         // -1 when not written
    std::string path;      // as written, "" or starting with "/" when there is an authority
    std::string query;     // without "?"
    std::string fragment;  // without "#"
    bool hasAuthority = false;
    bool hasQuery = false;
    bool hasFragment = false;

    // The port written, or the scheme's usual one (80, 443), or -1.
    int EffectivePort() const;
};

namespace Url {

// Splits an absolute address "scheme:[//[user@]host[:port]]path[?query][#fragment]".
// None for text without a scheme, with spaces or control characters, with a
// bad port or an unclosed IPv6 bracket.
std::optional<UrlParts> Parse(std::string_view url);

// Percent-encodes every byte except the unreserved ones of RFC 3986
// (letters, digits, "-", ".", "_", "~"); hex digits in upper case.
std::string Escape(std::string_view text);

// Decodes "%XX" and turns "+" into a space (form encoding). An escape that is
// not two hex digits is kept as written.
std::string Unescape(std::string_view text);

// Decodes "%XX" only; "+" stays. For paths (file:// addresses).
std::string UnescapePath(std::string_view text);

// The address without its query and fragment: what may appear in messages.
std::string WithoutQuery(std::string_view url);

}  // namespace Url
}  // namespace Engine
