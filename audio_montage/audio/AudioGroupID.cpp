/*
 * Builds the id-to-group table on first use and answers lookups from it. Accessors and lookups
 * pass through EnsureInitialized, so callers need no start-up call, and ReInitStatic empties the
 * table together with both built-in references. Lookups by id read the table, while Sound and
 * Music read slots of their own.
 */
#include "audio_montage/audio/AudioGroupID.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Framework::Audio {

bool GroupEquals(const AudioGroupRefPtr& a, const AudioGroupRefPtr& b) {
    // Two null references compare unequal, and past these checks both can be dereferenced.
    if (!b) return false;
    if (!a) return false;
    return *a == *b;
}

void AudioGroupID::EnsureInitialized() {
    if (_allGroups) return;
    _allGroups = std::make_unique<std::map<int, AudioGroupRefPtr>>();
    _sound = std::make_shared<const AudioGroupRef>(0, "Sound");
    (*_allGroups)[0] = _sound;
    _music = std::make_shared<const AudioGroupRef>(1, "Music");
    (*_allGroups)[1] = _music;
}

void AudioGroupID::ReInitStatic() {
    _allGroups.reset();
    _sound.reset();
    _music.reset();
}

const AudioGroupRefPtr& AudioGroupID::Sound() {
    EnsureInitialized();
    return _sound;
}

const AudioGroupRefPtr& AudioGroupID::Music() {
    EnsureInitialized();
    return _music;
}

void AudioGroupID::SetSound(AudioGroupRefPtr group) {
    EnsureInitialized();
    // Changes the Sound() slot alone: GetGroup(0) goes on returning the table's entry.
    _sound = std::move(group);
}

void AudioGroupID::SetMusic(AudioGroupRefPtr group) {
    EnsureInitialized();
    _music = std::move(group);
}

AudioGroupRefPtr AudioGroupID::CreateGroup(int id, std::string name) {
    EnsureInitialized();
    if (auto it = _allGroups->find(id); it != _allGroups->end()) {
        Engine::Log::Warning(Engine::Format("Audio group with id {0} is already registered as {1}; {2} is not added",
                                            id, it->second->name, name));
        // The new name is dropped: CreateGroup(0, "Steps") returns the reference named Sound.
        return it->second;
    }
    auto group = std::make_shared<const AudioGroupRef>(id, std::move(name));
    (*_allGroups)[id] = group;
    return group;
}

bool AudioGroupID::HasGroup(int id) {
    EnsureInitialized();
    return _allGroups->contains(id);
}

AudioGroupRefPtr AudioGroupID::GetGroup(int id) {
    EnsureInitialized();
    auto it = _allGroups->find(id);
    if (it == _allGroups->end()) throw Engine::ArgumentError(Engine::Format("Audio group with id {0} not found", id));
    return it->second;
}

const std::map<int, AudioGroupRefPtr>& AudioGroupID::AllGroups() {
    EnsureInitialized();
    return *_allGroups;
}

}  // namespace Framework::Audio

// ReInitStatic also drops id 3 from the table but leaves _missionComplete holding its reference,
// so this has to run again after a reset.
void AudioGroupID::RegisterGameGroups() { _missionComplete = CreateGroup(3, "MissionComplete"); }
