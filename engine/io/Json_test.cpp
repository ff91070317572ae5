/*
 * Pins the exact text, outcomes and error messages of the record JSON reader and writer. The
 * record types list their fields in SA_JSON_FIELDS macros; Filled() builds one Everything with
 * telling values, and FilledText is the text it has to give. Several tests read a bad snippet over
 * such a record, then write it again and compare with FilledText, which shows at once whether a
 * field moved. The callback tests share the global list calls and clear it before the steps they
 * check. The last tests turn to nesting limits and to key order in the plain parse.
 */
#include "engine/io/Json.h"

#include <gmock/gmock.h>

#include <cmath>

namespace JsonTests {

using namespace Engine;
using ::testing::ElementsAre;

enum class FoodType : int { None = 0, Food = 1, Trace = 2, Remains = 4, Evader = 8, Booster = 16 };
enum class Mode : std::uint8_t { First, Second };
// An enum with a JSON form of its own: out-of-range numbers are clamped.
enum class Level : int { Low = 0, Mid = 1, High = 2 };

}  // namespace JsonTests

// Stands outside JsonTests because a specialisation has to be declared in a scope that encloses
// its template, and before the first use that needs it, here Gauge's.
template <>
struct Engine::Json::ValueTraits<JsonTests::Level> {
    static void Write(const JsonTests::Level& v, Value& out) { out = static_cast<std::int64_t>(v); }
    // The result and the write to v are separate: a number outside 0 to 2 sets v to the nearest
    // end and still returns false, so that the caller reports it. For 9, v becomes High and the
    // error is "clamped"; for a value that is no integer, v stays as it was.
    static bool Read(const Value& in, JsonTests::Level& v, std::string& error) {
        if (!in.is_number_integer()) {
            error = "not a level";
            return false;
        }
        const std::int64_t raw = in.get<std::int64_t>();
        v = static_cast<JsonTests::Level>(raw < 0 ? 0 : (raw > 2 ? 2 : raw));
        if (raw >= 0 && raw <= 2) return true;
        error = "clamped";
        return false;
    }
};

template <>
struct Engine::Json::EnumTraits<JsonTests::FoodType> {
    // Accepts the declared values one by one. A combination such as 1 | 2 = 3 is refused, and a
    // new enumerator has to be added here too, or reading it back gives a mismatch.
    static bool IsValid(std::int64_t v) { return v == 0 || v == 1 || v == 2 || v == 4 || v == 8 || v == 16; }
};

namespace JsonTests {

struct Part {
    Vector2 position;
    Vector2 prevPosition;
    float rotation = 0.0f;
    SA_JSON_FIELDS(Part, position, prevPosition, rotation)
};

class Shape : public Typed {
    SA_TYPE(Shape, "Tests.Json.Shape", Engine::Typed)

public:
    float scale = 1.0f;
    SA_JSON_FIELDS(Shape, scale)
};

// Names Shape as its base, so a Circle is written with the inherited field first: "$type", then
// scale, then radius.
class Circle : public Shape {
    SA_TYPE(Circle, "Tests.Json.Circle", Shape)

public:
    float radius = 2.0f;
    SA_JSON_FIELDS_WITH_BASE(Circle, Shape, radius)
};

class Square : public Shape {
    SA_TYPE(Square, "Tests.Json.Square", Shape)

public:
    int side = 3;
    SA_JSON_FIELDS_WITH_BASE(Square, Shape, side)
};

// A Shape, but not registered for JSON.
class Triangle : public Shape {
    SA_TYPE(Triangle, "Tests.Json.Triangle", Shape)

public:
    SA_JSON_FIELDS_WITH_BASE(Triangle, Shape)
};

// Registered, but not a Shape.
class Stranger : public Typed {
    SA_TYPE(Stranger, "Tests.Json.Stranger", Engine::Typed)

public:
    SA_JSON_FIELDS(Stranger)
};

// Registration ties the type name in "$type" to a class that the reader can build. Whether that
// class suits the field is checked at the read: Stranger is registered, yet refused for a Shape
// pointer.
SA_JSON_POLYMORPHIC(Circle);
SA_JSON_POLYMORPHIC(Square);
SA_JSON_POLYMORPHIC(Stranger);

// The order in SA_JSON_FIELDS is the order of the written keys. A field added to the macro also
// needs its text in FilledText, at the same place, or the byte comparisons fail.
struct Everything {
    bool flag = false;
    std::int32_t count = 0;
    std::uint32_t id = 0;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    float ratio = 0.0f;
    float whole = 0.0f;
    std::string name;
    FoodType food = FoodType::None;
    Mode mode = Mode::First;
    Part head;
    std::vector<Part> parts;
    std::vector<std::uint32_t> ids;
    std::vector<bool> bits;
    std::optional<int> maybe;
    std::optional<Part> maybePart;
    std::unique_ptr<Shape> shape;
    std::vector<std::shared_ptr<Shape>> shapes;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Quaternion q;
    Rect rect;
    Color color;
    Color32 color32;
    int _numWatchedAdsForSkin = 0;
    SA_JSON_FIELDS(Everything, flag, count, id, big, huge, ratio, whole, name, food, mode, head, parts, ids, bits,
                   maybe, maybePart, shape, shapes, v2, v3, v4, q, rect, color, color32, _numWatchedAdsForSkin)
};

Everything Filled() {
    Everything e;
    e.flag = true;
    e.count = -7;
    e.id = 3158182792u;
    // This is -(2^53 + 1), which a double cannot hold: a detour through floating point would come
    // back as -9007199254740992.
    e.big = -9007199254740993;
    e.huge = 18446744073709551615u;
    // Has to come out as 0.1, the short form that reads back to the same float, not as the digits
    // of its double value, 0.10000000149011612.
    e.ratio = 0.1f;
    e.whole = 1.0f;
    // The bytes C3 A9 are one letter in UTF-8 and pass through as they are; the quotes, the
    // backslash and the newline have to be escaped.
    e.name = "Player \xC3\xA9 \"q\" \\ \n";
    e.food = FoodType::Remains;
    e.mode = Mode::Second;
    e.head = {{1.5f, -2.0f}, {0.25f, 3.0f}, 6.2831855f};
    e.parts = {e.head, Part{}};
    e.ids = {1440244082u, 3158182792u};
    e.bits = {true, false};
    e.maybe = 5;
    auto circle = std::make_unique<Circle>();
    circle->radius = 0.5f;
    e.shape = std::move(circle);
    e.shapes = {std::make_shared<Square>(), nullptr};
    e.v2 = {1.0f, 2.0f};
    e.v3 = {1.0f, 2.0f, 3.0f};
    e.v4 = {1.0f, 2.0f, 3.0f, 4.0f};
    e.q = {0.0f, 0.0f, 0.70710677f, 0.70710677f};
    e.rect = {-1.0f, -2.0f, 10.0f, 20.5f};
    e.color = {1.0f, 0.5f, 0.25f, 0.0f};
    e.color32 = {255, 128, 0, 1};
    e._numWatchedAdsForSkin = 2;
    return e;
}

// The letter outside ASCII stands in an ordinary literal, as a raw string would keep \xC3 as four
// characters. In the raw parts, \n and \" are the JSON escapes themselves. The unset maybePart is
// written as null, not left out.
constexpr std::string_view FilledText =
    R"({"flag":true,"count":-7,"id":3158182792,"big":-9007199254740993,"huge":18446744073709551615,)"
    R"("ratio":0.1,"whole":1.0,"name":"Player )"
    "\xC3\xA9"
    R"( \"q\" \\ \n",)"
    R"("food":4,"mode":1,)"
    R"("head":{"position":{"x":1.5,"y":-2.0},"prevPosition":{"x":0.25,"y":3.0},"rotation":6.2831855},)"
    R"("parts":[{"position":{"x":1.5,"y":-2.0},"prevPosition":{"x":0.25,"y":3.0},"rotation":6.2831855},)"
    R"({"position":{"x":0.0,"y":0.0},"prevPosition":{"x":0.0,"y":0.0},"rotation":0.0}],)"
    R"("ids":[1440244082,3158182792],"bits":[true,false],"maybe":5,"maybePart":null,)"
    R"("shape":{"$type":"Tests.Json.Circle","scale":1.0,"radius":0.5},)"
    R"("shapes":[{"$type":"Tests.Json.Square","scale":1.0,"side":3},null],)"
    R"("v2":{"x":1.0,"y":2.0},"v3":{"x":1.0,"y":2.0,"z":3.0},"v4":{"x":1.0,"y":2.0,"z":3.0,"w":4.0},)"
    R"("q":{"x":0.0,"y":0.0,"z":0.70710677,"w":0.70710677},)"
    R"("rect":{"x":-1.0,"y":-2.0,"width":10.0,"height":20.5},)"
    R"("color":{"r":1.0,"g":0.5,"b":0.25,"a":0.0},"color32":{"r":255,"g":128,"b":0,"a":1},)"
    R"("_numWatchedAdsForSkin":2})";

TEST(Json, EveryFieldKindRoundTripsByteForByte) {
    Everything e = Filled();
    const auto written = Json::ToText(e);
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_EQ(written.text, FilledText);

    // Both layouts are read back, and writing the result in the same style has to give the same
    // bytes, which compares all listed fields without an equality operator for the record.
    for (auto style : {Json::Style::Compact, Json::Style::Indented}) {
        const std::string text = Json::ToText(e, style).text;
        Everything back;
        const auto r = Json::ReadNew(text, back);
        ASSERT_TRUE(r.Ok()) << r.Describe();
        EXPECT_EQ(Json::ToText(back, style).text, text);
        ASSERT_NE(dynamic_cast<Circle*>(back.shape.get()), nullptr);
        EXPECT_EQ(back.shape->GetType().FullName(), "Tests.Json.Circle");
        EXPECT_EQ(back.id, 3158182792u);
        EXPECT_EQ(back.ratio, 0.1f);
    }
}

struct Gauge {
    JsonTests::Level level = JsonTests::Level::Mid;
    SA_JSON_FIELDS(Gauge, level)
};

// A type's own JSON form is used over the plain enum rule, also when it
// reports a mismatch but still sets the field.
TEST(Json, AnEnumsOwnFormWinsOverTheEnumRule) {
    Gauge g;
    const Json::ReadResult r = Json::ReadOver(R"({"level":9})", g);
    EXPECT_EQ(g.level, Level::High);
    EXPECT_THAT(r.mismatches, ElementsAre("level: clamped"));
    EXPECT_EQ(Json::ToText(g).text, R"({"level":2})");
}

TEST(Json, IndentedFormUsesFourSpaces) {
    Part p;
    p.rotation = 0.5f;
    EXPECT_EQ(Json::ToText(p, Json::Style::Indented).text,
              "{\n    \"position\": {\n        \"x\": 0.0,\n        \"y\": 0.0\n    },\n"
              "    \"prevPosition\": {\n        \"x\": 0.0,\n        \"y\": 0.0\n    },\n"
              "    \"rotation\": 0.5\n}");
    const Part constant = p;  // records without write callbacks can be written const
    EXPECT_EQ(Json::ToText(constant).text, Json::ToText(p).text);
}

struct UIntSet {
    std::vector<std::uint32_t> valueData;
    SA_JSON_FIELDS(UIntSet, valueData)
};
struct Achieved {
    UIntSet achieved;
    SA_JSON_FIELDS(Achieved, achieved)
};
struct Item {
    std::string id;
    std::string value;
    SA_JSON_FIELDS(Item, id, value)
};
struct Items {
    std::vector<Item> items;
    SA_JSON_FIELDS(Items, items)
};

TEST(Json, ExactBytesOfSavedFiles) {
    Achieved a;
    EXPECT_EQ(Json::ToText(a).text, R"({"achieved":{"valueData":[]}})");
    a.achieved.valueData = {1440244082u, 3158182792u};
    EXPECT_EQ(Json::ToText(a).text, R"({"achieved":{"valueData":[1440244082,3158182792]}})");
    Items items;
    items.items.push_back({"PlayerLevel", "3"});
    EXPECT_EQ(Json::ToText(items).text, R"({"items":[{"id":"PlayerLevel","value":"3"}]})");
}

TEST(Json, FloatsAndBadTextAreWrittenSafely) {
    struct Case {
        float value;
        const char* text;
    };
    // These include the largest finite float, the smallest above zero, and negative zero with its
    // sign kept. NaN and infinity have no JSON form and become null, which a float field refuses
    // on reading, so such a field then keeps the value it had.
    const Case cases[] = {
        {0.1f, "0.1"}, {1.0f, "1.0"}, {-0.0f, "-0.0"}, {3.4028235e38f, "3.4028235e+38"}, {1e-45f, "1e-45"},
        {NAN, "null"}, {INFINITY, "null"},
    };
    for (const auto& c : cases) {
        Part p;
        p.rotation = c.value;
        EXPECT_EQ(Json::ToText(p).text, std::string(R"({"position":{"x":0.0,"y":0.0},"prevPosition":{"x":0.0,"y":0.0},"rotation":)") + c.text + "}");
    }
    // A damaged name never fails a save.
    Item item{"a\xFF" "b", "\x01"};
    // The byte FF does not occur in UTF-8 and is replaced by EF BF BD, the replacement character
    // U+FFFD; the control character 01 is written as an escape.
    const auto r = Json::ToText(item);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.text, "{\"id\":\"a\xEF\xBF\xBD" "b\",\"value\":\"\\u0001\"}");
}

TEST(Json, ReadingOverKeepsWhatTheTextLacks) {
    Everything e = Filled();
    const auto r = Json::ReadOver(
        R"({"count":12,"unknown":{"deep":[1,2]},"head":{"rotation":1.0,"extra":true},"v3":{"z":9},"maybe":null,)"
        R"("count":13,"shape":{"$type":"Tests.Json.Circle","radius":4}})",
        e);
    // Ok means no mismatch at all: the keys "unknown" and "extra", which no field has, are passed
    // over in silence.
    ASSERT_TRUE(r.Ok()) << r.Describe();
    EXPECT_EQ(e.count, 13);  // the last of a repeated key wins
    EXPECT_EQ(e.head.rotation, 1.0f);
    EXPECT_EQ(e.head.position, Vector2(1.5f, -2.0f));  // missing nested key kept
    EXPECT_EQ(e.v3, Vector3(1.0f, 2.0f, 9.0f));
    // Null is a proper value for an optional and empties it, whereas a float field reports null as
    // a mismatch.
    EXPECT_FALSE(e.maybe.has_value());
    EXPECT_EQ(e.name, Filled().name);
    EXPECT_EQ(e.ids, Filled().ids);
    // The same type is read over in place: its scale stays.
    auto* circle = dynamic_cast<Circle*>(e.shape.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius, 4.0f);

    // A list is replaced whole, its elements starting from their defaults.
    ASSERT_TRUE(Json::ReadOver(R"({"parts":[{"rotation":2}]})", e).Ok());
    ASSERT_EQ(e.parts.size(), 1u);
    EXPECT_EQ(e.parts[0].rotation, 2.0f);
    EXPECT_EQ(e.parts[0].position, Vector2(0.0f, 0.0f));

    // Read as new: constructor defaults for what the text lacks.
    Everything fresh = Filled();
    // The record starts out filled, yet name and shape come back empty, since ReadNew does not
    // build on the values it is handed.
    ASSERT_TRUE(Json::ReadNew(R"({"count":1})", fresh).Ok());
    EXPECT_EQ(fresh.count, 1);
    EXPECT_EQ(fresh.name, "");
    EXPECT_EQ(fresh.shape, nullptr);
}

TEST(Json, WrongKindsKeepTheFieldAndReportTheirPath) {
    struct Case {
        const char* text;
        const char* mismatch;
    };
    // Each text has one fault, and the second column is the path and reason it has to give. A
    // number can fail by size, as 3000000000 does past the int32 maximum of 2147483647, by form,
    // as 3.5 does, or by meaning, as 3 does for FoodType, which has no such value. List elements
    // appear as ids[1], nested fields as head.position.x.
    const Case cases[] = {
        {R"({"count":3000000000})", "count: expected int32, got 3000000000"},
        {R"({"count":3e9})", "count: expected int32, got 3e+09"},
        {R"({"count":3.5})", "count: expected int32, got 3.5"},
        {R"({"count":"3"})", "count: expected int32, got a string"},
        {R"({"id":-1})", "id: expected uint32, got -1"},
        {R"({"huge":-1})", "huge: expected uint64, got -1"},
        {R"({"big":18446744073709551615})", "big: expected int64, got 18446744073709551615"},
        {R"({"flag":1})", "flag: expected true or false, got 1"},
        {R"({"ratio":null})", "ratio: expected a number, got null"},
        {R"({"name":5})", "name: expected a string, got 5"},
        {R"({"food":3})", "food: enum value out of range, got 3"},
        {R"({"mode":256})", "mode: expected an enum integer, got 256"},
        {R"({"head":[]})", "head: expected an object, got an array"},
        {R"({"head":{"position":{"x":"1"}}})", "head.position.x: expected a number, got a string"},
        {R"({"ids":[1,-2,3]})", "ids[1]: expected uint32, got -2"},
        {R"({"maybe":"x"})", "maybe: expected int32, got a string"},
        {R"({"maybePart":[]})", "maybePart: expected an object, got an array"},
        {R"({"color32":{"r":256}})", "color32.r: expected uint8, got 256"},
        {R"({"shapes":{}})", "shapes: expected an array, got an object"},
    };
    for (const auto& c : cases) {
        Everything e = Filled();
        const auto r = Json::ReadOver(c.text, e);
        EXPECT_EQ(r.outcome, Json::ReadOutcome::OkWithMismatches) << c.text;
        EXPECT_THAT(r.mismatches, ElementsAre(c.mismatch)) << c.text;
        EXPECT_EQ(Json::ToText(e).text, FilledText) << c.text;  // nothing changed
    }
}

TEST(Json, OneBadElementKeepsTheOldList) {
    Everything e = Filled();
    auto r = Json::ReadOver(R"({"ids":[7,"x",9],"parts":[{},5],"bits":[true,0]})", e);
    EXPECT_EQ(r.outcome, Json::ReadOutcome::OkWithMismatches);
    // The mismatches follow the order of the fields, not of the text: parts is declared before
    // ids, so its line comes first although ids stands first in the text.
    EXPECT_THAT(r.mismatches, ElementsAre("parts[1]: expected an object, got 5", "ids[1]: expected uint32, got a string",
                                          "bits[1]: expected true or false, got 0"));
    EXPECT_EQ(e.ids, Filled().ids);
    EXPECT_EQ(e.parts.size(), 2u);
    EXPECT_EQ(e.bits, Filled().bits);

    // A bad field inside an element only keeps that field's default.
    r = Json::ReadOver(R"({"parts":[{"rotation":"x","position":{"x":4,"y":5}}]})", e);
    EXPECT_THAT(r.mismatches, ElementsAre("parts[0].rotation: expected a number, got a string"));
    ASSERT_EQ(e.parts.size(), 1u);
    EXPECT_EQ(e.parts[0].position, Vector2(4.0f, 5.0f));
    EXPECT_EQ(e.parts[0].rotation, 0.0f);
}

TEST(Json, PolymorphicValuesCheckTheirType) {
    Everything e = Filled();
    auto r = Json::ReadOver(R"({"shape":{"$type":"Tests.Json.Nope"}})", e);
    EXPECT_THAT(r.mismatches, ElementsAre(R"(shape: unknown type "Tests.Json.Nope" for Tests.Json.Shape)"));
    // Unlike a wrong kind in other fields, an unknown type does not keep the old value: the Circle
    // that was there is gone and the pointer is null.
    EXPECT_EQ(e.shape, nullptr);

    e = Filled();
    r = Json::ReadOver(R"({"shape":{"$type":"Tests.Json.Stranger"}})", e);
    EXPECT_THAT(r.mismatches, ElementsAre(R"(shape: unknown type "Tests.Json.Stranger" for Tests.Json.Shape)"));
    EXPECT_EQ(e.shape, nullptr);

    e = Filled();
    r = Json::ReadOver(R"({"shape":{"radius":1}})", e);
    EXPECT_THAT(r.mismatches, ElementsAre(R"(shape: missing "$type")"));

    // Another type replaces the object, starting from its defaults.
    e = Filled();
    r = Json::ReadOver(R"({"shape":{"$type":"Tests.Json.Square","side":8},"shapes":[null,{"$type":"Tests.Json.Circle"}]})", e);
    ASSERT_TRUE(r.Ok()) << r.Describe();
    auto* square = dynamic_cast<Square*>(e.shape.get());
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->side, 8);
    ASSERT_EQ(e.shapes.size(), 2u);
    EXPECT_EQ(e.shapes[0], nullptr);
    EXPECT_NE(dynamic_cast<Circle*>(e.shapes[1].get()), nullptr);
}

TEST(Json, BrokenTextFailsWithNothingApplied) {
    struct Case {
        std::string text;
        std::size_t cap;
        std::string error;
    };
    // Offset 11 is the end of the first text, which has 11 bytes and stops after the comma. The
    // fourth text is as long and so exceeds its cap of 5. In the last one 1e39 lies beyond the
    // largest float, about 3.4e38, and that fails the whole read instead of giving a mismatch on
    // ratio.
    const Case cases[] = {
        {R"({"count":1,)", Json::DefaultCap, "JSON syntax error at offset 11"},
        {R"([1,2])", Json::DefaultCap, "The top level is not an object"},
        {R"("text")", Json::DefaultCap, "The top level is not an object"},
        {R"({"count":1})", 5, "The text is larger than 5 bytes"},
        {"", Json::DefaultCap, "JSON syntax error at offset 0"},
        {R"({"ratio":1e39})", Json::DefaultCap, "JSON error"},
    };
    for (const auto& c : cases) {
        Everything e = Filled();
        auto r = Json::ReadOver(c.text, e, c.cap);
        EXPECT_TRUE(r.Failed()) << c.text;
        EXPECT_TRUE(r.error.starts_with(c.error)) << c.text << " -> " << r.error;
        EXPECT_EQ(Json::ToText(e).text, FilledText);
        // ReadNew leaves the record alone on failure as well: the old values are still there
        // afterwards, not the defaults.
        r = Json::ReadNew(c.text, e, c.cap);
        EXPECT_TRUE(r.Failed());
        EXPECT_EQ(Json::ToText(e).text, FilledText);
    }
    // Bad UTF-8 inside a string is repaired, not a reason to fail.
    Item item;
    ASSERT_TRUE(Json::ReadOver("{\"id\":\"a\xFF\"}", item).Ok());
    EXPECT_EQ(item.id, "a\xEF\xBF\xBD");
}

// Filled by the callbacks of Inner and Outer in the order they run. It outlives each test, so it
// has to be cleared before a step whose calls are compared.
std::vector<std::string> calls;

struct Inner {
    int n = 0;
    void OnBeforeSerialize() { calls.push_back("inner before"); }
    void OnAfterDeserialize() { calls.push_back("inner after " + std::to_string(n)); }
    SA_JSON_FIELDS(Inner, n)
};

// throwAfter is a JSON field itself, so the text that is read decides whether the callback after
// the read throws.
struct Outer {
    Inner first;
    std::vector<Inner> more;
    bool throwAfter = false;
    void OnBeforeSerialize() { calls.push_back("outer before"); }
    void OnAfterDeserialize() {
        calls.push_back("outer after");
        if (throwAfter) throw InvalidOperationError("cannot rebuild");
    }
    SA_JSON_FIELDS(Outer, first, more, throwAfter)
};

TEST(Json, CallbacksRunAroundTheFieldsInnerFirst) {
    calls.clear();
    Outer o;
    o.more.resize(1);
    ASSERT_TRUE(Json::ToText(o).ok);
    // On writing, the outer callback runs before those of the records it holds; the two inner
    // calls are for first and for the one element of more.
    EXPECT_THAT(calls, ElementsAre("outer before", "inner before", "inner before"));

    calls.clear();
    auto r = Json::ReadOver(R"({"first":{"n":1},"more":[{"n":2},{"n":"x"}]})", o);
    EXPECT_EQ(r.outcome, Json::ReadOutcome::OkWithMismatches);
    // On reading the order turns round: inner records are complete before the outer callback sees
    // them. The third line ends in 0 because "x" is no number; that mismatch keeps the default,
    // and the callback runs all the same.
    EXPECT_THAT(calls, ElementsAre("inner after 1", "inner after 2", "inner after 0", "outer after"));

    calls.clear();
    EXPECT_TRUE(Json::ReadOver(R"({"first":)", o).Failed());
    EXPECT_TRUE(calls.empty());

    const auto thrown = Json::ReadOver(R"({"throwAfter":true})", o);
    EXPECT_TRUE(thrown.Failed());
    // The exception does not leave ReadOver; its type name and message become the error of a
    // failed read.
    EXPECT_EQ(thrown.error, "InvalidOperationError: cannot rebuild");
}

struct Thrower {
    int n = 0;
    void OnBeforeSerialize() { throw InvalidOperationError("not ready"); }
    SA_JSON_FIELDS(Thrower, n)
};

TEST(Json, AThrowingWriteCallbackFailsTheWrite) {
    Thrower t;
    const auto r = Json::ToText(t);
    // The write reports the exception through ok and error, so a caller has to check ok before
    // using the text.
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "InvalidOperationError: not ready");

    // So does a value whose type is not registered for JSON.
    Everything e;
    e.shape = std::make_unique<Triangle>();
    const auto unregistered = Json::ToText(e);
    EXPECT_FALSE(unregistered.ok);
    EXPECT_EQ(unregistered.error, "InvalidOperationError: JSON: type Tests.Json.Triangle is not registered for JSON");
}

struct Node {
    std::vector<Node> children;
    SA_JSON_FIELDS(Node, children)
};

// Each level opens an object and an array, so the text nests twice as deep as the records: two
// levels give {"children":[{"children":[]}]}.
std::string NestedNodes(int levels) {
    std::string deep;
    for (int i = 0; i < levels; ++i) deep += R"({"children":[)";
    for (int i = 0; i < levels; ++i) deep += "]}";
    return deep;
}

TEST(Json, HostileNestingIsRefused) {
    // 250 records are 500 levels of text: parsed, then stopped by the record reader.
    Node n;
    auto r = Json::ReadOver(NestedNodes(250), n);
    EXPECT_EQ(r.outcome, Json::ReadOutcome::OkWithMismatches);
    ASSERT_EQ(r.mismatches.size(), 1u);
    EXPECT_THAT(r.mismatches[0], ::testing::EndsWith("].children[0]: nested deeper than 200 records"));
    // Deeper text is refused by the parse itself, with nothing applied.
    r = Json::ReadOver(NestedNodes(5000), n);
    // The text has 10,000 levels against a limit of 512, so the parse stops before the record
    // reader starts; this is a failure and not a mismatch.
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.error, "The JSON nests deeper than 512 arrays and objects");
}

// Brackets `levels` deep under "a", with a key after them, so that the value
// sits in an object that still grows.
std::string DeepMember(std::size_t levels) {
    // For two levels this gives {"version":1,"a":[[]],"b":{"i":4}}; the outer object adds one
    // level to those of the brackets.
    return R"({"version":1,"a":)" + std::string(levels, '[') + std::string(levels, ']') + R"(,"b":{"i":4}})";
}

TEST(Json, ParseRefusesNestingDeeperThanItsLimitBeforeBuildingIt) {
    struct Case {
        std::string text;
        bool ok;
    };
    // The limit is met exactly: 511 brackets and the outer object make 512 and pass, one more
    // makes 513 and fails. The last two texts are also broken, but the depth is reached first and
    // is what the error names.
    const Case cases[] = {
        {DeepMember(511), true},  // with the top-level object, 512 levels
        {DeepMember(512), false},
        {DeepMember(70000), false},  // once a stack overflow while the object grew
        {R"({"x":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"seq":41})", false},
        {std::string(100000, '['), false},  // refused before the end is ever seen
        {R"({"a":)" + std::string(70000, '[') + "x", false},  // broken past the limit: the depth is told
    };
    for (const auto& c : cases) {
        const auto r = Json::Parse(c.text);
        EXPECT_EQ(r.ok, c.ok) << c.text.size();
        if (!c.ok) {
            EXPECT_EQ(r.error, "The JSON nests deeper than 512 arrays and objects") << c.text.size();
        }
    }
    const auto wide = Json::ParseWide(DeepMember(70000));
    EXPECT_FALSE(wide.ok);
    EXPECT_EQ(wide.error, "The JSON nests deeper than 512 arrays and objects");
}

TEST(Json, ParseKeepsKeyOrderAndTheLastValueOfARepeatedKey) {
    const auto r = Json::Parse(R"({"z":1,"a":{"y":[1,{"q":2,"b":3}],"c":null},"z":5,"m":"t","a":7})");
    ASSERT_TRUE(r.ok) << r.error;
    // A repeated key keeps the place of its first appearance and takes the value of its last: z
    // stays in front with 5, and the whole object under a gives way to 7.
    EXPECT_EQ(Json::Dump(r.value), R"({"z":5,"a":7,"m":"t"})");
    const auto nested = Json::Parse(R"({"k":{"y":[1,{"q":2,"b":3}],"c":null,"y":true}})");
    ASSERT_TRUE(nested.ok);
    EXPECT_EQ(Json::Dump(nested.value), R"({"k":{"y":true,"c":null}})");

    // Many keys keep the order they were written in.
    Json::Value many = Json::Value::object();
    // 7919 and 3000 share no factor, so the product modulo 3000 meets each number from 0 to 2999
    // once, out of order: 0, 1919, 838 and so on. A parse that sorted its keys would therefore
    // fail the comparison below.
    for (int i = 0; i < 3000; ++i) many[std::to_string((i * 7919) % 3000)] = i;
    const std::string text = Json::Dump(many);
    const auto back = Json::Parse(text);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(Json::Dump(back.value), text);
}

}  // namespace JsonTests
