/*
 * Runs the address helpers over tables of inputs and expected results: splitting, refusal of
 * malformed text, escaping, unescaping and cutting off the query. Unescape is also checked as the
 * inverse of Escape on text with reserved and non-ASCII characters.
 */
#include "engine/net/Url.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Url, ParseSplitsEveryPart) {
    struct Case {
        const char* url;
        const char* scheme;
        const char* host;
        int port;
        const char* path;
        const char* query;
    };
    // In the "market" row no slash follows "//", so "details" is the host and the path is empty.
    // The "mailto" row has no "//", so everything after the colon is path, including the "@".
    const Case cases[] = {
        {"https://Example.COM/a/b?x=1&y=2#top", "https", "example.com", -1, "/a/b", "x=1&y=2"},
        {"http://127.0.0.1:8080", "http", "127.0.0.1", 8080, "", ""},
        {"http://user:pw@host:1/p", "http", "host", 1, "/p", ""},
        {"http://[::1]:443/x", "http", "::1", 443, "/x", ""},
        {"file:///tmp/a%20b.txt", "file", "", -1, "/tmp/a%20b.txt", ""},
        {"market://details?id=com.game", "market", "details", -1, "", "id=com.game"},
        {"mailto:someone@example.com", "mailto", "", -1, "someone@example.com", ""},
    };
    for (const auto& c : cases) {
        const auto parts = Url::Parse(c.url);
        ASSERT_TRUE(parts.has_value()) << c.url;
        EXPECT_EQ(parts->scheme, c.scheme) << c.url;
        EXPECT_EQ(parts->host, c.host) << c.url;
        EXPECT_EQ(parts->port, c.port) << c.url;
        EXPECT_EQ(parts->path, c.path) << c.url;
        EXPECT_EQ(parts->query, c.query) << c.url;
    }
    EXPECT_EQ(Url::Parse("https://a/")->EffectivePort(), 443);
    EXPECT_EQ(Url::Parse("http://a/")->EffectivePort(), 80);
}

TEST(Url, ParseRefusesMalformedText) {
    // These break different rules: no colon, an empty scheme, a scheme starting with a digit, a
    // space or line feed, a port above 65535 or with a letter, and an unclosed bracket.
    for (const char* bad : {"", "no scheme here", "/just/a/path", "1http://x", "http://a b/", "http://x:99999/",
                            "http://x:8a/", "http://[::1/", "http://x/\n", ":x"}) {
        EXPECT_FALSE(Url::Parse(bad).has_value()) << '"' << bad << '"';
    }
}

TEST(Url, EscapeKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(Url::Escape("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(Url::Escape("a b&c=d/é+"), "a%20b%26c%3Dd%2F%C3%A9%2B");
    // The explicit length is needed because the text starts with a zero byte, where a plain C
    // string would end.
    EXPECT_EQ(Url::Escape(std::string_view("\0\xff", 2)), "%00%FF");
}

TEST(Url, UnescapeDecodesAndKeepsBadEscapes) {
    struct Case {
        const char* text;
        const char* want;
    };
    // "%zz%4" stays whole: z is not a hex digit, and "%4" ends one digit short.
    const Case cases[] = {
        {"a%20b+c", "a b c"}, {"%C3%A9", "é"}, {"100%", "100%"}, {"%zz%4", "%zz%4"},
        {"%4a%4A", "JJ"},     {"%%41", "%A"},  {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Url::Unescape(c.text), c.want) << c.text;
    EXPECT_EQ(Url::UnescapePath("a+b%20c"), "a+b c");
    // The round trip holds because Escape writes a space as "%20" and would write "+" as "%2B", so
    // Unescape meets no bare "+".
    const std::string round = "key=a value/ü?&";
    EXPECT_EQ(Url::Unescape(Url::Escape(round)), round);
}

TEST(Url, WithoutQueryDropsQueryAndFragment) {
    EXPECT_EQ(Url::WithoutQuery("https://a/b?token=secret#x"), "https://a/b");
    // The "?" here is part of the fragment; the cut falls at the earlier "#".
    EXPECT_EQ(Url::WithoutQuery("https://a/b#x?y"), "https://a/b");
    EXPECT_EQ(Url::WithoutQuery("https://a/b"), "https://a/b");
}

}  // namespace
}  // namespace Engine
