/*
 * Records game events as numbered JSON lines in a local file and, when an upload address is set,
 * posts them in batches. Initialize must run first: it takes the settings, reads the old file to
 * continue the numbering and refill _outbox, then starts the remote configuration. The event
 * methods build their fields and go through Write, which appends to the file and queues the same
 * text. Update picks up a finished configuration download and calls TryUpload, whose reply lands
 * in OnUploaded to shorten the queue or lengthen the wait. The timers stand apart, under a lock of
 * their own.
 */
#include "sdk/standins/AnalyticsSdkStandIn.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/io/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "sdk/analytics/RemoteValues.h"

namespace ZentiqSDK::StandIns {

namespace {

constexpr const char* kTag = "[AnalyticsStandIn] ";

// One clock serves the timers, ts_real, the upload schedule and the configuration delay, so their
// readings can be compared and subtracted.
double Now() { return Engine::Time::RealTimeSinceStartAsDouble(); }

// A plain file name: a setting cannot send the sink out of the persistent folder.
bool IsPlainFileName(const std::string& name) {
    // "." and ".." hold no separator, so they need their own tests. A NUL inside the name would
    // cut the path short at the c_str() handed to fopen.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

// Copies the settings alone. The file handle, queue, timers and requests start fresh, because two
// objects holding one FILE* would both close it; the copy needs its own Initialize.
AnalyticsSdkStandIn::AnalyticsSdkStandIn(const AnalyticsSdkStandIn& other)
    : AnalyticsSdkComponent(other), _config(other._config) {}

// Unsent lines need no saving here: Write has already flushed them to the open sink, and LoadSink
// queues them again on the next run.
AnalyticsSdkStandIn::~AnalyticsSdkStandIn() {
    _upload.Abort();
    _configRequest.Abort();
    if (_sink != nullptr) std::fclose(_sink);
}

std::string AnalyticsSdkStandIn::StatusName(GAProgressionStatus status) {
    switch (status) {
        case GAProgressionStatus::Start: return "Start";
        case GAProgressionStatus::Complete: return "Complete";
        case GAProgressionStatus::Fail: return "Fail";
        // Undefined leaves the switch to share the final return with values outside the
        // enumeration. With no default label, a compiler can still warn about an enumerator that
        // has no case.
        case GAProgressionStatus::Undefined: break;
    }
    return "Undefined";
}

void AnalyticsSdkStandIn::Initialize() {
    // A second run would open the sink again and queue its unsent lines twice.
    if (_initialized) return;
    _initialized = true;
    if (const auto* loaded = Engine::Resources::Load<AnalyticsStandInSettings>(AnalyticsStandInSettings::AssetName)) {
        // Copies just the plain config part of the asset, so the corrections below change this
        // object's copy and not the loaded asset. Without an asset the defaults in _config stand.
        _config = static_cast<const AnalyticsStandInConfig&>(*loaded);
    }
    if (!IsPlainFileName(_config.sinkFile)) {
        Engine::Log::Warning(std::string(kTag) + "sinkFile must be a plain file name; using analytics.jsonl");
        _config.sinkFile = "analytics.jsonl";
    }
    // The lower bound matters to OnUploaded, which reads _outbox[lines - 1] and so needs a batch
    // of at least one line. A setting of 0 becomes 1, and 500 becomes 100.
    _config.uploadBatchLines = std::clamp(_config.uploadBatchLines, 1, 100);
    _sinkPath = Engine::Folders::PersistentDataPath() + "/" + _config.sinkFile;
    Engine::Log::Info(std::string(kTag) + "Stands in for the analytics service: events go to " + _sinkPath +
                      (_config.uploadUrl.empty() ? std::string(", no upload") : ", uploaded to " + _config.uploadUrl));
    // Has to come before the first Write, which takes its number from the _nextSeq set here.
    LoadSink();
    StartRemoteConfig();
    // Lines left from an earlier run wait a full interval too, unless Flush brings the time
    // forward.
    _nextUploadAt = Now() + static_cast<double>(_config.uploadIntervalSeconds);
}

// Continues the numbering of the lines already there and queues those the
// server has not taken yet. A torn last line (a crash mid-write) is skipped.
void AnalyticsSdkStandIn::LoadSink() {
    const std::int64_t uploaded = Engine::Preferences::Shared().GetInt(kUploadedSeqKey, 0);
    const Engine::TextReadResult read = Engine::ReadText(_sinkPath);
    bool endsClean = true;
    if (read.Ok()) {
        const std::string& text = read.text;
        endsClean = text.empty() || text.back() == '\n';
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            // The last line may lack its newline. If it still parses it counts like the others,
            // and start then passes the end of the text and stops the loop.
            if (end == std::string::npos) end = text.size();
            const std::string_view lineText(text.data() + start, end - start);
            const Engine::Json::ParseResult line = Engine::Json::Parse(lineText);
            if (line.ok && line.value.is_object() && line.value.contains("seq") && line.value["seq"].is_number_integer()) {
                const std::int64_t seq = line.value["seq"].get<std::int64_t>();
                // Taking the maximum keeps a lower number further down the file from moving the
                // counter back onto numbers already used.
                _nextSeq = std::max(_nextSeq, seq + 1);
                // The text is copied because lineText points into the read buffer, which ends with
                // this method. Without an upload address nothing would drain the queue, so it
                // stays empty.
                if (seq > uploaded && !_config.uploadUrl.empty()) _outbox.push_back({seq, std::string(lineText)});
            }
            start = end + 1;
        }
    }
    // Append mode creates a missing file and puts new lines after the old ones; binary mode keeps
    // '\n' as one byte on every platform.
    _sink = std::fopen(_sinkPath.c_str(), "ab");
    if (_sink == nullptr) {
        Engine::Log::Error(std::string(kTag) + "Cannot open " + _sinkPath + ": " + std::strerror(errno) +
                           "; events are not kept");
        return;
    }
    // Ends a torn last line, so that the next event starts on a line of its own and can be parsed.
    if (!endsClean) std::fputc('\n', _sink);
}

void AnalyticsSdkStandIn::Write(const char* kind, std::string_view name, Engine::Json::Value fields) {
    Engine::Json::Value line = Engine::Json::Value::object();
    line["ts_real"] = static_cast<float>(Now());
    line["seq"] = _nextSeq;
    line["kind"] = kind;
    line["name"] = std::string(name);
    line["fields"] = std::move(fields);
    line["dim3"] = _dim3;
    std::string text = Engine::Json::Dump(line);
    // The number is used up even if the write below fails, so a gap in the file is possible but a
    // repeat within the run is not.
    const std::int64_t seq = _nextSeq++;
    if (_sink != nullptr) {
        text.push_back('\n');
        // Flushing after each line hands it to the system at once, so it outlives a crash of the
        // game and can be read while the sink is still open.
        if (std::fwrite(text.data(), 1, text.size(), _sink) != text.size() || std::fflush(_sink) != 0) {
            Engine::Log::Error(std::string(kTag) + "Cannot write " + _sinkPath + ": " + std::strerror(errno));
        }
        // The queued text carries no newline, since TryUpload adds one per line when it builds the
        // body.
        text.pop_back();
    }
    if (!_config.uploadUrl.empty()) _outbox.push_back({seq, std::move(text)});
}

void AnalyticsSdkStandIn::NewDesignEvent(std::string_view name, std::optional<float> value) {
    Engine::Json::Value fields = Engine::Json::Value::object();
    // A missing value leaves the key out altogether, which keeps it distinct from a value of 0.
    if (value) fields["value"] = *value;
    Write("design", name, std::move(fields));
}

void AnalyticsSdkStandIn::NewProgressionEvent(GAProgressionStatus status, std::span<const std::string> names,
                                              std::optional<int> score) {
    // Joins the parts with colons: {"game", "2"} gives "game:2", and an empty list gives an empty
    // name.
    std::string name;
    for (const std::string& part : names) {
        if (!name.empty()) name.push_back(':');
        name += part;
    }
    Engine::Json::Value fields = Engine::Json::Value::object();
    fields["status"] = StatusName(status);
    if (score) fields["score"] = *score;
    Write("progression", name, std::move(fields));
}

void AnalyticsSdkStandIn::NewAdEvent(GAAdAction action, GAAdType adType, std::string_view adSdkName,
                                     std::string_view adPlacement, std::optional<GAAdError> error) {
    Engine::Json::Value fields = Engine::Json::Value::object();
    fields["adType"] = GAAdTypeName(adType);
    fields["adSdkName"] = std::string(adSdkName);
    fields["adPlacement"] = std::string(adPlacement);
    // The key appears just for events that carry an error, so its absence means none was reported.
    if (error) fields["error"] = GAAdErrorName(*error);
    Write("ad", GAAdActionName(action), std::move(fields));
}

void AnalyticsSdkStandIn::StartTimer(std::string_view key) {
    std::lock_guard lock(_timersMutex);
    // Starting a key that is already running replaces its entry and drops the time it had
    // gathered.
    _timers[std::string(key)] = Timer{Now(), 0.0, false};
}

void AnalyticsSdkStandIn::PauseTimer(std::string_view key) {
    std::lock_guard lock(_timersMutex);
    auto it = _timers.find(key);
    if (it == _timers.end() || it->second.paused) return;
    // Banks the stretch since the last start or resume. Started at 10 s, paused at 11 s, resumed
    // at 13 s and stopped at 13.5 s, a timer gives 1.0 + 0.5 = 1.5 s.
    it->second.runSeconds += Now() - it->second.startedAt;
    it->second.paused = true;
}

void AnalyticsSdkStandIn::ResumeTimer(std::string_view key) {
    std::lock_guard lock(_timersMutex);
    auto it = _timers.find(key);
    // Resuming a running timer must do nothing: moving startedAt would lose the stretch not yet
    // banked.
    if (it == _timers.end() || !it->second.paused) return;
    it->second.startedAt = Now();
    it->second.paused = false;
}

std::int64_t AnalyticsSdkStandIn::StopTimer(std::string_view key) {
    std::lock_guard lock(_timersMutex);
    auto it = _timers.find(key);
    // An unknown or already stopped key gives 0, the same as a timer stopped at once.
    if (it == _timers.end()) return 0;
    double seconds = it->second.runSeconds;
    if (!it->second.paused) seconds += Now() - it->second.startedAt;
    _timers.erase(it);
    // Adding 0.5 before the cast rounds to the nearest millisecond: 1.2346 s becomes 1235.
    return static_cast<std::int64_t>(seconds * 1000.0 + 0.5);
}

void AnalyticsSdkStandIn::ImpressionRevenue(std::string_view adUnit, std::int64_t valueMicros,
                                            std::string_view currencyCode, int precision) {
    Engine::Json::Value fields = Engine::Json::Value::object();
    fields["valueMicros"] = valueMicros;
    fields["currency"] = std::string(currencyCode);
    fields["precision"] = precision;
    Write("impression", adUnit, std::move(fields));
}

void AnalyticsSdkStandIn::SetCustomDimension03(std::string_view value) {
    const auto& allowed = SdkSettings().customDimensions03;
    // An empty value skips the list and clears the dimension. A refused one leaves the earlier
    // value in force, and Write stamps whatever is current on the lines that follow.
    if (!value.empty() && std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
        Engine::Log::Warning(std::string(kTag) + "Custom dimension 3 value '" + std::string(value) +
                             "' is not in the allowed list; refused");
        return;
    }
    _dim3 = std::string(value);
}

// ---- remote configuration ----

void AnalyticsSdkStandIn::StartRemoteConfig() {
    // Measured from here whatever the source, so a file read at once still waits out the delay. A
    // negative setting counts as 0.
    _configReadyAt = Now() + static_cast<double>(std::max(0.0f, _config.remoteConfigDelaySeconds));
    // The address wins over the file when both are set. _configLoaded stays false on this path
    // until Update sees the request finish.
    if (!_config.remoteConfigUrl.empty()) {
        Engine::WebRequestOptions options;
        options.timeoutSeconds = 10;
        options.maxResponseBytes = 1024u * 1024u;
        _configRequest = Engine::WebRequests::Send(_config.remoteConfigUrl, options);
        return;
    }
    if (_config.remoteConfigFile.empty()) {
        _configLoaded = true;  // an empty configuration
        return;
    }
    const std::string path = _config.remoteConfigFile.front() == '/'
                                 ? _config.remoteConfigFile
                                 : Engine::Folders::StreamingAssetsPath() + "/" + _config.remoteConfigFile;
    const Engine::TextReadResult read = Engine::ReadText(path, 1024u * 1024u);
    if (!read.Ok()) {
        Engine::Log::Warning(std::string(kTag) + "Remote configuration " + path + " cannot be read; it is empty");
        // Failure counts as loaded with no values; otherwise IsRemoteConfigsReady would stay false
        // and a caller waiting on it would never go on.
        _configLoaded = true;
        return;
    }
    ApplyRemoteConfig(read.text, path);
}

void AnalyticsSdkStandIn::ApplyRemoteConfig(std::string_view text, const std::string& source) {
    RemoteValues::Document doc = RemoteValues::ParseDocument(text);
    if (!doc.ok) {
        Engine::Log::Warning(std::string(kTag) + "Remote configuration from " + source + " is not usable (" +
                             doc.error + "); it is empty");
    }
    _remote = std::move(doc.values);
    // Set for an unusable document as well, so that bad text does not hold readiness back.
    _configLoaded = true;
}

// Needs both conditions. With a 2 s delay, an answer after 0.3 s is ready at 2 s, while one that
// comes after 3 s is ready once Update has applied it.
bool AnalyticsSdkStandIn::IsRemoteConfigsReady() const { return _configLoaded && Now() >= _configReadyAt; }

std::optional<std::string> AnalyticsSdkStandIn::GetRemoteConfigsValueAsString(std::string_view key) const {
    // Not ready and no such key both give nullopt; a caller that must tell them apart asks
    // IsRemoteConfigsReady.
    if (!IsRemoteConfigsReady()) return std::nullopt;
    const auto it = _remote.find(key);
    if (it == _remote.end()) return std::nullopt;
    return it->second;
}

// ---- the frame: configuration download and uploads ----

void AnalyticsSdkStandIn::Update() {
    if (!_initialized) return;
    if (!_configLoaded && _configRequest && _configRequest.IsDone()) {
        if (_configRequest.Result() == Engine::WebRequestResult::Success) {
            ApplyRemoteConfig(_configRequest.Text(), _configRequest.Url());
        } else {
            Engine::Log::Warning(std::string(kTag) + "Remote configuration download failed (" +
                                 _configRequest.Error() + "); it is empty");
            _configLoaded = true;
        }
        // Comes after the text, address and error have been read from the request.
        _configRequest.Release();
    }
    TryUpload(Now());
}

void AnalyticsSdkStandIn::OnApplicationPause(bool paused) {
    if (paused) Flush();
}

void AnalyticsSdkStandIn::Flush() {
    if (!_initialized) return;
    const double now = Now();
    // Brings the next try forward, even out of a back-off wait. With an upload under way the time
    // is left alone, because OnUploaded sets it when the reply comes.
    if (!_upload) _nextUploadAt = std::min(_nextUploadAt, now);
    TryUpload(now);
}

void AnalyticsSdkStandIn::TryUpload(double now) {
    // One upload at a time: OnUploaded removes lines from the front by count, which is right just
    // as long as no other batch is out. Write adds at the back meanwhile, so the front stays put.
    if (_config.uploadUrl.empty() || _upload || _outbox.empty() || now < _nextUploadAt) return;
    const std::size_t count = std::min<std::size_t>(_outbox.size(), static_cast<std::size_t>(_config.uploadBatchLines));
    Engine::WebRequestOptions options;
    options.method = Engine::WebRequestMethod::Post;
    options.timeoutSeconds = 20;
    options.headers = {{"Content-Type", "application/x-ndjson"},
                       {"X-Batch-First-Seq", std::to_string(_outbox.front().seq)}};
    for (std::size_t i = 0; i < count; ++i) {
        options.body += _outbox[i].text;
        options.body.push_back('\n');
    }
    _uploadLines = count;
    // The callback goes through this reference and checks it, since the component may be destroyed
    // before the reply arrives.
    Engine::Ref<AnalyticsSdkStandIn> self(this);
    _upload = Engine::WebRequests::Send(_config.uploadUrl, std::move(options), [self](Engine::WebRequest& done) {
        AnalyticsSdkStandIn* me = self.Get();
        if (me == nullptr) return;
        const bool ok = done.Result() == Engine::WebRequestResult::Success;
        me->OnUploaded(ok, me->_uploadLines, ok ? std::string() : done.Error(), Now());
    });
}

void AnalyticsSdkStandIn::OnUploaded(bool ok, std::size_t lines, const std::string& error, double now) {
    // Dropping the finished request reopens TryUpload, which returns early while _upload is set.
    _upload = Engine::WebRequest();
    if (!ok) {
        // With a 30 s interval and a 300 s limit, failures in a row wait 30, 60, 120, 240 and then
        // 300 s. The limit wins even if it is below the interval.
        _backoff = std::min(static_cast<double>(_config.maxBackoffSeconds),
                            std::max(static_cast<double>(_config.uploadIntervalSeconds), _backoff * 2.0));
        _nextUploadAt = now + _backoff;
        Engine::Log::Warning(std::string(kTag) + "Upload of " + std::to_string(lines) + " lines failed (" + error +
                             "); next try in " + std::to_string(static_cast<int>(_backoff)) + " s");
        return;
    }
    // Read before the erase, which removes this very line.
    const std::int64_t last = _outbox[lines - 1].seq;
    _outbox.erase(_outbox.begin(), _outbox.begin() + static_cast<std::ptrdiff_t>(lines));
    // LoadSink compares against this number on the next run, so it is saved with each batch the
    // server takes.
    Engine::Preferences::Shared().SetInt(kUploadedSeqKey, static_cast<std::int32_t>(last));
    (void)Engine::Preferences::Shared().Save();
    _backoff = 0.0;
    // A full batch may have more behind it: the next one goes at once.
    _nextUploadAt = _outbox.empty() ? now + static_cast<double>(_config.uploadIntervalSeconds) : now;
}

// The object is called "GameAnalytics" whatever the template's name. Initialize is not called
// here, and until it is, Update and Flush return at once.
void RegisterAnalyticsTemplate(const std::string& name) {
    Engine::Templates::Register(name, [] {
        Engine::SceneObject* o = Engine::SceneObject::Create("GameAnalytics");
        o->AddComponent<AnalyticsSdkStandIn>();
        return o;
    });
}

}  // namespace ZentiqSDK::StandIns
