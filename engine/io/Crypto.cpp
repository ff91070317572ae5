/*
 * Wraps mbedtls for AES-CBC, digests, Base64 encoding and certificate parsing, and does hex and
 * Base64 decoding by hand. The two cipher calls share one path: check the lengths, set up a key
 * schedule, then run CBC over a private copy of the IV. Failures become results with a reason or
 * an empty optional. No state outlives a call.
 */
#include "engine/io/Crypto.h"

#include <mbedtls/aes.h>
#include <mbedtls/base64.h>
#include <mbedtls/error.h>
#include <mbedtls/md.h>
#include <mbedtls/x509_crt.h>

#include "engine/core/Format.h"

namespace Engine::Crypto {
namespace {

// The AES block size in bytes, which is also the length of a CBC IV.
constexpr std::size_t Block = 16;

CipherResult Fail(std::string why) { return {false, {}, std::move(why)}; }

std::optional<std::string> CheckLengths(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
    if (key.size() != 16 && key.size() != 24 && key.size() != 32) {
        return Format("Key must be 16, 24 or 32 bytes long, not {0}", key.size());
    }
    if (iv.size() != Block) return Format("IV must be 16 bytes long, not {0}", iv.size());
    return std::nullopt;
}

std::string MbedError(const char* what, int code) { return Format("{0} failed (mbedtls -0x{1})", what, -code); }

// N must be the digest's own size, because mbedtls_md writes the full digest whatever room the
// array has.
template <std::size_t N>
std::array<std::uint8_t, N> Digest(mbedtls_md_type_t type, std::span<const std::uint8_t> data) {
    std::array<std::uint8_t, N> out{};
    const mbedtls_md_info_t* info = mbedtls_md_info_from_type(type);
    // Only fails for an unknown digest, which the build would have caught.
    if (info != nullptr) mbedtls_md(info, data.data(), data.size(), out.data());
    return out;
}

// Frees the key schedule on every return path. Copying is deleted so that one context is not freed
// twice.
struct AesContext {
    mbedtls_aes_context ctx;
    AesContext() { mbedtls_aes_init(&ctx); }
    ~AesContext() { mbedtls_aes_free(&ctx); }
    AesContext(const AesContext&) = delete;
    AesContext& operator=(const AesContext&) = delete;
};

// Gives the 6-bit value of a character, or -1 for anything outside the alphabet, "=" included.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::chrono::year_month_day DateOf(const mbedtls_x509_time& t) {
    using namespace std::chrono;
    return {year(t.year), month(static_cast<unsigned>(t.mon)), day(static_cast<unsigned>(t.day))};
}

// ok() refuses dates such as 30 February. Second 60 is let through for leap seconds, and
// ToSysSeconds carries it into the next minute.
bool TimeIsValid(const mbedtls_x509_time& t) {
    return DateOf(t).ok() && t.hour >= 0 && t.hour < 24 && t.min >= 0 && t.min < 60 && t.sec >= 0 && t.sec <= 60;
}

// Call only after TimeIsValid: the conversion to days needs a real calendar date.
std::chrono::sys_seconds ToSysSeconds(const mbedtls_x509_time& t) {
    using namespace std::chrono;
    return sys_seconds(sys_days(DateOf(t))) + hours(t.hour) + minutes(t.min) + seconds(t.sec);
}

}  // namespace

CipherResult AesCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                           std::span<const std::uint8_t> plain) {
    if (auto why = CheckLengths(key, iv)) return Fail(*why);
    // Always 1 to 16, never 0: 5 bytes get 11 bytes of value 11, and 16 bytes get a whole extra
    // block. Decryption relies on there being padding to read.
    const std::size_t pad = Block - plain.size() % Block;
    Bytes padded(plain.begin(), plain.end());
    padded.insert(padded.end(), pad, static_cast<std::uint8_t>(pad));
    AesContext aes;
    // mbedtls takes the key length in bits, so 32 bytes become 256.
    int rc = mbedtls_aes_setkey_enc(&aes.ctx, key.data(), static_cast<unsigned>(key.size() * 8));
    if (rc != 0) return Fail(MbedError("AES key setup", rc));
    // mbedtls overwrites the IV buffer as it chains blocks, so it works on a copy and the caller's
    // IV stays as it was.
    std::array<std::uint8_t, Block> chain{};
    std::copy(iv.begin(), iv.end(), chain.begin());
    CipherResult r{true, Bytes(padded.size()), {}};
    rc = mbedtls_aes_crypt_cbc(&aes.ctx, MBEDTLS_AES_ENCRYPT, padded.size(), chain.data(), padded.data(),
                               r.bytes.data());
    if (rc != 0) return Fail(MbedError("AES encryption", rc));
    return r;
}

CipherResult AesCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                           std::span<const std::uint8_t> cipher) {
    if (auto why = CheckLengths(key, iv)) return Fail(*why);
    if (cipher.empty() || cipher.size() % Block != 0) {
        return Fail(Format("Cipher text must be a whole number of 16-byte blocks, not {0} bytes", cipher.size()));
    }
    AesContext aes;
    // CBC decryption needs the decryption key schedule; the one from setkey_enc would give wrong
    // bytes.
    int rc = mbedtls_aes_setkey_dec(&aes.ctx, key.data(), static_cast<unsigned>(key.size() * 8));
    if (rc != 0) return Fail(MbedError("AES key setup", rc));
    std::array<std::uint8_t, Block> chain{};
    std::copy(iv.begin(), iv.end(), chain.begin());
    Bytes plain(cipher.size());
    rc = mbedtls_aes_crypt_cbc(&aes.ctx, MBEDTLS_AES_DECRYPT, cipher.size(), chain.data(), cipher.data(),
                               plain.data());
    if (rc != 0) return Fail(MbedError("AES decryption", rc));
    // The last byte tells how many padding bytes there are. The empty input was refused above, so
    // there is a last byte.
    const std::size_t pad = plain.back();
    // The range check comes first and keeps the loop inside the buffer, which holds at least 16
    // bytes. A last byte of 3 needs three trailing 3s; 0 or 17 is refused outright.
    bool good = pad >= 1 && pad <= Block;
    for (std::size_t i = 0; good && i < pad; ++i) good = plain[plain.size() - 1 - i] == pad;
    if (!good) return Fail("Bad padding");
    plain.erase(plain.end() - static_cast<std::ptrdiff_t>(pad), plain.end());
    return {true, std::move(plain), {}};
}

std::array<std::uint8_t, 20> Sha1(std::span<const std::uint8_t> data) { return Digest<20>(MBEDTLS_MD_SHA1, data); }
std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> data) { return Digest<16>(MBEDTLS_MD_MD5, data); }
std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> data) {
    return Digest<32>(MBEDTLS_MD_SHA256, data);
}

std::string ToHex(std::span<const std::uint8_t> data, HexCase letterCase) {
    const char* digits = letterCase == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (const std::uint8_t b : data) {
        // High half first: 0xAF becomes "af".
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0F]);
    }
    return out;
}

std::string Base64Encode(std::span<const std::uint8_t> data) {
    // Four characters for each started group of three bytes, plus one for the terminator mbedtls
    // writes. Four bytes need 2 * 4 + 1 = 9, and the resize below cuts that to the 8 written.
    std::string out((data.size() + 2) / 3 * 4 + 1, '\0');
    std::size_t written = 0;
    const int rc = mbedtls_base64_encode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &written,
                                         data.data(), data.size());
    if (rc != 0) return {};  // cannot happen: the buffer is sized for the input
    out.resize(written);
    return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    // mbedtls alone skips line breaks and spaces; outside data must be exact.
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    // Checks all but the counted padding, which also catches a misplaced "=": "AB=C" counts one
    // padding character, so the "=" at index 2 is still checked and refused.
    for (std::size_t i = 0; i + padding < text.size(); ++i) {
        if (Base64Value(text[i]) < 0) return std::nullopt;
    }
    // Empty text gets here and gives an empty result, which is not the same as nullopt.
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t pads = last ? padding : 0;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // Padding counts as zero bits, so the shifts stay the same for a short last group.
            // "TQ==" has the values 19 and 16, v becomes 0x4D0000, and only the byte 0x4D is
            // written.
            const int d = k < 4 - pads ? Base64Value(text[i + k]) : 0;
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (pads < 2) out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        if (pads < 1) out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
    return out;
}

CertificateResult ParseCertificateDer(std::span<const std::uint8_t> der) {
    CertificateResult r;
    mbedtls_x509_crt crt;
    // Must come before parsing, so that mbedtls_x509_crt_free is valid on the failure path too.
    mbedtls_x509_crt_init(&crt);
    const int rc = mbedtls_x509_crt_parse_der(&crt, der.data(), der.size());
    if (rc != 0) {
        char text[200] = {};
        mbedtls_strerror(rc, text, sizeof text);
        r.error = Format("Not a DER certificate: {0}", text);
        mbedtls_x509_crt_free(&crt);
        return r;
    }
    char name[1024] = {};
    // A name that cannot be written into the buffer stays empty and does not fail the parse.
    if (mbedtls_x509_dn_gets(name, sizeof name, &crt.issuer) >= 0) r.certificate.issuer = name;
    if (mbedtls_x509_dn_gets(name, sizeof name, &crt.subject) >= 0) r.certificate.subject = name;
    const auto& from = crt.valid_from;
    const auto& to = crt.valid_to;
    // The names are already filled in when this fails, so callers must go by ok.
    if (!TimeIsValid(from) || !TimeIsValid(to)) {
        r.error = "Certificate has an invalid validity date";
        mbedtls_x509_crt_free(&crt);
        return r;
    }
    // The dates are references into crt, so they are converted before it is freed.
    r.certificate.notBefore = ToSysSeconds(from);
    r.certificate.notAfter = ToSysSeconds(to);
    r.ok = true;
    mbedtls_x509_crt_free(&crt);
    return r;
}

}  // namespace Engine::Crypto
