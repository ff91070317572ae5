/*
 * Loads sound files without blocking the frame. LoadAsync hands back an operation and lets a
 * worker read and decode; PollCompletions later collects the finished loads, makes the clips and
 * runs the handlers on the thread that calls it. The list of pending loads and their results are
 * shared with the workers under one lock. Finished operations are kept until Reset, which also
 * joins workers still running.
 */
#include "audio_montage/audio/AudioClipCatalog.h"

#include "engine/io/Files.h"
#include "engine/io/Folders.h"

namespace Framework::Audio {

void AudioClipLoad::AddCompleteHandler(Handler handler) {
    if (!handler) return;
    // On an operation that has already ended the handler runs inside this call, so callers must
    // have their own state ready first.
    if (_status != Status::InProgress) {
        handler(*this);
        return;
    }
    _handlers.push_back(std::move(handler));
}

void AudioClipLoad::Complete(std::unique_ptr<Engine::AudioClip> clip, std::string error) {
    _result = std::move(clip);
    _error = std::move(error);
    // The status is final before any handler runs, and the handlers are moved out first: one added
    // during the loop runs at once instead of changing the list being walked.
    _status = _result ? Status::Succeeded : Status::Failed;
    std::vector<Handler> handlers = std::move(_handlers);
    _handlers.clear();
    for (auto& h : handlers) h(*this);
}

std::mutex& AudioClipCatalog::Lock() {
    static std::mutex lock;
    return lock;
}

std::vector<std::unique_ptr<AudioClipCatalog::Pending>>& AudioClipCatalog::Loads() {
    static std::vector<std::unique_ptr<Pending>> loads;
    return loads;
}

std::vector<std::shared_ptr<AudioClipLoad>>& AudioClipCatalog::Kept() {
    static std::vector<std::shared_ptr<AudioClipLoad>> kept;
    return kept;
}

namespace {

// Reads and decodes on the worker: no engine object is made off the main thread.
void ReadAndDecode(const std::string& path, const std::string& key,
                   std::shared_ptr<const Engine::Audio::ClipData>& data, std::string& error) {
    const Engine::FileReadResult read = Engine::ReadFile(path);
    if (!read.Ok()) {
        error = read.Describe();
        return;
    }
    data = Engine::Audio::DecodeClip(key, read.bytes, error);
}

}  // namespace

std::shared_ptr<AudioClipLoad> AudioClipCatalog::LoadAsync(const std::string& key) {
    auto op = std::make_shared<AudioClipLoad>(key);
    auto pending = std::make_unique<Pending>();
    pending->op = op;
    Pending* raw = pending.get();
    if (!_manual) {
        const std::string path = Engine::Folders::StreamingAssetsPath() + "/" + key;
        // The worker writes through a raw pointer. It stays valid because the Pending lives on the
        // heap, whatever the list does, and is destroyed only after its worker has been joined.
        auto load = [raw, path, key] {
            std::shared_ptr<const Engine::Audio::ClipData> data;
            std::string error;
            ReadAndDecode(path, key, data, error);
            // Reading and decoding happen before the lock is taken, so a slow file does not hold
            // up the poll.
            std::lock_guard lock(Lock());
            raw->data = std::move(data);
            raw->error = std::move(error);
            raw->done = true;
        };
#ifdef __EMSCRIPTEN__
        // The browser build has no threads: decoded now, completed at the next poll like the others.
        load();
#else
        raw->worker = std::thread(load);
#endif
    }
    std::lock_guard lock(Lock());
    Loads().push_back(std::move(pending));
    return op;
}

void AudioClipCatalog::Finish(Pending& p) {
    if (p.worker.joinable()) p.worker.join();
    std::unique_ptr<Engine::AudioClip> clip;
    if (p.data) clip = Engine::AudioClip::FromData(p.op->Key(), p.data);
    // This share keeps the clip alive until Reset, even if the caller has let go of the operation.
    Kept().push_back(p.op);
    p.op->Complete(std::move(clip), p.error);
}

void AudioClipCatalog::PollCompletions() {
    std::vector<std::unique_ptr<Pending>> finished;
    {
        std::lock_guard lock(Lock());
        auto& loads = Loads();
        // The index advances only past unfinished loads. With A and C done out of A, B, C, taking
        // A moves B to 0, then C is found at 1.
        for (std::size_t i = 0; i < loads.size();) {
            if (loads[i]->done) {
                finished.push_back(std::move(loads[i]));
                loads.erase(loads.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    // Handlers run outside the lock, in the order the loads started.
    for (auto& p : finished) Finish(*p);
}

void AudioClipCatalog::SetManualMode(bool manual) { _manual = manual; }

void AudioClipCatalog::CompleteManual(const std::string& key, std::vector<std::uint8_t> bytes) {
    std::lock_guard lock(Lock());
    for (auto& p : Loads()) {
        // Every unfinished load of this key is completed. Handlers wait for the next poll, as with
        // a worker's load.
        if (p->op->Key() != key || p->done) continue;
        std::string error;
        p->data = Engine::Audio::DecodeClip(key, bytes, error);
        p->error = error;
        p->done = true;
    }
}

void AudioClipCatalog::FailManual(const std::string& key, std::string reason) {
    std::lock_guard lock(Lock());
    for (auto& p : Loads()) {
        if (p->op->Key() != key || p->done) continue;
        p->error = reason;
        p->done = true;
    }
}

std::size_t AudioClipCatalog::PendingCount() {
    std::lock_guard lock(Lock());
    return Loads().size();
}

void AudioClipCatalog::Reset() {
    std::vector<std::unique_ptr<Pending>> loads;
    {
        std::lock_guard lock(Lock());
        loads = std::move(Loads());
        Loads().clear();
    }
    // Joining happens outside the lock because a worker needs that lock to store its result;
    // holding it here would deadlock. These loads' handlers do not run.
    for (auto& p : loads) {
        if (p->worker.joinable()) p->worker.join();
    }
    Kept().clear();
    _manual = false;
}

}  // namespace Framework::Audio
