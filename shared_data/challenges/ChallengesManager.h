#pragma once
// The scene component that runs one challenge set during play: it makes the
// set's runtime copy when created, reads the achieved file when it starts,
// lists and indexes the enabled challenges, starts them all inactive (or all
// active), and writes the file whenever one completes: inside the variable
// write that completed it, before the derived manager reacts.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "shared_data/challenges/ChallengesData.h"

namespace SharedDataSystem::SharedVariablesChallenges {

inline constexpr Engine::LogTag ChallengesManagerTag{"[ChallengesManager] "};

template <typename TChallenge, typename TChallenges>
class ChallengesManagerGeneric : public Engine::Behaviour {
    static_assert(std::is_base_of_v<ChallengeBase, TChallenge>);
    static_assert(std::is_base_of_v<ChallengesDataGeneric<TChallenge>, TChallenges>);
    SA_TYPE(ChallengesManagerGeneric, "SharedDataSystem.SharedVariablesChallenges.ChallengesManagerGeneric",
            Engine::Behaviour)

public:
    // The set's three flags, set in the editor.
    bool _deactivateAllWhenStarted = true;
    bool _readWriteEnable = true;
    bool _autoSaveWhenChallengeComplete = true;

    virtual TChallenges* ChallengesData() const { return _challengesData.Get(); }
    void SetChallengesData(TChallenges* data) { _challengesData = data; }

    // The enabled challenges in set order (the list itself).
    const std::vector<TChallenge*>& Challenges() const { return _enabledChallenges; }

    // The completion callback registered with every managed challenge.
    void OnChallengeComplete(IChallenge& abstractChallenge) {
        if (_autoSaveWhenChallengeComplete && _readWriteEnable) ChallengesData()->WriteChallengesDataToStorage();
        OnChallengeComplete(static_cast<TChallenge&>(abstractChallenge));
    }

    // Adds a challenge to the set and to this manager and initialises it.
    // Null when the id is already taken (logged); the set keeps it regardless.
    TChallenge* AddRuntimeChallenge(std::unique_ptr<TChallenge> challenge, std::uint32_t uniqueId, bool forceActivate) {
        auto& added = static_cast<TChallenge&>(ChallengesData()->AddRuntimeChallenge(std::move(challenge), uniqueId));
        if (!_challengesDict.emplace(uniqueId, &added).second) {
            ChallengesManagerTag.Error(Engine::Format("A challenge with the ID {0} is already managed", uniqueId));
            return nullptr;
        }
        _enabledChallenges.push_back(&added);
        added.OnAchieved().Add(CompletionListener());
        added.Initialize(forceActivate);
        return &added;
    }

    TChallenge* GetChallenge(std::uint32_t uniqueId) const {
        const auto it = _challengesDict.find(uniqueId);
        return it != _challengesDict.end() ? it->second : nullptr;
    }

    void ActivateChallenges(Tags tags) {
        for (TChallenge* c : _enabledChallenges) {
            if (Matches(*c, tags)) c->SetActive(true);
        }
    }
    void DeactivateChallenges(Tags tags) {
        for (TChallenge* c : _enabledChallenges) {
            if (Matches(*c, tags)) c->SetActive(false);
        }
    }
    // A new list of the matching challenges.
    std::vector<TChallenge*> GetChallenges(Tags tags) const {
        std::vector<TChallenge*> out;
        for (TChallenge* c : _enabledChallenges) {
            if (Matches(*c, tags)) out.push_back(c);
        }
        return out;
    }

    // The metric variables of the tags back to their defaults, silently.
    void ResetMetrics(Tags tags) {
        for (SharedVarNumericRef* ref : ChallengesData()->GetAllMetrics(tags)) {
            if (ref != nullptr) ref->SetDefault();
        }
    }

    void ResetChallenges(Tags tags) {
        ChallengesData()->ResetChallenges(tags);
        if (_readWriteEnable) ChallengesData()->WriteChallengesDataToStorage();
    }

    void WriteChallengesDataToStorage() {
        if (_readWriteEnable) ChallengesData()->WriteChallengesDataToStorage();
    }

protected:
    ChallengesManagerGeneric() = default;
    ChallengesManagerGeneric(const ChallengesManagerGeneric& other)
        : Engine::Behaviour(other),
          _deactivateAllWhenStarted(other._deactivateAllWhenStarted),
          _readWriteEnable(other._readWriteEnable),
          _autoSaveWhenChallengeComplete(other._autoSaveWhenChallengeComplete),
          _challengesData(other._challengesData) {}

    void Awake() override {
        if (TChallenges* data = ChallengesData()) {
            data->InitRuntimeMode();
        } else {
            ChallengesManagerTag.Error("No challenge set is assigned to " + Path());
        }
    }

    void Start() override {
        TChallenges* data = ChallengesData();
        if (data == nullptr) return;
        if (_readWriteEnable) data->ReadChallengesDataFromStorage();

        _enabledChallenges.clear();
        const auto& list = data->ChallengesList();
        _challengesDict = {};
        _challengesDict.reserve(list.size());
        for (const auto& c : list) {
            if (!c || !c->Enabled()) continue;
            if (_challengesDict.contains(c->UniqueId())) {
                ChallengesManagerTag.Error(Engine::Format("Found challenges with the same ID {0}", c->UniqueId()));
                return;
            }
            _enabledChallenges.push_back(c.get());
            _challengesDict.emplace(c->UniqueId(), c.get());
            c->OnAchieved().Add(CompletionListener());
        }

        if (_deactivateAllWhenStarted) {
            DeactivateChallenges({});
        } else {
            // A copy: a completion handler may add challenges while this runs.
            const std::vector<TChallenge*> challenges = _enabledChallenges;
            for (TChallenge* c : challenges) c->Initialize(true);
        }
        Initialize();
    }

    // Runs at the end of the start; nothing in the base.
    virtual void Initialize() {}
    // The derived manager's reaction to a completed challenge.
    virtual void OnChallengeComplete(TChallenge& challenge) = 0;

private:
    Engine::Action<IChallenge&> CompletionListener() {
        return Engine::Delegate::Of(this, [this](IChallenge& c) { OnChallengeComplete(c); });
    }

    static bool Matches(const TChallenge& c, Tags tags) {
        if (tags.empty()) return true;
        for (const Tag& tag : tags) {
            if (c.HasTag(tag)) return true;
        }
        return false;
    }

    Engine::Ref<TChallenges> _challengesData;
    std::unordered_map<std::uint32_t, TChallenge*> _challengesDict;
    std::vector<TChallenge*> _enabledChallenges;
};

}  // namespace SharedDataSystem::SharedVariablesChallenges
