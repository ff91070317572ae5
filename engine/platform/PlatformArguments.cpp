/*
 * Turns the command line into a PlatformArguments and, as a separate step, hands its values to the
 * modules they concern. ParsePlatformArguments walks the list once; TakeValue recognises an option
 * and moves the index past its value, and a small parser checks the value before it is stored.
 * Parsing changes nothing outside its results, so a caller can look at the errors before calling
 * ApplyPlatformArguments.
 */
#include "engine/platform/PlatformArguments.h"

#include <charconv>
#include <cmath>

#include "engine/core/FloatText.h"
#include "engine/core/Format.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/render/Screen.h"

namespace Engine::Platform {

namespace {

bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use, so the end is compared too: "12px" is
    // refused. By then out may already hold 12, which is why the callers parse into locals.
    const auto res = std::from_chars(text.data(), end, out);
    return res.ec == std::errc() && res.ptr == end;
}

bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    const auto* end = text.data() + text.size();
    const auto res = Engine::FloatText::Parse(text.data(), end, out);
    return res.ec == std::errc() && res.ptr == end && std::isfinite(out);
}

// The value of "--name value" or "--name=value" at args[i]; advances i past it.
bool TakeValue(std::span<const std::string_view> args, std::size_t& i, std::string_view name,
               std::optional<std::string_view>& value) {
    const std::string_view arg = args[i];
    if (!arg.starts_with(name)) return false;
    const std::string_view rest = arg.substr(name.size());
    if (rest.empty()) {
        if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, which lets "--dpi -3" reach the
            // parser and be reported with its value.
            value = args[++i];
        } else {
            value = std::nullopt;
        }
        return true;
    }
    // So far the name matched only as a prefix: "--screenshot" starts with "--screen" but goes on
    // with "s", so it is another option.
    if (rest[0] != '=') return false;
    value = rest.substr(1);
    return true;
}

}  // namespace

bool ParseScreenSize(std::string_view text, int& width, int& height) {
    // Only the first x splits, so a second one ends up in the height text and ParseInt refuses it.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0;
    int h = 0;
    if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

bool ParseInsets(std::string_view text, ScreenInsets& insets) {
    int values[4] = {};
    for (int k = 0; k < 4; ++k) {
        const std::size_t comma = text.find(',');
        const bool last = k == 3;
        // The first three parts need a comma after them and the fourth must have none: "1,2,3"
        // fails at k = 2, "1,2,3,4,5" at k = 3.
        if (last != (comma == std::string_view::npos)) return false;
        const std::string_view part = last ? text : text.substr(0, comma);
        if (!ParseInt(part, values[k]) || values[k] < 0 || values[k] > 16384) return false;
        if (!last) text = text.substr(comma + 1);
    }
    // Written only once all four parts are good, so a refusal leaves the caller's insets alone.
    insets = {values[0], values[1], values[2], values[3]};
    return true;
}

PlatformArguments ParsePlatformArguments(std::span<const std::string_view> args, std::vector<std::string>& errors) {
    // A repeated option keeps its last good value, since a bad one adds a message and leaves the
    // field alone.
    PlatformArguments out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::optional<std::string_view> v;
        // Captures v by reference, so the message shows what TakeValue found for the current
        // argument.
        const auto bad = [&](std::string_view name, std::string_view expected) {
            errors.push_back(Format("{0}: expected {1}, got {2}", name, expected, v ? *v : "nothing"));
        };
        if (args[i] == "--touch-from-mouse") {
            out.touchFromMouse = true;
        } else if (TakeValue(args, i, "--screen", v)) {
            int w = 0;
            int h = 0;
            if (v && ParseScreenSize(*v, w, h)) {
                out.screenWidth = w;
                out.screenHeight = h;
            } else {
                bad("--screen", "WxH");
            }
        } else if (TakeValue(args, i, "--dpi", v)) {
            float dpi = 0.0f;
            if (v && ParseFloat(*v, dpi) && dpi > 0.0f && dpi <= 10000.0f) {
                out.dpi = dpi;
            } else {
                bad("--dpi", "a positive number");
            }
        } else if (TakeValue(args, i, "--safe-area", v)) {
            ScreenInsets insets;
            if (v && ParseInsets(*v, insets)) {
                out.safeAreaInsets = insets;
            } else {
                bad("--safe-area", "L,T,R,B");
            }
        } else if (TakeValue(args, i, "--opened-from-notification", v)) {
            int id = 0;
            if (v && ParseInt(*v, id)) {
                out.openedFromNotification = id;
            } else {
                bad("--opened-from-notification", "an id");
            }
        } else if (TakeValue(args, i, "--reachability", v)) {
            const auto r = v ? ParseNetworkReachability(*v) : std::nullopt;
            if (r) {
                out.reachability = r;
            } else {
                bad("--reachability", "none, carrier or lan");
            }
        }
    }
    return out;
}

void ApplyPlatformArguments(const PlatformArguments& a) {
    if (a.screenWidth && a.screenHeight) Screen::SetSize(*a.screenWidth, *a.screenHeight);
    if (a.dpi) Screen::SetDpi(*a.dpi);
    if (a.safeAreaInsets) ScreenChanges::SetSafeAreaInsets(a.safeAreaInsets);
    if (a.openedFromNotification) LocalNotifications::SetOpenedFromNotification(a.openedFromNotification);
    if (a.reachability) Reachability::Set(*a.reachability);
    // Only ever turned on here; without the option the setting is left as it is.
    if (a.touchFromMouse) SetSdlMouseTouchEvents(true);
}

}  // namespace Engine::Platform
