#pragma once
// Hints for the settings editor on how to draw a field, and a small field
// type the runtime reads. The attributes are plain records: the game never
// reads them, they keep the settings declarations complete.
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace Framework {

// Bounds for drawing an animation-curve field. An empty member name means
// the fixed bound applies.
struct CurveRangeAttribute {
    float MinX = 0.0f;
    float MinY = 0.0f;
    float MaxX = 1.0f;
    float MaxY = 1.0f;
    Engine::Color CurveColor = Engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    std::string MinXMember;
    std::string MinYMember;
    std::string MaxXMember;
    std::string MaxYMember;

    CurveRangeAttribute() = default;
    CurveRangeAttribute(float minX, float minY, float maxX, float maxY)
        : MinX(minX), MinY(minY), MaxX(maxX), MaxY(maxY) {}
};

// A class-typed field drawn under a foldout header.
struct FoldoutClassAttribute {
    enum class HeaderStyle { Default = 0, Rect = 1, RoundRect = 2, RectLeftTriangle = 3 };

    std::string LabelNameMember;
    bool AppendArrayIndexIfItem = false;
    bool PrependArrayIndexIfItem = false;
    int Indent = 0;
    int HeaderFontSize = 13;
    bool DrawArrayInFoldout = false;
    std::string ExpandIfMember;
    HeaderStyle Style = HeaderStyle::Rect;
    std::string LabelColorNormal = "@Color.white";
    std::string LabelColorExpanded = "@Color.white";
    std::string ColorNormal = "@Color.white";
    std::string ColorExpanded = "@Color.white";
};

// Slider limits of a ranged value.
struct MinMaxRangeAttribute {
    float Min;
    float Max;
    MinMaxRangeAttribute(float min, float max) : Min(min), Max(max) {}
};

// A float drawn as an angle dial.
struct RangedAngleAttribute {
    enum class AlignmentMode { Before = 0, After = 1, Inline = 2 };
    float Size = 30.0f;
    AlignmentMode Alignment = AlignmentMode::After;
};

// An input-axis name with an explicit "none chosen" marker: the name is never
// empty, so callers test IsEmpty or HasKey before using it.
class InputAxisField {
public:
    static constexpr const char* EMPTY_NAME = "---- EMPTY ----";

    InputAxisField() = default;
    InputAxisField(std::string_view name) { SetName(name); }  // NOLINT: implicit on purpose
    InputAxisField(const char* name) { SetName(name); }       // NOLINT: implicit on purpose

    const std::string& Name() const { return _name; }
    // Empty (or null) gives EMPTY_NAME.
    void SetName(std::string_view name) { _name = name.empty() ? std::string(EMPTY_NAME) : std::string(name); }
    void SetName(const char* name) { SetName(name != nullptr ? std::string_view(name) : std::string_view()); }
    bool IsEmpty() const { return _name == EMPTY_NAME; }
    bool HasKey() const { return !IsEmpty(); }
    operator const std::string&() const { return _name; }  // NOLINT: implicit on purpose

private:
    std::string _name = EMPTY_NAME;
};

}  // namespace Framework
