#pragma once
// The asset catalogue for sound: clips by key (their path under assets/),
// loaded on a worker thread and completed on the main thread at the frame's
// async stage. Each load is one operation with a status, a result clip and
// completion handlers. Tests switch on the manual mode and complete or fail
// loads themselves.
//
//   auto op = AudioClipCatalog::LoadAsync("Music/montage.ogg");
//   op->AddCompleteHandler([](AudioClipLoad& done) { if (done.Succeeded()) use(done.Result()); });
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Framework::Audio {

class AudioClipLoad {
public:
    enum class Status : std::uint8_t { InProgress, Succeeded, Failed };
    using Handler = std::function<void(AudioClipLoad&)>;

    explicit AudioClipLoad(std::string key) : _key(std::move(key)) {}
    const std::string& Key() const { return _key; }
    Status GetStatus() const { return _status; }
    bool Succeeded() const { return _status == Status::Succeeded; }
    bool Failed() const { return _status == Status::Failed; }
    Engine::AudioClip* Result() const { return _result.get(); }
    const std::string& Error() const { return _error; }
    // Runs at once when the load has already ended.
    void AddCompleteHandler(Handler handler);

    // The catalogue ends a load here, on the main thread.
    void Complete(std::unique_ptr<Engine::AudioClip> clip, std::string error);

private:
    std::string _key;
    Status _status = Status::InProgress;
    std::unique_ptr<Engine::AudioClip> _result;
    std::string _error;
    std::vector<Handler> _handlers;
};

class AudioClipCatalog {
public:
    // A new load of the key (path under the streaming-assets folder).
    static std::shared_ptr<AudioClipLoad> LoadAsync(const std::string& key);
    // Ends the loads whose worker has finished; the frame's async stage calls this.
    static void PollCompletions();

    // Tests: loads wait for CompleteManual or FailManual instead of a worker.
    static void SetManualMode(bool manual);
    // Decodes `bytes` for every waiting load of the key at the next poll.
    static void CompleteManual(const std::string& key, std::vector<std::uint8_t> bytes);
    static void FailManual(const std::string& key, std::string reason);
    static std::size_t PendingCount();

    // Waits for the workers and drops every load (and its clip).
    static void Reset();

private:
    struct Pending {
        std::shared_ptr<AudioClipLoad> op;
        std::shared_ptr<const Engine::Audio::ClipData> data;  // set by the worker
        std::string error;
        bool done = false;
        std::thread worker;
    };
    static void Finish(Pending& p);
    static std::mutex& Lock();
    static std::vector<std::unique_ptr<Pending>>& Loads();
    static std::vector<std::shared_ptr<AudioClipLoad>>& Kept();
    static inline bool _manual = false;
};

}  // namespace Framework::Audio
