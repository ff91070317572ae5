/*
 * Supplies bot names, and reads, writes and checks the list they come from. LoadFakeNames passes
 * the resource's bytes through Decode and swaps the result in, and GetRandom then draws from that
 * list or generates a name. Encode is the inverse of Decode, and ParseNameList turns the plain
 * text source into the names to encode. The list and the once-only warning flag are static, and
 * ResetStatics clears both.
 */
#include "shell/FakeNames.h"

#include <limits>
#include <unordered_set>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/utils/RandomHelper.h"
#include "framework/utils/StaticResets.h"

namespace Shell {
namespace {

constexpr Engine::LogTag Tag{"[FakeNames] "};
// Five groups of seven bits hold 35 bits, enough for any 32-bit length.
constexpr int MaxLengthBytes = 5;

using Framework::Utils::RandomHelper;

}  // namespace

void FakeNames::ResetStatics() {
    _fakeNicknames.clear();
    // clear alone keeps the capacity; this asks for the memory back too.
    _fakeNicknames.shrink_to_fit();
    _fallbackLogged = false;
}

void FakeNames::SetNicknames(std::vector<std::string> names) {
    // Registered wherever the list is filled, so the start-up reset knows about it whichever way
    // the names arrived.
    Framework::StaticResets::Add(&ResetStatics);
    _fakeNicknames = std::move(names);
}

void FakeNames::LoadFakeNames() {
    Framework::StaticResets::Add(&ResetStatics);
    auto* asset = Engine::Resources::Load<Engine::TextAsset>(ResourceName);
    if (asset == nullptr) {
        Tag.Error(Engine::Format("The nickname list \"{0}\" is missing", ResourceName));
        _fakeNicknames.clear();
        return;
    }
    const std::string& raw = asset->Bytes();
    // Read as unsigned bytes, so values from 0x80 up do not turn negative in the shifts and masks
    // of Decode.
    const auto* begin = reinterpret_cast<const std::uint8_t*>(raw.data());
    std::vector<std::string> names;
    std::string error;
    if (!Decode(std::span<const std::uint8_t>(begin, raw.size()), names, error)) {
        Tag.Error(Engine::Format("The nickname list \"{0}\" is damaged: {1}", ResourceName, error));
        names.clear();
    }
    _fakeNicknames = std::move(names);
}

// The upper bound is exclusive, so 998 is the largest number.
std::string FakeNames::GetRandomPlayerName() { return "Player " + std::to_string(RandomHelper::Range(10, 999)); }

std::string FakeNames::GetRandom() {
    if (RandomHelper::Float(1.0f) < 0.37f) return GetRandomPlayerName();
    if (_fakeNicknames.empty()) {
        // The flag holds the warning to one line until ResetStatics, however many names are asked
        // for.
        if (!_fallbackLogged) {
            _fallbackLogged = true;
            Tag.Warning("No nicknames are loaded; every name is a generated \"Player NN\"");
        }
        return GetRandomPlayerName();
    }
    return _fakeNicknames[static_cast<std::size_t>(RandomHelper::Int(static_cast<int>(_fakeNicknames.size())))];
}

Engine::Bytes FakeNames::Encode(std::span<const std::string> names) {
    Engine::Bytes out;
    const auto count = static_cast<std::uint32_t>(names.size());
    // Lowest byte first: a count of 300 (0x12C) is written as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
    for (const std::string& name : names) {
        auto length = static_cast<std::uint32_t>(name.size());
        // The body runs at least once, so an empty name still writes its single 0 byte. A length
        // of 200 writes C8 (its low seven bits, 0x48, plus the continue bit) and then 01.
        do {
            std::uint8_t b = length & 0x7Fu;
            length >>= 7;
            if (length != 0) b |= 0x80u;
            out.push_back(b);
        } while (length != 0);
        out.insert(out.end(), name.begin(), name.end());
    }
    return out;
}

bool FakeNames::Decode(std::span<const std::uint8_t> bytes, std::vector<std::string>& out, std::string& error) {
    out.clear();
    if (bytes.size() < 4) {
        error = Engine::Format("{0} bytes, too short for the count", bytes.size());
        return false;
    }
    std::uint32_t u = 0;
    // Starts at the highest byte, so each shift moves the earlier ones up into place.
    for (int i = 3; i >= 0; --i) u = (u << 8) | bytes[static_cast<std::size_t>(i)];
    // Read as signed, so FF FF FF FF becomes -1 and is refused below.
    const auto count = static_cast<std::int32_t>(u);
    std::size_t at = 4;
    // Every name takes at least its length byte, so a count beyond the bytes
    // left is damage, not a reason to reserve gigabytes.
    if (count < 0 || static_cast<std::size_t>(count) > bytes.size() - at) {
        error = Engine::Format("a count of {0} does not fit {1} bytes", count, bytes.size());
        return false;
    }
    // Names gather in a local list and reach out only after the last check, so a failure halfway
    // leaves out empty.
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (std::int32_t n = 0; n < count; ++n) {
        std::uint64_t length = 0;
        int shift = 0;
        bool more = true;
        for (int k = 0; more; ++k) {
            // Tested before the next byte is read, so a sixth length byte is refused even if it
            // would end the number.
            if (k == MaxLengthBytes) {
                error = Engine::Format("name {0}: its length runs over {1} bytes", n, MaxLengthBytes);
                return false;
            }
            if (at >= bytes.size()) {
                error = Engine::Format("name {0}: the file ends inside its length", n);
                return false;
            }
            const std::uint8_t b = bytes[at++];
            // Widened to 64 bits before the shift, because the fifth group is shifted by 28 and
            // can reach past bit 31.
            length |= static_cast<std::uint64_t>(b & 0x7Fu) << shift;
            shift += 7;
            more = (b & 0x80u) != 0;
        }
        // Compared with what is left rather than adding length to at, so the sum cannot overflow;
        // at never exceeds the size, so the subtraction cannot wrap.
        if (length > bytes.size() - at) {
            error = Engine::Format("name {0}: a length of {1} runs past the end", n, length);
            return false;
        }
        names.emplace_back(reinterpret_cast<const char*>(bytes.data() + at), static_cast<std::size_t>(length));
        at += static_cast<std::size_t>(length);
    }
    if (at != bytes.size()) {
        error = Engine::Format("{0} bytes after the last name", bytes.size() - at);
        return false;
    }
    out = std::move(names);
    return true;
}

bool FakeNames::ParseNameList(std::string_view text, std::vector<std::string>& out, std::string& error) {
    out.clear();
    std::unordered_set<std::string> seen;
    std::size_t start = 0;
    // Blank lines are counted too, so the number in an error matches the text. The last line may
    // lack a newline: end then becomes the text's size and start moves past it, which ends the
    // loop.
    for (int line = 1; start <= text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view name = text.substr(start, end - start);
        start = end + 1;
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r')) name.remove_suffix(1);
        if (name.empty()) continue;
        // Counted in bytes after trimming, so a UTF-8 character of several bytes uses up several
        // of the 64.
        if (name.size() > 64) {
            error = Engine::Format("line {0}: a name over 64 bytes", line);
            return false;
        }
        // Repeats are found after trimming and are case-sensitive. On a refusal out keeps the
        // names accepted before that line.
        if (!seen.emplace(name).second) {
            error = Engine::Format("line {0}: \"{1}\" is listed twice", line, name);
            return false;
        }
        out.emplace_back(name);
    }
    return true;
}

}  // namespace Shell
