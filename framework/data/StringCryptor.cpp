/*
 * Converts text to and from Base64, with AES-CBC or a repeating-key XOR as an optional step before
 * it, and also offers random letter case and hex digests. The encoding direction transforms first
 * and applies Base64 last; decoding runs the same steps backwards. Failures are reported in two
 * ways: the AES pair and the plain Base64 pair log and return an empty string, while Xor and the
 * keyed Base64 pair throw. Callers of the second group must be ready to catch.
 */
#include "framework/data/StringCryptor.h"

#include <cstdint>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/io/Crypto.h"
#include "engine/io/Utf8.h"
#include "framework/utils/RandomHelper.h"

namespace Framework {
namespace {

namespace Crypto = Engine::Crypto;

// Strict UTF-8 to code points; Xor works on UTF-16 units, so anything
// outside the Basic Multilingual Plane is refused rather than split.
std::vector<char32_t> BmpCodePoints(std::string_view text, const char* what) {
    // The decoding loop below relies on this check: it reads continuation bytes without testing
    // bounds or form.
    if (!Engine::Utf8::IsValidUtf8(text)) {
        throw Engine::ArgumentError(std::string("StringCryptor.Xor: the ") + what + " is not valid UTF-8", what);
    }
    std::vector<char32_t> out;
    // The byte count is an upper limit, as a character takes at least one byte.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        char32_t cp = 0;
        std::size_t len = 1;
        if (b < 0x80u) {
            cp = b;
        } else if (b < 0xE0u) {
            cp = b & 0x1Fu;
            len = 2;
        } else if (b < 0xF0u) {
            cp = b & 0x0Fu;
            len = 3;
        } else {
            throw Engine::ArgumentError(
                std::string("StringCryptor.Xor: the ") + what + " has a character outside the Basic Multilingual Plane",
                what);
        }
        // Each continuation byte adds six bits. For ü, stored as C3 BC, the lead byte gives 3, and
        // 3 << 6 | 0x3C is 0xFC.
        for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<std::uint8_t>(text[i + k]) & 0x3Fu);
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string BytesToText(const Engine::Bytes& bytes) { return Engine::Utf8::SanitizeUtf8(Engine::AsText(bytes)); }

}  // namespace

std::string StringCryptor::ToBase64EncryptStringRijndael(std::string_view str, std::string_view key,
                                                         std::string_view initialVector) {
    // Key and vector are used as the raw bytes of their text, with no derivation, so their length
    // in bytes matters: AES-CBC takes a 16-byte vector.
    const Crypto::CipherResult r =
        Crypto::AesCbcEncrypt(Engine::AsBytes(key), Engine::AsBytes(initialVector), Engine::AsBytes(str));
    if (!r.ok) {
        Engine::Log::Error(std::string("Unable to encrypt string data: ").append(str));
        return {};
    }
    return Crypto::Base64Encode(r.bytes);
}

std::string StringCryptor::FromBase64DecryptStringRijndael(std::string_view str, std::string_view key,
                                                           std::string_view initialVector) {
    const auto cipher = Crypto::Base64Decode(str);
    // Bad Base64 and a failed decryption end in the same log line and the same empty result, so a
    // caller cannot tell them apart.
    if (cipher) {
        const Crypto::CipherResult r =
            Crypto::AesCbcDecrypt(Engine::AsBytes(key), Engine::AsBytes(initialVector), *cipher);
        if (r.ok) return BytesToText(r.bytes);
    }
    Engine::Log::Error(std::string("Unable to decrypt string data: ").append(str));
    return {};
}

// Applying it twice with the same key gives the text back: 'a' (0x61) with 'B' (0x42) gives '#'
// (0x23), and '#' with 'B' gives 'a' again.
std::string StringCryptor::Xor(std::string_view str, std::string_view key) {
    const std::vector<char32_t> text = BmpCodePoints(str, "str");
    const std::vector<char32_t> k = BmpCodePoints(key, "key");
    std::string out;
    out.reserve(str.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A key shorter than the text repeats from its start. An empty key leaves the text as it
        // is, which also avoids a remainder by zero.
        const char32_t cp = k.empty() ? text[i] : (text[i] ^ k[i % k.size()]);
        // Two valid characters can combine into a surrogate, which UTF-8 cannot hold: 0xD000 ^
        // 0x0800 is 0xD800.
        if (cp >= 0xD800u && cp <= 0xDFFFu) {
            throw Engine::ArgumentError("StringCryptor.Xor: the result falls into the surrogate range", "key");
        }
        Engine::Utf8::AppendUtf8(out, cp);
    }
    return out;
}

std::string StringCryptor::ToBase64Encode(std::string_view value, std::string_view key) {
    return Crypto::Base64Encode(Engine::AsBytes(Xor(value, key)));
}

std::string StringCryptor::FromBase64Decode(std::string_view value, std::string_view key) {
    const auto bytes = Crypto::Base64Decode(value);
    // Unlike FromBase64, which logs and returns empty text, this throws on bad input.
    if (!bytes) throw Engine::FormatError("The input is not a valid Base-64 string.");
    // Base64 is undone first and the XOR second, the reverse of ToBase64Encode, so the key must be
    // the same one.
    return Xor(BytesToText(*bytes), key);
}

std::string StringCryptor::ToBase64(std::string_view data) {
    // Encoding bytes cannot fail; the message stays for text that is not
    // UTF-8, which would not come back as it went in.
    if (!Engine::Utf8::IsValidUtf8(data)) {
        Engine::Log::Info(std::string("Unable to encode string data: ").append(data));
        return {};
    }
    return Crypto::Base64Encode(Engine::AsBytes(data));
}

std::string StringCryptor::FromBase64(std::string_view base64Data) {
    const auto bytes = Crypto::Base64Decode(base64Data);
    if (!bytes) {
        Engine::Log::Info(std::string("Unable to decode base64 data: ").append(base64Data));
        return {};
    }
    return BytesToText(*bytes);
}

std::string StringCryptor::RandomizeUpperLowerCase(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    for (std::size_t i = 0; i < input.size();) {
        // One draw per character, not per byte: multi-byte characters have
        // no case here and are copied whole.
        const auto b = static_cast<std::uint8_t>(input[i]);
        std::size_t len = 1;
        if (b >= 0xF0u) len = 4;
        else if (b >= 0xE0u) len = 3;
        else if (b >= 0xC0u) len = 2;
        // Input that ends in the middle of a character is copied up to its last byte instead of
        // reading past the end.
        if (i + len > input.size()) len = input.size() - i;
        // Drawn even for digits and multi-byte characters, so the number of draws equals the
        // number of characters stepped through.
        const bool flip = Utils::RandomHelper::Bool();
        if (len == 1 && flip) {
            char c = input[i];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            out.push_back(c);
        } else {
            out.append(input.substr(i, len));
        }
        i += len;
    }
    return out;
}

// Gives 40 upper-case hex digits, while MD5 below gives 32 in lower case; an exact text comparison
// has to use the matching case.
std::string Sha1::Hash(std::string_view input) {
    return Crypto::ToHex(Crypto::Sha1(Engine::AsBytes(input)), Crypto::HexCase::Upper);
}

std::string MD5::Hash(std::string_view strToEncrypt) {
    return Crypto::ToHex(Crypto::Md5(Engine::AsBytes(strToEncrypt)), Crypto::HexCase::Lower);
}

}  // namespace Framework
