#pragma once
// The two challenge sets as shipped content: "assets/settings/LevelChallenges.json"
// and "assets/settings/HatChallenges.json". A file is checked whole before a
// set is made from it; the first fault refuses the file with an error that
// names the asset and the field ("LevelChallenges: challenges[2].conditions[0].variable:
// no shared variable \"Session/Foo\""), and nothing is made.
//
//   {"storagePath": "Challenges.data",
//    "metrics": [{"variable": "Session/CollectedFood", "tags": ["Sessional"]}],
//    "challenges": [{"id": 1440244082, "name": "...", "description": "Challenges/CHALLENGE_1",
//                    "conditions": [{"variable": "Persistent/CollectedFood",
//                                    "condition": "GreaterEqual", "reference": 100}],
//                    "numReward": 5, ...the level fields...}]}
//
// The hat file lists "hats" instead, each with "type" ("Hat" or "Glasses"),
// "sprite" (a name in the snake atlas), "scale", "enabled" and "showProgressBar";
// its "description" is the term of the hat's text.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "shell/challenges/Challenge.h"
#include "shell/challenges/HatChallenge.h"

namespace Shell::ChallengeContent {

inline constexpr const char* LevelAssetName = "LevelChallenges";
inline constexpr const char* HatAssetName = "HatChallenges";

template <typename Set>
struct Loaded {
    std::unique_ptr<Set> set;  // enabled, not yet in runtime mode; none on error
    std::string error;
};

// `asset` names the file in errors. With an atlas, each hat's sprite must be
// in it; without one, sprites stay unresolved.
Loaded<ChallengesData> ReadLevelChallenges(std::string_view text, std::string_view asset = LevelAssetName);
Loaded<HatChallengesData> ReadHatChallenges(std::string_view text, std::string_view asset = HatAssetName,
                                            const Engine::SpriteAtlas* atlas = nullptr);

// The shipped files from the streaming folder, read once per runtime (the
// hats with the snake atlas of the skin catalogue); none, logged, when a
// file is missing or refused.
ChallengesData* LoadShippedLevelChallenges();
HatChallengesData* LoadShippedHatChallenges();
// Forgets what was loaded (application load, tests).
void ResetStatics();

}  // namespace Shell::ChallengeContent
