// This is automatically generated file. Don't modify it!
// Edit tools/challenge-constants/ShippedChallenges.json and run tools/challenge-constants to refresh it
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/SlotOrderedMap.h"
#include "shared_data/challenges/ChallengeBase.h"

namespace SharedDataSystem::Challenges::Generated
{
    // The ids are compile-time constants, and id2Name maps the same numbers back to display names.
    // These numbers are what the achieved file stores, so changing one would cut a challenge off
    // from progress already saved under the old number.
    struct Challenge2
    {
        static constexpr std::uint32_t ch1CollectNFoodsTotal = 1440244082u;
        static constexpr std::uint32_t ch3KillNEnemies = 3158182792u;
        static constexpr std::uint32_t surviveNSeconds = 3795742588u;
        static constexpr std::uint32_t ch4CollectNDollarsTotal = 600813916u;
        static constexpr std::uint32_t ch2NSecondsWithoutBoost = 1958553254u;
        static constexpr std::uint32_t ch5CollectNFoodsIn1Game = 2220037060u;
        static constexpr std::uint32_t ch6UseBoostForNSecondsIn1Game = 1585321803u;
        static constexpr std::uint32_t ch7ReachNSnakeSize = 2625885409u;
        static constexpr std::uint32_t crawlNMeters = 2633251064u;
        static constexpr std::uint32_t reachNPlaceInTheLeaderboard = 1789761594u;

        // The keys reuse the constants above, so an id and its entry cannot drift apart, but a new
        // constant has no name until it gets its own entry here. Unlike the ids, the map is built
        // at run time during static initialisation, and all files that include this header share
        // the one instance.
        inline static const Engine::SlotOrderedMap<std::uint32_t, std::string> id2Name{
            {ch1CollectNFoodsTotal, "Ch1 Collect N foods total"},
            {ch3KillNEnemies, "Ch3 Kill N enemies"},
            {surviveNSeconds, "Survive n seconds"},
            {ch4CollectNDollarsTotal, "Ch4 Collect N dollars total"},
            {ch2NSecondsWithoutBoost, "Ch2 N seconds without boost"},
            {ch5CollectNFoodsIn1Game, "Ch5 Collect N foods in 1 game"},
            {ch6UseBoostForNSecondsIn1Game, "Ch6 Use boost for N seconds in 1 game"},
            {ch7ReachNSnakeSize, "Ch7 Reach N snake size"},
            {crawlNMeters, "Crawl n meters"},
            {reachNPlaceInTheLeaderboard, "Reach N place in the leaderboard"},
        };
    };

    // Same layout as Challenge2 for a separate group. No id occurs in both, so one number does not
    // stand for two challenges across the groups.
    struct HatChallenge
    {
        static constexpr std::uint32_t watermelon = 2762840254u;
        static constexpr std::uint32_t flower = 184974908u;
        static constexpr std::uint32_t judge = 1503956462u;
        static constexpr std::uint32_t sultan = 2563224895u;
        static constexpr std::uint32_t glassesAndNose = 216039733u;
        static constexpr std::uint32_t rabbitEars = 752165614u;
        static constexpr std::uint32_t sportHelmet = 1855281525u;
        static constexpr std::uint32_t chinaHat = 2168716259u;
        static constexpr std::uint32_t siberianHat = 605606104u;
        static constexpr std::uint32_t fool = 1684431598u;

        inline static const Engine::SlotOrderedMap<std::uint32_t, std::string> id2Name{
            {watermelon, "Watermelon"},
            {flower, "Flower"},
            {judge, "Judge"},
            {sultan, "Sultan"},
            {glassesAndNose, "GlassesAndNose"},
            {rabbitEars, "RabbitEars"},
            {sportHelmet, "SportHelmet"},
            {chinaHat, "ChinaHat"},
            {siberianHat, "SiberianHat"},
            {fool, "Fool"},
        };
    };

    // Whole tags instead of bare ids, ready to be passed where the challenge code takes tags.
    // Matching goes by the id, so the text could change without affecting lookups, while a changed
    // number would.
    struct MetricTag
    {
        inline static const SharedVariablesChallenges::Tag sessional{"Sessional", 1320094855u};
        inline static const SharedVariablesChallenges::Tag clearAfterChallenge{"ClearAfterChallenge", 3759054541u};
    };

    // These groups hold no tags; the empty types only make their names available.
    struct ChallengeTag {};
    struct HatChallengeTag {};
    struct HatMetricTag {};
}
