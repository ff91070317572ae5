#include "sdk/portals/PortalUtils.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/io/Crypto.h"
#include "engine/io/Utf8.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/data/StringCryptor.h"

namespace SNLibrary {

namespace {

// The key generator: process-wide, seeded once from the system's entropy.
// Keys only scramble values in memory, so they need not repeat between runs.
std::mt19937& KeyGenerator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
std::mutex& KeyLock() {
    static std::mutex lock;
    return lock;
}

bool IsLetterOrDigit(int c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

// --- SecuredString ---------------------------------------------------------------------

std::string SecuredString::NewKey() {
    std::lock_guard lock(KeyLock());
    std::uniform_int_distribution<int> code(48, 127);
    std::string key;
    key.reserve(kKeyLength);
    while (key.size() < kKeyLength) {
        int c = code(KeyGenerator());
        while (!IsLetterOrDigit(c)) c = code(KeyGenerator());
        key.push_back(static_cast<char>(c));
    }
    return key;
}

std::optional<std::string> SecuredString::Mix(std::string_view text, std::string_view key) {
    if (!Engine::Utf8::IsValidUtf8(text)) return std::nullopt;
    std::u32string keyPoints;
    for (std::size_t pos = 0; pos < key.size();) keyPoints.push_back(Engine::Utf8::DecodeNext(key, pos));
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    for (std::size_t pos = 0; pos < text.size(); ++i) {
        const char32_t c = Engine::Utf8::DecodeNext(text, pos);
        const char32_t mixed = keyPoints.empty() ? c : c ^ keyPoints[i % keyPoints.size()];
        // A key outside ASCII could push a code point out of range; such a
        // pair cannot be stored or read back.
        if (mixed > 0x10FFFF || (mixed >= 0xD800 && mixed <= 0xDFFF)) return std::nullopt;
        Engine::Utf8::AppendUtf8(out, mixed);
    }
    return out;
}

std::string SecuredString::Decode(std::string_view scrambled, std::string_view key) {
    const std::optional<Engine::Bytes> bytes = Engine::Crypto::Base64Decode(scrambled);
    if (!bytes) return {};
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return Mix(text, key).value_or(std::string());
}

std::string SecuredString::Value() const { return Decode(s, k); }

void SecuredString::SetValue(std::string_view value) {
    if (k.empty()) k = NewKey();
    // Text that is not UTF-8 cannot be kept; it is stored as "" and said so.
    std::optional<std::string> mixed = Mix(value, k);
    if (!mixed) {
        Engine::Log::Warning("[SecuredString] a value that is not UTF-8 text was stored as empty");
        mixed.emplace();
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(mixed->data());
    s = Engine::Crypto::Base64Encode({data, mixed->size()});
}

// --- MD5 ---------------------------------------------------------------------------------

std::string MD5::Hash(std::string_view text) { return Framework::MD5::Hash(text); }

// --- SimpleWebLoader ---------------------------------------------------------------------

void SimpleWebLoader::Load(std::string url, Callback onComplete, Callback onError) {
    Engine::SceneObject* object = Engine::SceneObject::Create("SimpleLoader");
    auto* loader = object->AddComponent<SimpleWebLoader>();
    loader->StartRoutine(loader->LoadRoutine(std::move(url), std::move(onComplete), std::move(onError)));
}

Engine::Routine SimpleWebLoader::LoadRoutine(std::string url, Callback onComplete, Callback onError) {
    Engine::WebRequestOptions options;
    options.timeoutSeconds = kTimeoutSeconds;
    Engine::WebRequest request = Engine::WebRequests::Send(std::move(url), std::move(options));
    co_yield request.Operation();
    const Engine::WebRequestResult result = request.Result();
    // Hand over first, then go: a callback may start the next download.
    if (result == Engine::WebRequestResult::Success) {
        if (onComplete) onComplete(request.Text());
    } else {
        if (onError) onError(request.Error());
    }
    Engine::Destroy(GetSceneObject());
}

}  // namespace SNLibrary
