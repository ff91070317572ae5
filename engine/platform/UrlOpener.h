#pragma once
// Opens an address outside the game: the store page, the privacy policy, a
// portal. Only http and https leave the game; other schemes (market://, an
// intent, a file) are logged and recorded, never handed to the system.
// Headless runs and tests record every call instead of opening anything.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class UrlOpenMode : std::uint8_t {
    Record = 0,  // headless and tests: nothing leaves the process (the default)
    System = 1,  // desktop: the system's browser (xdg-open, no shell)
};

struct OpenedUrl {
    std::string url;
    bool opened = false;  // handed to the system (always false in Record mode)
    bool refused = false;  // not http or https
};

class UrlOpener {
public:
    // True when the address was handed on (System mode) or recorded as it
    // would have been (Record mode); false for a refused scheme or a failure.
    static bool OpenURL(std::string_view url);

    static void SetMode(UrlOpenMode mode);
    static UrlOpenMode Mode();

    static const std::vector<OpenedUrl>& Recorded();
    static void ClearRecorded();
};

}  // namespace Engine
