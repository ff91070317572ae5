/*
 * Checks the crypto functions in two ways: against fixed digests, error texts and Base64 tables,
 * and against the openssl command line as an independent second implementation. The openssl tests
 * put their input or certificate in a temporary folder, run a command through the shell and
 * compare its captured output with the result computed here. They skip themselves when the tool is
 * absent, so the fixed tables are then the sole check. Encryption is compared in both directions,
 * since a matching fault in our encrypt and decrypt would survive a plain round trip.
 */
#include "engine/io/Crypto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/testing/TempFolder.h"

namespace Engine::Crypto {
namespace {

Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Runs a shell command and returns its standard output (or nullopt).
std::optional<std::string> RunCommand(const std::string& command) {
    // The optional tells a failed command from one that succeeded silently: empty output with exit
    // status 0 gives an engaged empty string, while a non-zero status discards whatever was read.
    FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) return std::nullopt;
    std::string out;
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    if (::pclose(p) != 0) return std::nullopt;
    return out;
}

bool HaveOpenssl() { return std::system("command -v openssl >/dev/null 2>&1") == 0; }

TEST(Crypto, KnownDigests) {
    EXPECT_EQ(ToHex(Sha1(B("abc")), HexCase::Upper), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(ToHex(Md5(B(""))), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ToHex(Sha256(B("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, WrongKeyAndIvLengthsFailBeforeTouchingData) {
    const Bytes data = B("secret");
    const Bytes iv(16, 1);
    // The lengths sit just beside the valid 16, 24 and 32, so rounding or truncating a key to a
    // valid size would show up here.
    for (std::size_t keyLen : {0u, 1u, 15u, 17u, 23u, 31u, 33u, 64u}) {
        const Bytes key(keyLen, 7);
        auto e = AesCbcEncrypt(key, iv, data);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.error, "Key must be 16, 24 or 32 bytes long, not " + std::to_string(keyLen));
        EXPECT_FALSE(AesCbcDecrypt(key, iv, Bytes(16, 0)).ok);
    }
    // The key is a valid 32 bytes, so the expected message can only come from the IV check.
    for (std::size_t ivLen : {0u, 8u, 15u, 17u, 32u}) {
        auto e = AesCbcEncrypt(Bytes(32, 7), Bytes(ivLen, 1), data);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.error, "IV must be 16 bytes long, not " + std::to_string(ivLen));
    }
}

TEST(Crypto, DecryptRefusesBadLengthsAndBadPadding) {
    const Bytes key(32, 3);
    const Bytes iv(16, 4);
    // Zero is a multiple of 16 but still refused: padding always adds at least one byte, so
    // genuine cipher text has at least one block.
    EXPECT_EQ(AesCbcDecrypt(key, iv, {}).error, "Cipher text must be a whole number of 16-byte blocks, not 0 bytes");
    EXPECT_FALSE(AesCbcDecrypt(key, iv, Bytes(17, 0)).ok);

    auto enc = AesCbcEncrypt(key, iv, {});
    ASSERT_TRUE(enc.ok);
    // Empty input becomes one full block of padding. Its 16 bytes make six Base64 groups, the last
    // one padded, hence 24 characters.
    EXPECT_EQ(enc.bytes.size(), 16u);
    EXPECT_EQ(Base64Encode(enc.bytes).size(), 24u);
    auto dec = AesCbcDecrypt(key, iv, enc.bytes);
    ASSERT_TRUE(dec.ok);
    EXPECT_TRUE(dec.bytes.empty());

    // Flipping the last byte breaks the padding (or, rarely, gives wrong bytes).
    Bytes broken = enc.bytes;
    broken.back() ^= 0x01;
    auto bad = AesCbcDecrypt(key, iv, broken);
    if (!bad.ok) {
        EXPECT_EQ(bad.error, "Bad padding");
    } else {
        // AES maps different blocks to different blocks under one key, so the altered block cannot
        // decrypt to the full padding block again. If its padding happens to look valid, some
        // bytes must remain.
        EXPECT_NE(bad.bytes, Bytes{});
    }
}

TEST(Crypto, Base64IsStrict) {
    struct Case {
        std::string_view text;
        std::optional<std::string> bytes;
    };
    // A nullopt means the text must be refused. Several refused texts are 8 characters long, a
    // whole number of groups, so a length check alone would let them through. "+/+/" is 62, 63,
    // 62, 63 in six-bit values, which regroup to FB FF BF.
    const Case cases[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYmFy", "foobar"},
        {"+/+/", "\xFB\xFF\xBF"},
        {"Zg=", std::nullopt},
        {"Zg", std::nullopt},
        {"Zm9v\nYmFy", std::nullopt},
        {"Zm9v YmF", std::nullopt},
        {"Z===", std::nullopt},
        {"Zg=a", std::nullopt},
        {"=Zm9", std::nullopt},
        {"Zm9v-_==", std::nullopt},
        {"Zg==Zg==", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = Base64Decode(c.text);
        // Stops the test on a mismatch, so an engaged result below guarantees that c.bytes is
        // engaged before it is dereferenced.
        ASSERT_EQ(got.has_value(), c.bytes.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(std::string(AsText(*got)), *c.bytes) << c.text;
        }
    }
}

// Our AES, SHA-1, MD5 and Base64 give what the openssl command line gives.
TEST(Crypto, AgreesWithOpenssl) {
    if (!HaveOpenssl()) GTEST_SKIP() << "openssl not installed";
    Testing::TempFolder dir;
    std::string binary;
    // The step 7919 is odd, so the low byte runs through all 256 values every 256 steps (13, 252,
    // ...). The input therefore holds zero bytes and newlines, which text handling would damage.
    for (int i = 0; i < 1000; ++i) binary.push_back(static_cast<char>((i * 7919 + 13) & 0xFF));
    // Lengths 15, 16 and 17 straddle the AES block: they encrypt to 16, 32 and 32 bytes.
    const std::string inputs[] = {"", "a", "abc", std::string(15, 'x'), std::string(16, 'y'),
                                  std::string(17, 'z'), "Player \xC3\xA9\xE2\x98\x83", binary};
    const std::string keys[] = {"0123456789abcdef", "0123456789abcdef01234567", "0123456789abcdef0123456789abcdef"};
    const std::string iv = "fedcba9876543210";
    int n = 0;
    for (const auto& input : inputs) {
        const std::string file = dir.File("in" + std::to_string(n++));
        ASSERT_TRUE(WriteFile(file, AsBytes(input)).Ok());
        const Bytes data = B(input);

        auto sha1 = RunCommand("openssl dgst -sha1 -binary " + file);
        ASSERT_TRUE(sha1);
        EXPECT_EQ(ToHex(AsBytes(*sha1)), ToHex(Sha1(data)));
        auto md5 = RunCommand("openssl dgst -md5 -binary " + file);
        ASSERT_TRUE(md5);
        EXPECT_EQ(ToHex(AsBytes(*md5)), ToHex(Md5(data)));
        // With -A openssl writes one line without a line break, so the output can be compared
        // unchanged.
        auto b64 = RunCommand("openssl base64 -A -in " + file);
        ASSERT_TRUE(b64);
        EXPECT_EQ(*b64, Base64Encode(data));
        auto back = Base64Decode(*b64);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, data);

        for (const auto& key : keys) {
            // The key size selects the cipher, e.g. 24 characters give aes-192-cbc. -K and -iv
            // take hex of the raw bytes, so no password derivation is involved, and -nosalt keeps
            // a salt header out of the output.
            const std::string cmd = "openssl enc -aes-" + std::to_string(key.size() * 8) + "-cbc -nosalt -K " +
                                    ToHex(AsBytes(key)) + " -iv " + ToHex(AsBytes(iv)) + " -in " + file;
            auto theirs = RunCommand(cmd);
            ASSERT_TRUE(theirs) << cmd;
            auto ours = AesCbcEncrypt(AsBytes(key), AsBytes(iv), data);
            ASSERT_TRUE(ours.ok);
            EXPECT_EQ(ToHex(ours.bytes), ToHex(AsBytes(*theirs))) << cmd;
            auto dec = AesCbcDecrypt(AsBytes(key), AsBytes(iv), AsBytes(*theirs));
            ASSERT_TRUE(dec.ok) << dec.error;
            EXPECT_EQ(dec.bytes, data);
        }
    }
}

TEST(Crypto, ParsesACertificateMadeByOpenssl) {
    if (!HaveOpenssl()) GTEST_SKIP() << "openssl not installed";
    Testing::TempFolder dir;
    const std::string der = dir.File("cert.der");
    // -nodes leaves the key unencrypted, so openssl does not stop for a passphrase. The inner
    // quotes protect the space and apostrophe in the subject from the shell.
    const std::string made = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
                             "-subj \"/C=US/O=Let's Encrypt/CN=R3\" -days 2 -keyout " +
                             dir.File("key.pem") + " -outform DER -out " + der + " 2>/dev/null";
    ASSERT_TRUE(RunCommand(made));
    auto bytes = ReadFile(der);
    ASSERT_TRUE(bytes.Ok());
    auto r = ParseCertificateDer(bytes.bytes);
    ASSERT_TRUE(r.ok) << r.error;
    // A self-signed certificate names itself as issuer, so both fields must give the same text.
    EXPECT_EQ(r.certificate.issuer, "C=US, O=Let's Encrypt, CN=R3");
    EXPECT_EQ(r.certificate.subject, "C=US, O=Let's Encrypt, CN=R3");
    EXPECT_EQ(r.certificate.notAfter - r.certificate.notBefore, std::chrono::hours(48));

    // Same start as openssl reads, in UTC: "notBefore=2026-12-30 07:00:15Z".
    auto start = RunCommand("openssl x509 -inform DER -in " + der + " -noout -startdate -dateopt iso_8601");
    ASSERT_TRUE(start);
    // Splits the time into a calendar day and the time within it; system_clock counts in UTC, so
    // no zone conversion is needed.
    const auto t = std::chrono::floor<std::chrono::days>(r.certificate.notBefore);
    const std::chrono::hh_mm_ss hms(r.certificate.notBefore - t);
    char expected[64];
    const std::chrono::year_month_day ymd(t);
    // The closing newline is part of the expected text because RunCommand does not trim its
    // output.
    std::snprintf(expected, sizeof expected, "notBefore=%04d-%02u-%02u %02ld:%02ld:%02ldZ\n", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), long(hms.hours().count()), long(hms.minutes().count()),
                  long(hms.seconds().count()));
    EXPECT_EQ(*start, expected);

    Bytes garbage = bytes.bytes;
    // Half the bytes still begin with a valid header, but its outer length now runs past the end
    // of the data.
    garbage.resize(garbage.size() / 2);
    EXPECT_FALSE(ParseCertificateDer(garbage).ok);
    EXPECT_FALSE(ParseCertificateDer(B("not a certificate")).ok);
    EXPECT_FALSE(ParseCertificateDer({}).ok);
}

}  // namespace
}  // namespace Engine::Crypto
