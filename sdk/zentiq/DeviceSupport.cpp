/*
 * Decides whether this device may show adverts by looking it up in a downloaded text list, and
 * checks the certificate of the server that sends the list. InternalInitialize is a routine spread
 * over frames: it applies the cached list, waits for a connection, downloads the fresh one, then
 * updates the list and the cache or schedules itself again after a delay. DeviceKey and SplitList
 * must normalise text alike, because the lookup compares whole strings.
 */
#include "sdk/zentiq/DeviceSupport.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/io/Crypto.h"
#include "engine/io/Utf8.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Device.h"
#include "engine/time/WallClock.h"
#include "sdk/zentiq/CacheManager.h"
#include "sdk/zentiq/InternetChecker.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {

namespace {

std::string Trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool LetsEncryptCertificateHandler::ValidateCertificate(std::span<const std::uint8_t> certificateData) {
    const Engine::Crypto::CertificateResult parsed = Engine::Crypto::ParseCertificateDer(certificateData);
    if (!parsed.ok) return false;
    const Engine::Crypto::Certificate& c = parsed.certificate;
    const std::int64_t now = Engine::WallClock::UtcUnixSeconds();
    if (now < c.notBefore.time_since_epoch().count() || now > c.notAfter.time_since_epoch().count()) return false;
    // A leaf that names itself as its issuer proves nothing about who issued it.
    if (c.issuer == c.subject) return false;
    return c.issuer.find("Let's Encrypt") != std::string::npos;
}

std::string DeviceSupportChecker::DeviceKey() {
    const std::string model = Engine::Device::Model();
    const std::string device = Engine::Device::DeviceName();
    if (model.empty() || device.empty()) return {};
    return Trimmed(Lower(model + " (" + device + ")"));
}

// The last entry needs no line feed: a failed find is clamped to the text's size, and start then
// passes it and ends the loop. "a\n\nb" has size 4 and start takes 0, 2, 3 and 5, giving "a" and
// "b".
std::vector<std::string> DeviceSupportChecker::SplitList(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string entry = Trimmed(Lower(std::string(text.substr(start, end - start))));
        if (!entry.empty()) out.push_back(std::move(entry));
        start = end + 1;
    }
    return out;
}

// Not knowing counts as supported: without a key or before any list is read the answer is true.
bool DeviceSupportChecker::IsAndroidDeviceAdsSupported() const {
    const std::string key = DeviceKey();
    if (key.empty() || !_devicesList) return true;
    return std::find(_devicesList->begin(), _devicesList->end(), key) == _devicesList->end();
}

Engine::Routine DeviceSupportChecker::Initialize(std::function<void()> onComplete) {
    _onComplete = std::move(onComplete);
    return InternalInitialize();
}

void DeviceSupportChecker::RunOnComplete(bool clear) {
    // The copy keeps the running handler alive if it replaces _onComplete, and clearing before the
    // call preserves a handler set during it.
    std::function<void()> action = _onComplete;
    if (clear) _onComplete = nullptr;
    if (action) action();
}

Engine::Routine DeviceSupportChecker::InternalInitialize() {
    co_yield Engine::Next{};
    const ZentiqSettings* settings = Zentiq::Settings();
    const std::string url = settings != nullptr ? settings->adsSupportSettings.notSupportedAndroidDevicesListURL : "";
    Engine::Log::Info("[DeviceSupportChecker] User device model: " + DeviceKey());
    CacheManager::CreateCacheIfNoExist();
    if (!url.empty() && CacheManager::IsFileExist(url)) {
        if (std::optional<Engine::Bytes> cached = CacheManager::ReadFile(url)) {
            _devicesList = SplitList(std::string(cached->begin(), cached->end()));
            // The handler is kept, so it runs again when the download succeeds or answers 404.
            RunOnComplete(false);
        }
    }
    co_yield Engine::Next{};
    if (url.empty()) co_return;
    // Despite its name, this wait ends once there is a connection.
    if (!InternetChecker::HasInternetConnection()) co_yield InternetChecker::WaitUntilNoInetConnection(0.0f, 0.0f);

    Engine::WebRequestOptions options;
    // Plain http has no certificate to check (loopback servers of tests and tools).
    if (url.rfind("https://", 0) == 0) {
        options.certificateHook = [](std::span<const std::uint8_t> der) {
            return LetsEncryptCertificateHandler::ValidateCertificate(der);
        };
    }
    Engine::WebRequest request = Engine::WebRequests::Send(url, options);
    co_yield request.Operation();
    if (request.Error().empty()) {
        _devicesList = SplitList(request.Text());
        RunOnComplete(true);
        CacheManager::WriteFile(url, request.Bytes());
    } else if (request.ResponseCode() == 404) {
        // No device is listed: a list cached before no longer holds either.
        _devicesList = std::vector<std::string>{};
        CacheManager::DeleteFile(url);
        RunOnComplete(true);
    } else {
        // The index counts failures so far and is clamped to the last delay: failures one to six
        // wait 1, 2, 20, 50, 90 and 90 seconds.
        const float delay = kRetryDelays[std::clamp(_retryIndex, 0, 4)];
        ++_retryIndex;
        Engine::Log::Error("[DeviceSupportChecker] " + request.Error());
        if (Zentiq* z = Zentiq::Instance()) {
            // A retry repeats the whole routine, cached list included. The lambda holds a bare
            // this, so the checker must outlive the delay; without an instance no retry is
            // scheduled.
            z->RunRoutineAfterSeconds([this] { return InternalInitialize(); }, delay);
        }
    }
}

}  // namespace ZentiqSDK
