#pragma once
// Names for the snakes that are not the player: a generated "Player NN" or
// one of the built-in nicknames of the resource "nicknames_bin".
//
// "nicknames_bin" (written by tools/nicknames from tools/nicknames/Nicknames.txt):
//
//   int32 LE   count
//   count x    length as a 7-bit variable-length integer (low seven bits
//              first, high bit set when another byte follows; at most 5
//              bytes), then that many bytes of UTF-8
//
// Main thread only. The list lives for the process and is replaced by every
// load; the engine's earliest start-up stage empties it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Files.h"

namespace Shell {

class FakeNames {
public:
    static constexpr const char* ResourceName = "nicknames_bin";

    // Reads "nicknames_bin" into the list. A missing or damaged resource
    // logs an error and leaves the list empty.
    static void LoadFakeNames();
    // "Player " and a uniform integer from 10 to 998.
    static std::string GetRandomPlayerName();
    // 37 % a GetRandomPlayerName, else a uniform pick of the list. With no
    // list it is always the generated form (said once in the log).
    static std::string GetRandom();

    static const std::vector<std::string>& Nicknames() { return _fakeNicknames; }
    // Replaces the list (tests, tools).
    static void SetNicknames(std::vector<std::string> names);

    // The resource's bytes of a list, and back. Decode is bounds-checked:
    // false with the reason and nothing in `out` for a negative count, a
    // length over 5 bytes or past the end, or bytes after the last name.
    static Engine::Bytes Encode(std::span<const std::string> names);
    static bool Decode(std::span<const std::uint8_t> bytes, std::vector<std::string>& out, std::string& error);
    // The tool's source list: one name a line, surrounding spaces and empty
    // lines dropped; false for a repeated name or one over 64 bytes.
    static bool ParseNameList(std::string_view text, std::vector<std::string>& out, std::string& error);

    static void ResetStatics();

private:
    static inline std::vector<std::string> _fakeNicknames;
    static inline bool _fallbackLogged = false;
};

}  // namespace Shell
