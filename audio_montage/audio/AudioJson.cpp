/*
 * Keeps two process-wide tables, mixer groups by name and decoded clips by path, and uses them to
 * turn JSON strings into engine references and back. AudioMixerSettings::Apply fills the mixer
 * table, and the field readers only look names up in it, so it has to run before files that name a
 * mixer are read. Clips need no such step: reading a clip field loads the file on demand.
 */
#include "audio_montage/audio/AudioJson.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"

namespace Framework::Audio {

namespace {

const Engine::LogTag kTag{"[AudioMixerSettings] "};

// The map is allocated once and not destroyed at exit, so the groups go when Clear is called, not
// in static destruction order. std::less<> lets Find search with a string_view without building a
// string.
std::map<std::string, std::unique_ptr<Engine::AudioMixerGroup>, std::less<>>& MixerGroups() {
    static auto* groups = new std::map<std::string, std::unique_ptr<Engine::AudioMixerGroup>, std::less<>>();
    return *groups;
}

std::map<std::string, std::unique_ptr<Engine::AudioClip>, std::less<>>& ClipFiles() {
    static auto* clips = new std::map<std::string, std::unique_ptr<Engine::AudioClip>, std::less<>>();
    return *clips;
}

// A relative path of plain parts: no "..", no "." and no empty part, no backslash or NUL.
bool InsideAssets(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The <= gives a trailing slash one more round: in "sounds/" the first part ends at 6, start
    // becomes 7, equal to the size, and the empty last part is refused. Without a trailing slash,
    // start ends one past the size and the loop stops.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

Engine::AudioMixerGroup* AudioMixerGroups::Find(std::string_view name) {
    auto it = MixerGroups().find(name);
    return it == MixerGroups().end() ? nullptr : it->second.get();
}

Engine::AudioMixerGroup* AudioMixerGroups::GetOrCreate(const std::string& name) {
    auto& groups = MixerGroups();
    auto it = groups.find(name);
    // The map holds pointers, so a group's address stays the same while others are added, until
    // Clear.
    if (it == groups.end()) it = groups.emplace(name, std::make_unique<Engine::AudioMixerGroup>(name)).first;
    return it->second.get();
}

std::size_t AudioMixerGroups::Count() { return MixerGroups().size(); }

void AudioMixerGroups::Clear() { MixerGroups().clear(); }

Engine::AudioClip* AudioClipFiles::Load(const std::string& path, std::string& error) {
    // Just successful loads are stored, so a hit has already passed the path check. A failed path
    // is tried afresh on the next call.
    if (auto it = ClipFiles().find(path); it != ClipFiles().end()) return it->second.get();
    if (!InsideAssets(path)) {
        error = "the clip path '" + path + "' is not a path inside assets/";
        return nullptr;
    }
    const std::string& root = Engine::Folders::StreamingAssetsPath();
    if (root.empty()) {
        error = "no assets folder to load '" + path + "' from";
        return nullptr;
    }
    const Engine::FileReadResult read = Engine::ReadFile(root + "/" + path);
    if (!read.Ok()) {
        error = read.Describe();
        return nullptr;
    }
    std::string reason;
    // The path becomes the clip's name, which is what the JSON writer and the clip settings look
    // up.
    std::unique_ptr<Engine::AudioClip> clip = Engine::AudioClip::FromBytes(path, read.bytes, reason);
    if (clip == nullptr) {
        error = "the clip '" + path + "' does not decode: " + reason;
        return nullptr;
    }
    return ClipFiles().emplace(path, std::move(clip)).first->second.get();
}

void AudioClipFiles::Clear() { ClipFiles().clear(); }

void AudioMixerSettings::Apply() const {
    std::vector<std::string_view> seen;
    for (const AudioMixerGroupSettings& g : groups) {
        if (g.name.empty()) {
            kTag.Warning("A mixer group without a name is skipped");
            continue;
        }
        // Without this check GetOrCreate would return the same group again and the later entry
        // would overwrite its values. The views in seen point into groups, which stays unchanged
        // during the loop.
        if (std::find(seen.begin(), seen.end(), g.name) != seen.end()) {
            kTag.Warning("The mixer group " + g.name + " is listed twice; the first entry holds");
            continue;
        }
        seen.push_back(g.name);
        Engine::AudioMixerGroup* group = AudioMixerGroups::GetOrCreate(g.name);
        group->SetVolume(g.volume);
        group->SetMute(g.mute);
    }
}

Engine::AudioMixerGroup* AudioMixerSettings::DefaultMixerFor(int groupId) const {
    for (const AudioGroupMixerSettings& m : groupMixers) {
        // Find creates nothing, so a mixer name that Apply has not made gives null. The first
        // entry for a group id decides.
        if (m.group == groupId) return AudioMixerGroups::Find(m.mixer);
    }
    return nullptr;
}

}  // namespace Framework::Audio

namespace Engine::Json {

void ValueTraits<Engine::Ref<Engine::AudioMixerGroup>>::Write(const Engine::Ref<Engine::AudioMixerGroup>& value,
                                                               Value& out) {
    if (const Engine::AudioMixerGroup* g = value.Get()) {
        out = g->Name();
    } else {
        out = nullptr;
    }
}

bool ValueTraits<Engine::Ref<Engine::AudioMixerGroup>>::Read(const Value& in, Engine::Ref<Engine::AudioMixerGroup>& value,
                                                              std::string& error) {
    if (in.is_null()) {
        value.Reset();
        return true;
    }
    if (!in.is_string()) {
        error = "a mixer group is named by a string";
        return false;
    }
    const std::string& name = in.get_ref<const std::string&>();
    // An empty name means no mixer, the same as null, and is not an error.
    if (name.empty()) {
        value.Reset();
        return true;
    }
    Engine::AudioMixerGroup* group = Framework::Audio::AudioMixerGroups::Find(name);
    // An unknown name returns before value is assigned, so this reader leaves the old reference as
    // it was.
    if (group == nullptr) {
        error = "no mixer group is named '" + name + "'";
        return false;
    }
    value = group;
    return true;
}

void ValueTraits<Engine::Ref<Engine::AudioClip>>::Write(const Engine::Ref<Engine::AudioClip>& value, Value& out) {
    if (const Engine::AudioClip* c = value.Get()) {
        out = c->Name();
    } else {
        out = nullptr;
    }
}

bool ValueTraits<Engine::Ref<Engine::AudioClip>>::Read(const Value& in, Engine::Ref<Engine::AudioClip>& value,
                                                       std::string& error) {
    if (in.is_null()) {
        value.Reset();
        return true;
    }
    if (!in.is_string()) {
        error = "a clip is named by its path under assets/";
        return false;
    }
    // Unlike a mixer name, an empty string is an error here, because Load refuses an empty path.
    Engine::AudioClip* clip = Framework::Audio::AudioClipFiles::Load(in.get_ref<const std::string&>(), error);
    if (clip == nullptr) return false;
    value = clip;
    return true;
}

}  // namespace Engine::Json
