/*
 * Checks how curves pass between JSON and memory, in two layers. The AnimJsonTest cases call
 * ReadJson, ToJson and ReadJsonField directly and judge results by evaluating curves or comparing
 * keys. The AnimRecordJson cases send a settings struct through Json::ReadOver and Json::ToText,
 * so curves are handled there as ordinary record fields. Both layers expect a refused curve to
 * leave the previous one in place.
 */
#include "engine/anim/AnimJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/testing/EngineTest.h"

namespace Engine {
namespace {

using nlohmann::json;

class AnimJsonTest : public Testing::EngineTest {};

TEST_F(AnimJsonTest, ReadsEveryKeyFormAndWrapModes) {
    AnimationCurve c;
    std::string error;
    ASSERT_TRUE(ReadJson(json::parse(R"([[0,1],[1,0]])"), c, error)) << error;
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.75f);  // (time, value) keys make a ramp

    // Keys of four and six numbers may be mixed: time, value, in tangent, out tangent, then the
    // two weights.
    ASSERT_TRUE(ReadJson(json::parse(R"({"keys":[[0,0,0,2],[2,1,-1,0,0.3,0.4]],"post":"PingPong"})"), c, error))
        << error;
    // Cubic Hermite over the 2 s segment at u = 0.25: out tangent 2 and in tangent -1 scale to 4
    // and -2, giving 0.5625 + 0.15625 + 0.09375 = 0.8125. The weights 0.3 and 0.4 do not enter
    // into it.
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.8125f);
    EXPECT_EQ(c.preWrapMode, WrapMode::Clamp);
    EXPECT_EQ(c.postWrapMode, WrapMode::PingPong);
    EXPECT_FLOAT_EQ(c.Keys()[1].outWeight, 0.4f);

    // Content authors empty tuning curves.
    ASSERT_TRUE(ReadJson(json::parse(R"([])"), c, error));
    EXPECT_TRUE(c.Empty());
    ASSERT_TRUE(ReadJson(json::parse(R"({"pre":"Loop"})"), c, error));
    EXPECT_TRUE(c.Empty());
    EXPECT_EQ(c.preWrapMode, WrapMode::Loop);
}

TEST_F(AnimJsonTest, RejectsMalformedCurvesAndKeepsTheTarget) {
    const char* bad[] = {
        R"("ramp")",
        R"(3)",
        R"([[0]])",
        R"([[0,1,2]])",
        R"([[0,1,2,3,4,5,6]])",
        R"([[0,"1"]])",
        R"([[0,true]])",
        R"([[0,null]])",
        R"([[0,1e39]])",  // finite as a double, infinite as a float
        R"([[0,1],5])",
        R"({"keys":{"a":1}})",
        R"({"keys":[[0,1]],"post":"Bounce"})",
        R"({"keys":[[0,1]],"pre":1})",
    };
    // Differs from a default curve, so a reader that cleared the target on failure would be caught
    // too.
    const AnimationCurve original = AnimationCurve::Linear(0.0f, 3.0f, 1.0f, 4.0f);
    for (const char* text : bad) {
        AnimationCurve c = original;
        std::string error;
        EXPECT_FALSE(ReadJson(json::parse(text), c, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(c, original) << text;
    }
}

TEST_F(AnimJsonTest, WritesFourNumbersPerKeyAndReadsBackTheSameCurve) {
    AnimationCurve c{Keyframe(0.0f, 0.1f), Keyframe(0.5f, 1.0f, 0.0f, 0.0f, 0.33f, 0.31f), Keyframe(1.0f, 0.3f)};
    const json plain = ToJson(c);
    // Keys built without tangents come out with the slope to their neighbour: (1.0 - 0.1) / 0.5 =
    // 1.8 and (0.3 - 1.0) / 0.5 = -1.4. The middle key's weights are not written.
    EXPECT_EQ(plain.dump(), "[[0.0,0.1,1.8,1.8],[0.5,1.0,0.0,0.0],[1.0,0.3,-1.4,-1.4]]");
    ASSERT_TRUE(plain.is_array());
    for (const json& k : plain) {
        EXPECT_EQ(k.size(), 4u);
    }
    // Widening the float 0.1 to double would print 0.10000000149011612, so the writer has to
    // choose the short decimal.
    EXPECT_EQ(plain[0][1].dump(), "0.1");

    // A non-default wrap mode switches the output from a bare key array to an object, which then
    // names both modes.
    c.postWrapMode = WrapMode::Loop;
    const json wrapped = ToJson(c);
    EXPECT_EQ(wrapped["post"], "Loop");
    EXPECT_EQ(wrapped["pre"], "Clamp");

    AnimationCurve back;
    std::string error;
    ASSERT_TRUE(ReadJson(json::parse(wrapped.dump()), back, error)) << error;
    ASSERT_EQ(back.Length(), 3);
    for (int i = 0; i < 3; ++i) {
        // Exact equality is intended: the short decimals must parse back to the same floats.
        // Weights are left out because they are not written.
        EXPECT_EQ(back.Keys()[i].time, c.Keys()[i].time);
        EXPECT_EQ(back.Keys()[i].value, c.Keys()[i].value);
        EXPECT_EQ(back.Keys()[i].inTangent, c.Keys()[i].inTangent);
        EXPECT_EQ(back.Keys()[i].outTangent, c.Keys()[i].outTangent);
    }
    // The probes cover both wrap modes as well: -0.5 lies before the first key and 1.6 beyond the
    // last, where the curve loops.
    for (float t : {-0.5f, 0.2f, 0.7f, 1.6f}) {
        EXPECT_EQ(back.Evaluate(t), c.Evaluate(t));
    }
}

TEST_F(AnimJsonTest, FieldHelperKeepsDefaultsForMissingAndBadValues) {
    const json settings = json::parse(R"({"growth":[[0,0],[1,2]],"broken":[[0,"x"]]})");
    AnimationCurve growth;
    AnimationCurve broken = AnimationCurve::Constant(0.0f, 1.0f, 7.0f);
    AnimationCurve missing = AnimationCurve::Constant(0.0f, 1.0f, 5.0f);

    EXPECT_TRUE(ReadJsonField(settings, "growth", growth, "[SnakeConfig] "));
    EXPECT_FLOAT_EQ(growth.Evaluate(0.5f), 1.0f);
    // An absent field counts as success and logs nothing; the single warning counted below comes
    // from the broken field.
    EXPECT_TRUE(ReadJsonField(settings, "missing", missing, "[SnakeConfig] "));
    EXPECT_EQ(missing.Evaluate(0.5f), 5.0f);
    EXPECT_FALSE(ReadJsonField(settings, "broken", broken, "[SnakeConfig] "));
    EXPECT_EQ(broken.Evaluate(0.5f), 7.0f);
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "[SnakeConfig] Field \"broken\" ignored, default kept: curve key 0 has a value that is not a "
                        "finite number"));
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// A settings record with curve and gradient fields, read and written through
// the record JSON like any settings asset.
struct ZoomSettings {
    float zoomAtStart = 1.0f;
    AnimationCurve zoom;
    Gradient tint;
    SA_JSON_FIELDS(ZoomSettings, zoomAtStart, zoom, tint)
};

TEST(AnimRecordJson, CurveFieldsOfSettingsRecordsRoundTrip) {
    ZoomSettings s;
    const Json::ReadResult read = Json::ReadOver(R"({"zoomAtStart":2,"zoom":[[0,1],[1,0]]})", s);
    ASSERT_TRUE(read.Ok()) << read.Describe();
    EXPECT_EQ(s.zoomAtStart, 2.0f);
    EXPECT_FLOAT_EQ(s.zoom.Evaluate(0.25f), 0.75f);  // (time, value) keys make a ramp

    const Json::WriteResult written = Json::ToText(s);
    ASSERT_TRUE(written.ok) << written.error;
    ZoomSettings back;
    ASSERT_TRUE(Json::ReadOver(written.text, back).Ok());
    EXPECT_FLOAT_EQ(back.zoom.Evaluate(0.5f), 0.5f);
    // Writing the reread record must give identical text, which also covers the tint field that
    // the input never mentioned.
    EXPECT_EQ(Json::ToText(back).text, written.text);
}

TEST(AnimRecordJson, ABadCurveIsAMismatchThatKeepsTheField) {
    ZoomSettings s;
    // Gives the field a value of its own, so the last check can tell a kept curve from one reset
    // to empty.
    ASSERT_TRUE(Json::ReadOver(R"({"zoom":[[0,5]]})", s).Ok());
    const Json::ReadResult read = Json::ReadOver(R"({"zoom":"not a curve","zoomAtStart":3})", s);
    EXPECT_EQ(read.outcome, Json::ReadOutcome::OkWithMismatches);
    ASSERT_EQ(read.mismatches.size(), 1u);
    EXPECT_NE(read.mismatches[0].find("zoom"), std::string::npos);
    EXPECT_EQ(s.zoomAtStart, 3.0f);
    EXPECT_FLOAT_EQ(s.zoom.Evaluate(0.0f), 5.0f);
}

}  // namespace
}  // namespace Engine
