#pragma once
// Command-line options of the platform stand-ins: the headless screen, the
// notification the game was "opened from", the network reachability.
//   --screen WxH            --dpi N            --safe-area L,T,R,B (insets)
//   --opened-from-notification=<id>            --reachability none|carrier|lan
//   --touch-from-mouse (the mouse also makes touches, for trying touch
//   controls on a desktop)
// Both "--name value" and "--name=value" are accepted.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Reachability.h"
#include "engine/platform/ScreenChanges.h"

namespace Engine::Platform {

struct PlatformArguments {
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;
    std::optional<float> dpi;
    std::optional<ScreenInsets> safeAreaInsets;
    std::optional<int> openedFromNotification;
    std::optional<NetworkReachability> reachability;
    bool touchFromMouse = false;
};

// Reads the options above and ignores every other argument. A malformed value
// adds a message to `errors` ("--screen: expected WxH, got 12") and is not applied.
PlatformArguments ParsePlatformArguments(std::span<const std::string_view> args, std::vector<std::string>& errors);

// Hands the parsed values to the screen, the notifications and the
// reachability stand-ins. The screen size and dpi are for headless runs: a
// window reports its own.
void ApplyPlatformArguments(const PlatformArguments& arguments);

// "1280x720" → width and height (each 1..16384).
bool ParseScreenSize(std::string_view text, int& width, int& height);
// "0,100,0,0" → left, top, right, bottom insets in pixels (each ≥ 0).
bool ParseInsets(std::string_view text, ScreenInsets& insets);

}  // namespace Engine::Platform
