// Record JSON reader on hostile text: no crash, no leak, and whatever it
// accepts writes back to text that reads to the same record.
#include <cstdlib>

#include "engine/io/Json.h"

namespace {

using namespace Engine;

// One value below zero and one above, so both signs of a 16-bit enum can be written and read back.
enum class Kind : std::int16_t { A = -1, B = 7 };

class Base : public Typed {
    SA_TYPE(Base, "Fuzz.Json.Base", Engine::Typed)

public:
    std::string tag;
    SA_JSON_FIELDS(Base, tag)
};

class Derived : public Base {
    SA_TYPE(Derived, "Fuzz.Json.Derived", Base)

public:
    std::vector<float> values;
    SA_JSON_FIELDS_WITH_BASE(Derived, Base, values)
};

SA_JSON_POLYMORPHIC(Base);
SA_JSON_POLYMORPHIC(Derived);

struct Leaf {
    Vector2 pos;
    Rect rect;
    Color32 tint;
    std::optional<std::uint32_t> id;
    SA_JSON_FIELDS(Leaf, pos, rect, tint, id)
};

// A Tree can hold further Trees in children, so nested input sends the record reader into itself;
// kind, grid and poly add enums, lists of lists and objects chosen by type name.
struct Tree {
    bool flag = false;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float f = 0.0f;
    std::string s;
    Kind kind = Kind::A;
    std::vector<Leaf> leaves;
    std::vector<Tree> children;
    std::unique_ptr<Base> poly;
    std::vector<std::vector<std::int32_t>> grid;
    Quaternion q;
    Color c;
    Vector4 v4;
    SA_JSON_FIELDS(Tree, flag, i32, u32, i64, u64, f, s, kind, leaves, children, poly, grid, q, c, v4)
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Tree tree;
    const auto r = Json::ReadOver(text, tree);
    // Mismatches do not end the run, only a failed read does, so a partly filled Tree also has to
    // survive the round trip.
    if (r.Failed()) return 0;
    const auto written = Json::ToText(tree);
    if (!written.ok) std::abort();
    Tree again;
    const auto back = Json::ReadNew(written.text, again);
    // Stricter than the first read: the writer's own text has to come back without a single
    // mismatch.
    if (!back.Ok()) std::abort();
    // Texts are compared, not Trees, which declare no equality of their own.
    if (Json::ToText(again).text != written.text) std::abort();
    return 0;
}
