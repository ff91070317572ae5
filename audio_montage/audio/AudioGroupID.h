#pragma once
// Audio group identities: a static registry of (id, name) references with the
// built-in groups Sound (0) and Music (1); the game adds MissionComplete (3).
// No group has id 2.
#include <map>
#include <memory>
#include <string>

namespace Framework::Audio {

class AudioGroupRef {
public:
    AudioGroupRef(int id, std::string name) : id(id), name(std::move(name)) {}
    int id;
    std::string name;

    friend bool operator==(const AudioGroupRef& a, const AudioGroupRef& b) { return &a == &b || a.id == b.id; }
};

// References are shared, never copied: the registry owns them for the process.
using AudioGroupRefPtr = std::shared_ptr<const AudioGroupRef>;

// Equal when the same object or the same id; a missing right operand is unequal.
bool GroupEquals(const AudioGroupRefPtr& a, const AudioGroupRefPtr& b);

class AudioGroupID {
public:
    static const AudioGroupRefPtr& Sound();
    static const AudioGroupRefPtr& Music();
    static void SetSound(AudioGroupRefPtr group);
    static void SetMusic(AudioGroupRefPtr group);

    // Registers a new group; an id already registered keeps its first reference
    // (with a warning), which is returned.
    static AudioGroupRefPtr CreateGroup(int id, std::string name);
    static bool HasGroup(int id);
    // Throws Engine::ArgumentError "Audio group with id {0} not found".
    static AudioGroupRefPtr GetGroup(int id);
    static const std::map<int, AudioGroupRefPtr>& AllGroups();

    static void EnsureInitialized();
    // Drops the table (the earliest start-up stage); the next use rebuilds Sound and Music.
    static void ReInitStatic();

private:
    static inline std::unique_ptr<std::map<int, AudioGroupRefPtr>> _allGroups;
    static inline AudioGroupRefPtr _sound;
    static inline AudioGroupRefPtr _music;
};

// A group named by id in editor data; Sound by default.
struct AudioGroupField {
    int id = 0;
    AudioGroupRefPtr Group() const { return AudioGroupID::GetGroup(id); }
};

}  // namespace Framework::Audio

// The game's own groups.
class AudioGroupID : public Framework::Audio::AudioGroupID {
public:
    static const Framework::Audio::AudioGroupRefPtr& MissionComplete() { return _missionComplete; }
    // After the first scene has loaded.
    static void RegisterGameGroups();

private:
    static inline Framework::Audio::AudioGroupRefPtr _missionComplete;
};
