#pragma once
// Small utilities of the portal layer: a settings string kept scrambled in
// memory, the MD5 digest in hex, the social user record, and a one-shot text
// download.
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/TypeInfo.h"
#include "engine/io/Json.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace SNLibrary {

// A settings value that is never held in clear: `s` is Base64 of the value
// mixed with the key `k` (16 ASCII letters or digits, made at run time).
// Mixing is per code point: the value's code point at i exclusive-or the
// key's at i modulo 16. The key is ASCII, so a valid value mixes into valid
// text and back. A value that cannot be read back (bad Base64, bytes that
// are not UTF-8) reads as "".
class SecuredString {
public:
    SecuredString() = default;
    SecuredString(std::string_view value) { SetValue(value); }  // NOLINT(google-explicit-constructor)
    SecuredString(const std::string& value) { SetValue(value); }  // NOLINT(google-explicit-constructor)
    SecuredString(const char* value) { SetValue(value); }         // NOLINT(google-explicit-constructor)

    std::string Value() const;
    void SetValue(std::string_view value);
    std::string ToString() const { return Value(); }
    operator std::string() const { return Value(); }  // NOLINT(google-explicit-constructor)
    bool Empty() const { return Value().empty(); }

    // The stored pair, as the settings file holds it.
    const std::string& Scrambled() const { return s; }
    const std::string& Key() const { return k; }
    void SetStored(std::string scrambled, std::string key) {
        s = std::move(scrambled);
        k = std::move(key);
    }

    static constexpr std::size_t kKeyLength = 16;
    static std::string NewKey();
    // Mixes text (UTF-8) with a key; nullopt when the text is not UTF-8.
    static std::optional<std::string> Mix(std::string_view text, std::string_view key);
    // The value of a stored pair; "" on any failure.
    static std::string Decode(std::string_view scrambled, std::string_view key);

    SA_JSON_FIELDS(SecuredString, s, k)

private:
    std::string s;
    std::string k;
};

class MD5 {
public:
    MD5() = delete;
    // RFC 1321 of the text's UTF-8 bytes: 32 lower-case hex digits.
    static std::string Hash(std::string_view text);
};

struct SocialUser {
    const Engine::TypeInfo* platformType = nullptr;
    std::string uid;
    std::string first_name;
    std::string last_name;
    std::string photo;
    std::string sex;
    std::string profile_url;
    std::string locale = "ru_RU";
    bool anonymousPhoto = true;
    bool online = false;
};

// One GET for a text on its own scene object ("SimpleLoader"), which is
// destroyed once the answer is handed over. A connection error, an error
// status or no answer within kTimeoutSeconds goes to onError with the
// request's error text; otherwise onComplete gets the body.
class SimpleWebLoader : public Engine::Behaviour {
    SA_COMPONENT(SimpleWebLoader, "SNLibrary.SimpleWebLoader", Engine::Behaviour)

public:
    using Callback = std::function<void(const std::string&)>;
    static constexpr int kTimeoutSeconds = 10;

    static void Load(std::string url, Callback onComplete, Callback onError);

private:
    Engine::Routine LoadRoutine(std::string url, Callback onComplete, Callback onError);
};

}  // namespace SNLibrary
