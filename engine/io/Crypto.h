#pragma once
// Ciphers, digests and encodings over bytes (mbedtls underneath). Failures
// come back as results with a reason; nothing here logs or throws.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/io/Files.h"

namespace Engine::Crypto {

struct CipherResult {
    bool ok = false;
    Bytes bytes;
    std::string error;  // why it failed; empty on success
};

// AES in CBC mode with PKCS#7 padding. The key length picks AES-128, -192 or
// -256 (16, 24 or 32 bytes); the IV is 16 bytes. Lengths are checked before
// any key or data is touched. Output is 16 * (n / 16 + 1) bytes: an empty
// input gives one block of padding.
CipherResult AesCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                           std::span<const std::uint8_t> plain);
// Fails on an empty input, a length that is not a multiple of 16 and on bad
// padding. A wrong key can still pass the padding check and give wrong bytes.
CipherResult AesCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                           std::span<const std::uint8_t> cipher);

std::array<std::uint8_t, 20> Sha1(std::span<const std::uint8_t> data);
std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> data);
std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> data);

enum class HexCase : std::uint8_t { Lower, Upper };
std::string ToHex(std::span<const std::uint8_t> data, HexCase letterCase = HexCase::Lower);

// RFC 4648 standard alphabet, padded, no line breaks.
std::string Base64Encode(std::span<const std::uint8_t> data);
// Strict: the length is a multiple of 4, only the alphabet, "=" only as the
// last one or two characters, no whitespace or line breaks.
std::optional<Bytes> Base64Decode(std::string_view text);

struct Certificate {
    std::string issuer;   // "C=US, O=Let's Encrypt, CN=R3"
    std::string subject;
    std::chrono::sys_seconds notBefore{};  // UTC
    std::chrono::sys_seconds notAfter{};
};
struct CertificateResult {
    bool ok = false;
    Certificate certificate;
    std::string error;
};
// Parses one DER-encoded X.509 certificate.
CertificateResult ParseCertificateDer(std::span<const std::uint8_t> der);

}  // namespace Engine::Crypto
