// The portal utilities: scrambled settings strings, the MD5 digest, the
// social user's defaults and the one-shot text download.
#include "sdk/portals/PortalUtils.h"

#include <gtest/gtest.h>

#include <cctype>

#include "engine/io/Json.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"

namespace SNLibrary {
namespace {

// Every text is read back two ways, through Value and through the string conversion, since either
// may be used on a setting. The list mixes an empty text, punctuation and characters of two, three
// and four UTF-8 bytes.
TEST(SecuredString, RoundTripsAnyTextWithAFreshKey) {
    const char* values[] = {"", "com.example.snake", "https://example.org/a?b=c&d=%20", "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
                            "Змейка 蛇 🐍", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"};
    for (const char* v : values) {
        SecuredString s(v);
        EXPECT_EQ(s.Value(), v);
        EXPECT_EQ(static_cast<std::string>(s), v);
        ASSERT_EQ(s.Key().size(), SecuredString::kKeyLength);
        for (char c : s.Key()) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << s.Key();
        // Texts of three characters or fewer are left out of this check: an empty text is found in
        // any string, and a very short one could turn up in the scrambled form by chance.
        if (std::string(v).size() > 3) {
            EXPECT_EQ(s.Scrambled().find(v), std::string::npos) << v;
        }
    }
    // A new value keeps the key; the stored form survives the settings file.
    SecuredString s("first");
    const std::string key = s.Key();
    s.SetValue("second");
    EXPECT_EQ(s.Key(), key);
    const auto text = Engine::Json::ToText(s);
    ASSERT_TRUE(text.ok);
    SecuredString back;
    ASSERT_TRUE(Engine::Json::ReadOver(text.text, back).Ok());
    EXPECT_EQ(back.Value(), "second");
}

TEST(SecuredString, MixIsPerCodePointWithTheKeyRepeated) {
    // 'a' ^ 'A' = 0x20 (space); the key wraps after its last character.
    EXPECT_EQ(SecuredString::Mix("aaa", "AB"), std::string(" #") + " ");
    // With no key characters to repeat, the text comes back as it went in.
    EXPECT_EQ(SecuredString::Mix("abc", ""), "abc");
    // One code point, not its bytes: "é" (U+00E9) ^ 'A' = U+00A8.
    EXPECT_EQ(SecuredString::Mix("\xC3\xA9", "A"), "\xC2\xA8");
    // The byte 0xFF cannot occur in UTF-8, so there is no code point to mix. The result is
    // nullopt, which a caller can tell from an empty text.
    EXPECT_EQ(SecuredString::Mix("\xFF", "A"), std::nullopt);
}

TEST(SecuredString, CorruptStoredValuesReadAsEmpty) {
    const std::string key = "ABCDEFGHabcdefgh";
    // Each entry breaks the stored form in its own way: a character outside the base64 alphabet,
    // five characters where groups of four are needed, padding alone, and a half group without its
    // padding.
    const char* corrupt[] = {"not base64!", "QUJD=", "====", "QQ", "/w==" /* 0xFF, not UTF-8 */};
    for (const char* s : corrupt) {
        SecuredString value;
        // SetStored puts the text in as the stored form, going around SetValue, which would
        // scramble it properly first.
        value.SetStored(s, key);
        EXPECT_EQ(value.Value(), "") << s;
    }
    SecuredString none;
    EXPECT_EQ(none.Value(), "");
}

TEST(MD5, MatchesTheReferenceVectors) {
    // RFC 1321, appendix A.5.
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // The two longest texts need a second 64-byte block: 62 bytes plus one padding byte and the
    // 8-byte length make 71, and 80 bytes overrun the first block by themselves.
    for (const auto& [text, digest] : vectors) EXPECT_EQ(MD5::Hash(text), digest) << text;
}

TEST(SocialUser, Defaults) {
    SocialUser user;
    EXPECT_EQ(user.locale, "ru_RU");
    EXPECT_TRUE(user.anonymousPhoto);
    EXPECT_FALSE(user.online);
    EXPECT_EQ(user.uid, "");
}

class SimpleWebLoaderTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The end of the address selects the outcome, so no test touches the network. The timeout
        // is checked here because only the transport sees the options of the request.
        Engine::WebRequests::Service().SetScriptedTransport([](const std::string& url, const Engine::WebRequestOptions& o) {
            EXPECT_EQ(o.timeoutSeconds, SimpleWebLoader::kTimeoutSeconds);
            Engine::ScriptedResponse r;
            if (url.ends_with("/ok")) {
                r.body = "com.example.other";
            } else if (url.ends_with("/missing")) {
                r.result = Engine::WebRequestResult::ProtocolError;
                r.code = 404;
            } else {
                r.result = Engine::WebRequestResult::ConnectionError;
                r.error = "Could not connect";
            }
            return r;
        });
    }
    void TearDown() override {
        // The transport belongs to a service reached through a static call, so it is taken off
        // again to keep it from answering other tests.
        Engine::WebRequests::Service().SetScriptedTransport({});
        EngineFixture::TearDown();
    }
};

TEST_F(SimpleWebLoaderTest, HandsOverTheTextOrTheErrorThenGoes) {
    struct Case {
        const char* url;
        bool ok;
        const char* text;  // the body, or a part of the error
    };
    const Case cases[] = {
        {"http://127.0.0.1/ok", true, "com.example.other"},
        {"http://127.0.0.1/missing", false, "404"},
        {"http://127.0.0.1/down", false, "Could not connect"},
    };
    for (const Case& c : cases) {
        int completes = 0;
        int errors = 0;
        std::string got;
        // Both callbacks write to the same text but count separately, which lets the checks below
        // tell which of them delivered it.
        SimpleWebLoader::Load(c.url, [&](const std::string& t) { ++completes; got = t; },
                              [&](const std::string& e) { ++errors; got = e; });
        EXPECT_NE(Engine::FindObjectOfType<SimpleWebLoader>(), nullptr);
        StepUntil([&] { return completes + errors > 0; }, 20);
        // Two further steps give a wrong second callback the chance to show in the counts, and the
        // loader the time to go.
        Step(2);
        EXPECT_EQ(completes, c.ok ? 1 : 0) << c.url << ": " << got;
        EXPECT_EQ(errors, c.ok ? 0 : 1) << c.url;
        EXPECT_NE(got.find(c.text), std::string::npos) << c.url << ": " << got;
        EXPECT_EQ(Engine::FindObjectOfType<SimpleWebLoader>(), nullptr) << c.url;
    }
}

}  // namespace
}  // namespace SNLibrary
