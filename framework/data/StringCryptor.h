#pragma once
// Text-in, text-out ciphers and digests. Text becomes bytes as UTF-8 without
// a byte-order mark; Base64 is the standard padded alphabet without line
// breaks. The achieved-challenges file is enciphered with the AES pair,
// checked with the SHA-1 digest and stores that digest with scrambled case.
//
// The AES pair and the Base64 wrappers log and return empty text on failure;
// Xor, its Base64 wrappers, the case scrambler and the digests throw instead
// (Engine::ArgumentError for text they cannot take).
#include <string>
#include <string_view>

namespace Framework {

class StringCryptor {
public:
    StringCryptor() = delete;

    // AES-CBC with PKCS#7 padding; the key's UTF-8 length (16, 24 or 32
    // bytes) picks AES-128/192/256, the IV's must be 16 bytes.
    static std::string ToBase64EncryptStringRijndael(std::string_view str, std::string_view key,
                                                     std::string_view initialVector);
    static std::string FromBase64DecryptStringRijndael(std::string_view str, std::string_view key,
                                                       std::string_view initialVector);

    // Per UTF-16 unit: the code point XOR the key's at i modulo its length
    // (an empty key leaves the text as it is). Text outside the Basic
    // Multilingual Plane, invalid UTF-8 and results in the surrogate range
    // throw Engine::ArgumentError.
    static std::string Xor(std::string_view str, std::string_view key);
    static std::string ToBase64Encode(std::string_view value, std::string_view key);
    // Throws Engine::FormatError when value is not Base64.
    static std::string FromBase64Decode(std::string_view value, std::string_view key);

    static std::string ToBase64(std::string_view data);
    static std::string FromBase64(std::string_view base64Data);

    // One RandomHelper::Bool() per character: true turns a lower-case letter
    // upper-case and any other letter lower-case; false keeps the character.
    // Only ASCII letters have a case here, which covers every digest.
    static std::string RandomizeUpperLowerCase(std::string_view input);
};

class Sha1 {
public:
    Sha1() = delete;
    // 40 upper-case hexadecimal digits.
    static std::string Hash(std::string_view input);
};

class MD5 {
public:
    MD5() = delete;
    // 32 lower-case hexadecimal digits.
    static std::string Hash(std::string_view strToEncrypt);
};

}  // namespace Framework
