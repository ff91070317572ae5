/*
 * Fills and toggles one leaderboard row. Numbers are formatted in a buffer on the stack and passed
 * to the labels, while the switching of crowns, player decorations and the row itself goes through
 * one helper that skips missing objects.
 */
#include "shell/hud/LeaderboardSlot.h"

#include <charconv>

#include "engine/scene/SceneObject.h"

namespace Shell {

namespace {
// Writes value in decimal into buffer; returns the digits.
std::string_view IntText(char (&buffer)[16], int value) {
    // The longest 32-bit int, "-2147483648", takes 11 characters, so the conversion fits. The view
    // points into the caller's buffer and has no terminating zero.
    const auto r = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return {buffer, static_cast<std::size_t>(r.ptr - buffer)};
}
}  // namespace

void LeaderboardSlot::SetActive(Engine::SceneObject* o, bool active) {
    if (o != nullptr && o->ActiveSelf() != active) o->SetActive(active);
}

void LeaderboardSlot::SetShown(bool shown) {
    SetActive(GetSceneObject(), shown);
}

void LeaderboardSlot::SetLeaderboardPlace(int place) {
    SetActive(crownGold.Get(), place == 1);
    SetActive(crownSilver.Get(), place == 2);
    SetActive(crownBronze.Get(), place == 3);
}

void LeaderboardSlot::SetAsPlayer(bool set) {
    SetActive(playerArrow.Get(), set);
    SetActive(playerSlotBackground.Get(), set);
}

void LeaderboardSlot::Show(int shownRank, const std::string& playerName, int scoreValue, Engine::Color colour) {
    char digits[16];
    if (Engine::Text* t = name.Get()) {
        _nameBuffer.clear();
        _nameBuffer.append(IntText(digits, shownRank));
        _nameBuffer.push_back(' ');
        _nameBuffer.append(playerName);
        t->SetText(_nameBuffer);
        t->SetColor(colour);
    }
    if (Engine::Text* t = score.Get()) {
        // Overwriting digits is fine here, since the rank was already copied into _nameBuffer.
        t->SetText(IntText(digits, scoreValue));
        t->SetColor(colour);
    }
}

}  // namespace Shell
