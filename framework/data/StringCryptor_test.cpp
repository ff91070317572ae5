/*
 * Runs the text ciphers and digests against round trips, fixed vectors, bad input and, where it is
 * installed, the openssl command line. The AES tests share one key and one IV. The suite's fixture
 * derives from EngineTest, whose log lets a test announce an expected error, count entries and
 * check their level. Failing calls are checked by their style: empty text plus a log entry for the
 * AES pair and the plain Base64 wrappers, an exception for Xor and its decoder.
 */
#include "framework/data/StringCryptor.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Errors.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempFolder.h"
#include "framework/utils/RandomHelper.h"

namespace Framework {
namespace {

using Engine::LogLevel;
using SC = StringCryptor;

// 32 ASCII characters are 32 UTF-8 bytes, so this key selects AES-256, which the openssl test
// names explicitly.
constexpr const char* Key32 = "0123456789abcdef0123456789ABCDEF";
constexpr const char* Iv16 = "fedcba9876543210";

class StringCryptorTest : public Engine::Testing::EngineTest {};

// The 24 characters expected for the empty text are one 16-byte block in Base64: six groups of
// four.
TEST_F(StringCryptorTest, AesRoundTripsEveryTextIncludingEmpty) {
    for (const char* text : {"", "a", "exactly sixteen!", "{\"ids\":[1,2,3]}", "Grüße, 蛇 🐍"}) {
        const std::string cipher = SC::ToBase64EncryptStringRijndael(text, Key32, Iv16);
        // Empty text is also the failure result, so for the input "" a failed encryption could
        // look like a good round trip without this check.
        ASSERT_FALSE(cipher.empty()) << text;
        EXPECT_EQ(SC::FromBase64DecryptStringRijndael(cipher, Key32, Iv16), text);
    }
    // The empty text is one block of padding.
    EXPECT_EQ(SC::ToBase64EncryptStringRijndael("", Key32, Iv16).size(), 24u);
    // AES-128 and AES-192 follow the key's length.
    for (const char* key : {"0123456789abcdef", "0123456789abcdef01234567"}) {
        EXPECT_EQ(SC::FromBase64DecryptStringRijndael(SC::ToBase64EncryptStringRijndael("x", key, Iv16), key, Iv16),
                  "x");
    }
}

TEST_F(StringCryptorTest, CipherFailuresLogTheInputAndReturnEmpty) {
    // Same number of characters, but "ü" takes two UTF-8 bytes.
    ExpectError("Unable to encrypt string data: secret");
    // 31 ASCII characters plus the two bytes of "ü" make a 33-byte key; the IV in the next call
    // has 15 plus 2, so 17 bytes.
    EXPECT_EQ(SC::ToBase64EncryptStringRijndael("secret", "0123456789abcdef0123456789ABCDEü", Iv16), "");
    EXPECT_EQ(SC::ToBase64EncryptStringRijndael("secret", Key32, "fedcba987654321ü"), "");
    EXPECT_EQ(SC::ToBase64EncryptStringRijndael("secret", "short", Iv16), "");
    // The three bad calls share one message because it carries the input and not the key or the
    // IV.
    EXPECT_EQ(log.Count(LogLevel::Error, "Unable to encrypt string data: secret"), 3u);

    ExpectError("Unable to decrypt string data: not base64!");
    EXPECT_EQ(SC::FromBase64DecryptStringRijndael("not base64!", Key32, Iv16), "");

    // A wrong key mostly fails the padding check; it never crashes.
    const std::string cipher = SC::ToBase64EncryptStringRijndael("hello", Key32, Iv16);
    ExpectError("Unable to decrypt string data: " + cipher);
    // Deciphering with a wrong key can by chance end in valid padding, about once in 256 keys, so
    // that result is discarded instead of compared. "AAAA" decodes to three bytes, less than one
    // block, so its failure is certain.
    AllowErrors();
    (void)SC::FromBase64DecryptStringRijndael(cipher, "ffffffffffffffffffffffffffffffff", Iv16);
    // Whole blocks that are not a multiple of 16 bytes.
    EXPECT_EQ(SC::FromBase64DecryptStringRijndael("AAAA", Key32, Iv16), "");
}

// openssl takes -K and -iv as hexadecimal bytes: 64 digits for the key, 32 for the IV.
std::string Hex(std::string_view s) { return Engine::Crypto::ToHex(Engine::AsBytes(s)); }

// A round trip inside the class would still pass if both directions shared a mistake; a separate
// implementation pins the mode, the padding and the Base64 form.
TEST_F(StringCryptorTest, CipherTextDecryptsWithOpensslCommandLine) {
    if (std::system("openssl version > /dev/null 2>&1") != 0) GTEST_SKIP() << "openssl not installed";
    Engine::Testing::TempFolder folder;
    const std::string text = "{\"achieved\":[\"eat-100\",\"kill-5\"]} ünïcødé";
    const std::string cipher = SC::ToBase64EncryptStringRijndael(text, Key32, Iv16);
    const std::string in = folder.File("cipher.b64");
    const std::string out = folder.File("plain.txt");
    ASSERT_TRUE(Engine::WriteText(in, cipher + "\n").Ok());
    // -A makes openssl treat the Base64 as a single line, which matches the unbroken output of the
    // class.
    const std::string cmd = "openssl enc -d -aes-256-cbc -base64 -A -K " + Hex(Key32) + " -iv " + Hex(Iv16) +
                            " -in '" + in + "' -out '" + out + "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const auto plain = Engine::ReadText(out);
    ASSERT_TRUE(plain.Ok());
    EXPECT_EQ(plain.text, text);

    // And the other way: what openssl enciphers, we decipher.
    ASSERT_TRUE(Engine::WriteText(out, "from the command line").Ok());
    // The two files swap roles: out now holds the plain text and in receives the cipher text.
    const std::string enc = "openssl enc -e -aes-256-cbc -base64 -A -K " + Hex(Key32) + " -iv " + Hex(Iv16) +
                            " -in '" + out + "' -out '" + in + "' 2>/dev/null";
    ASSERT_EQ(std::system(enc.c_str()), 0);
    // Not const, because trailing white space is cut off before the text goes to the decoder.
    auto b64 = Engine::ReadText(in);
    ASSERT_TRUE(b64.Ok());
    while (!b64.text.empty() && std::isspace(static_cast<unsigned char>(b64.text.back()))) b64.text.pop_back();
    EXPECT_EQ(SC::FromBase64DecryptStringRijndael(b64.text, Key32, Iv16), "from the command line");
}

TEST_F(StringCryptorTest, DigestsFollowTheStandards) {
    EXPECT_EQ(Sha1::Hash("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(Sha1::Hash(""), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    EXPECT_EQ(MD5::Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MD5::Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    for (const char* s : {"x", "Grüße", "a longer text with spaces and 123"}) {
        const std::string sha = Sha1::Hash(s);
        const std::string md5 = MD5::Hash(s);
        ASSERT_EQ(sha.size(), 40u);
        ASSERT_EQ(md5.size(), 32u);
        // npos means that no character falls outside the set, so this pins the letter case as well
        // as the alphabet.
        EXPECT_EQ(sha.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(md5.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
}

TEST_F(StringCryptorTest, CaseScramblingKeepsTheTextApartFromCase) {
    // A fixed seed makes the case draws repeatable from run to run.
    Utils::RandomHelper::SetSeed(7);
    const std::string digest = Sha1::Hash("profile");
    // Without this flag, a scrambler that returned its input unchanged would pass the loop below.
    bool sawLower = false;
    for (int round = 0; round < 8; ++round) {
        const std::string scrambled = SC::RandomizeUpperLowerCase(digest);
        ASSERT_EQ(scrambled.size(), digest.size());
        for (std::size_t i = 0; i < digest.size(); ++i) {
            // The digest is upper-case, so raising the scrambled text must restore it. The cast
            // matters because toupper is undefined for negative char values.
            EXPECT_EQ(std::toupper(static_cast<unsigned char>(scrambled[i])), digest[i]);
            sawLower = sawLower || std::islower(static_cast<unsigned char>(scrambled[i]));
        }
    }
    EXPECT_TRUE(sawLower);
    // Characters without case stay; multi-byte ones come through whole.
    EXPECT_EQ(SC::RandomizeUpperLowerCase("0123-4567 ü蛇"), "0123-4567 ü蛇");
}

TEST_F(StringCryptorTest, XorIsItsOwnInverseAndFailsOutsideThePlane) {
    struct Case {
        const char* text;
        const char* key;
    };
    // "hello world" is longer than "key", so the key repeats: the unit at index 3 meets 'k' again.
    // The last case has an empty key, where an index modulo the length would divide by zero.
    for (const Case& c : {Case{"hello world", "key"}, Case{"Grüße 蛇", "ab"}, Case{"", "k"}, Case{"text", ""}}) {
        const std::string once = SC::Xor(c.text, c.key);
        EXPECT_EQ(SC::Xor(once, c.key), c.text);
        EXPECT_EQ(SC::FromBase64Decode(SC::ToBase64Encode(c.text, c.key), c.key), c.text);
    }
    EXPECT_EQ(SC::Xor("unchanged", ""), "unchanged");
    EXPECT_THROW((void)SC::Xor("🐍", "k"), Engine::ArgumentError);
    // The byte 0xFF cannot occur in UTF-8. In the case after it, 0xD7FF xor 0x0800 is 0xDFFF, the
    // last surrogate.
    EXPECT_THROW((void)SC::Xor("\xff", "k"), Engine::ArgumentError);
    // U+D7FF xor 0x0800 lands in the surrogates.
    EXPECT_THROW((void)SC::Xor("\xed\x9f\xbf", "\xe0\xa0\x80"), Engine::ArgumentError);
    EXPECT_THROW((void)SC::FromBase64Decode("***", "k"), Engine::FormatError);
}

TEST_F(StringCryptorTest, Base64WrappersLogAtInformationLevel) {
    EXPECT_EQ(SC::ToBase64("Snake"), "U25ha2U=");
    EXPECT_EQ(SC::FromBase64("U25ha2U="), "Snake");
    // Without its '=' the text has seven characters, not a multiple of four, and is refused
    // instead of completed.
    EXPECT_EQ(SC::FromBase64("U25ha2U"), "");
    EXPECT_TRUE(log.Has(LogLevel::Info, "Unable to decode base64 data: U25ha2U"));
    EXPECT_EQ(SC::ToBase64("\xff"), "");
    EXPECT_TRUE(log.Has(LogLevel::Info, "Unable to encode string data: \xff"));
}

}  // namespace
}  // namespace Framework
