#pragma once
// The source of GeneratedChallenges.h, made from a description of the
// shipped challenge sets (tools/challenge-constants/ShippedChallenges.json):
// one uint constant per level and hat challenge with its id-to-name map, and
// the metric tags as Tag values. tools/challenge-constants runs this by hand
// and its output is committed; a test keeps the two in step.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace SharedDataSystem::Challenges {

struct ShippedEntry {
    std::string name;
    std::uint32_t id = 0;
};

struct ShippedChallenges {
    std::vector<ShippedEntry> levelChallenges;
    std::vector<ShippedEntry> hatChallenges;
    std::vector<ShippedEntry> metricTags;
};

// False with the reason when the text is not a description, or when a list
// has an empty name, an id of 0, or an id or identifier twice.
bool ReadShippedChallenges(std::string_view json, ShippedChallenges& out, std::string& error);

// The whole header text.
std::string GenerateChallengeConstants(const ShippedChallenges& shipped);

// A name as one identifier with a lower-case first letter:
// "Ch1 Collect N foods total" -> "ch1CollectNFoodsTotal".
std::string ConstantName(std::string_view name);

}  // namespace SharedDataSystem::Challenges
