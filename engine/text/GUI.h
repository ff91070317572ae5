#pragma once
// The immediate-mode GUI of debug overlays. Once per frame, in the render
// stage after the cameras, the GUI pass runs the registered OnGUI callbacks;
// each GUI::Label they make is laid out in screen pixels (origin top-left,
// y down) and all labels of the pass are drawn in one batch per font. The
// labels of the last pass are kept, also when nothing can be drawn (no GL),
// so tests and headless runs can read what was shown. A warm pass allocates
// nothing.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/text/TextLayout.h"

namespace Engine {

class Font;

struct GUIStyleState {
    Color textColor = Color::Black();
};

class GUIStyle {
public:
    // The size used when fontSize is 0.
    static constexpr int kDefaultFontSize = 13;

    GUIStyleState normal;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    Font* font = nullptr;  // null: the default font
};

namespace GUI {

// Adds the GUI pass to the frame's overlays and makes its drawing objects;
// once per process (later calls do nothing).
void Install();

// Callbacks run in the order added; the id removes one (also from inside a
// pass: it is then skipped).
int AddOnGUI(std::function<void()> onGUI);
void RemoveOnGUI(int id);

// A label for this pass. Outside a pass it is ignored (a warning, once).
void Label(const Rect& screenRect, std::string_view text, const GUIStyle& style);

struct LabelRecord {
    Rect screenRect;
    std::string text;
    int fontSize = 0;  // as drawn (the default size resolved)
    Color textColor;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
};
// The labels of the last pass, in the order made.
std::span<const LabelRecord> FrameLabels();

// One pass: what the render stage runs after the cameras.
void RunPass();
bool InPass();

}  // namespace GUI
}  // namespace Engine
