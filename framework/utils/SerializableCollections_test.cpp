/*
 * Drives the serializable dictionaries, the hash set and the type reference through the JSON
 * layer. The usual path is to fill a collection, write it with ToText, read the text into another
 * object with ReadOver and compare the contents. In the text a collection is plain lists, from
 * which its entries are rebuilt after reading. Damaged lists must therefore still give a defined
 * content instead of a failed read. The fixture's log shows whether such a read stayed silent or
 * reported an error.
 */
#include "framework/utils/SerializableCollections.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/io/Json.h"
#include "engine/testing/EngineTest.h"
#include "framework/utils/SerializableType.h"

namespace Framework::Utils {
namespace {

namespace Json = Engine::Json;
using Engine::LogLevel;

// Copies the entries in iteration order. Comparing the resulting vectors is order-sensitive, so
// the tests using this also pin the order in which a dictionary iterates.
template <typename Map>
std::vector<std::pair<std::string, int>> Entries(const Map& map) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& e : map) out.emplace_back(e.first, e.second);
    return out;
}

using Pairs = std::vector<std::pair<std::string, int>>;

class SerializableCollectionsTest : public Engine::Testing::EngineTest {};

TEST_F(SerializableCollectionsTest, DictionaryWritesAlignedListsAndReadsBack) {
    EngineSerializedDictionary<std::string, int> dict;
    dict.Set("a", 1);
    dict.Set("b", 2);
    const auto text = Json::ToText(dict);
    ASSERT_TRUE(text.ok);
    // The two lists are tied by index alone: the key at position i belongs to the value at
    // position i.
    EXPECT_EQ(text.text, R"({"keyData":["a","b"],"valueData":[1,2]})");

    EngineSerializedDictionary<std::string, int> loaded;
    ASSERT_TRUE(Json::ReadOver(text.text, loaded).Ok());
    EXPECT_EQ(Entries(loaded), (Pairs{{"a", 1}, {"b", 2}}));
}

TEST_F(SerializableCollectionsTest, DamagedListsRebuildWithoutAMessage) {
    struct Case {
        const char* text;
        Pairs expected;
    };
    const Case cases[] = {
        {R"({"keyData":["a","a","b"],"valueData":[1,2]})", {{"a", 2}}},  // later value wins, b has no value
        {R"({"keyData":["a"],"valueData":[1,2,3]})", {{"a", 1}}},         // surplus values ignored
        {R"({"keyData":[],"valueData":[1]})", {}},
        {R"({})", {}},
    };
    for (const Case& c : cases) {
        EngineSerializedDictionary<std::string, int> dict;
        // This entry was never written to text, so it exists in the dictionary but in no stored
        // list. It must be gone after every read, even after {} which supplies no lists at all.
        dict.Set("stale", 9);
        ASSERT_FALSE(Json::ReadOver(c.text, dict).Failed()) << c.text;
        EXPECT_EQ(Entries(dict), c.expected) << c.text;
    }
    // Checked once after the loop, so one logged error in any of the cases fails the test.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0u);
}

TEST_F(SerializableCollectionsTest, HashSetDropsRepeatsAndRoundTrips) {
    EngineSerializedHashSet<int> set;
    ASSERT_FALSE(Json::ReadOver(R"({"valueData":[3,3,5]})", set).Failed());
    EXPECT_EQ(set.Count(), 2u);
    EXPECT_TRUE(set.Contains(3));
    EXPECT_TRUE(set.Contains(5));
    const auto text = Json::ToText(set);
    EXPECT_EQ(text.text, R"({"valueData":[3,5]})");

    // An element of the wrong kind keeps the old list: the set rebuilds from it.
    EngineSerializedHashSet<std::string> ids;
    ids.Add("eat-100");
    // Writing the set is what puts "eat-100" into its stored list. Without this step the refused
    // read below would have no old list to rebuild from.
    ASSERT_TRUE(Json::ToText(ids).ok);
    const auto r = Json::ReadOver(R"({"valueData":["kill-5",7]})", ids);
    // One bad element refuses the whole list: "kill-5" is a valid string, yet it is not taken over
    // either.
    EXPECT_EQ(r.outcome, Json::ReadOutcome::OkWithMismatches);
    EXPECT_EQ(ids.Count(), 1u);
    EXPECT_TRUE(ids.Contains("eat-100"));
}

class Module : public Engine::Typed {
    SA_TYPE(Module, "Framework.Utils.Tests.Module", Engine::Typed)
public:
    int priority = 0;
    SA_JSON_FIELDS(Module, priority)
};
class AdsModule : public Module {
    SA_TYPE(AdsModule, "Framework.Utils.Tests.AdsModule", Module)
public:
    std::string network = "none";
    SA_JSON_FIELDS_WITH_BASE(AdsModule, Module, network)
};
// The dictionary below holds both a plain Module and an AdsModule through Module pointers, so both
// types are registered.
SA_JSON_POLYMORPHIC(Module);
SA_JSON_POLYMORPHIC(AdsModule);

TEST_F(SerializableCollectionsTest, ReferenceDictionaryKeepsDerivedTypes) {
    EngineSerializeReferenceDictionary<std::string, Module> modules;
    auto ads = std::make_shared<AdsModule>();
    ads->priority = 2;
    // Both fields get values other than their defaults, 0 and "none", so a field lost on the way
    // would show.
    ads->network = "stand-in";
    modules.Set("ads", ads);
    modules.Set("base", std::make_shared<Module>());
    const auto text = Json::ToText(modules);
    ASSERT_TRUE(text.ok) << text.error;

    EngineSerializeReferenceDictionary<std::string, Module> loaded;
    ASSERT_TRUE(Json::ReadOver(text.text, loaded).Ok());
    ASSERT_EQ(loaded.Count(), 2u);
    // The cast gives null if the entry came back as a plain Module, which is how a lost derived
    // type would appear.
    const auto* back = dynamic_cast<const AdsModule*>(loaded.At("ads").get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->priority, 2);
    EXPECT_EQ(back->network, "stand-in");
    // Compares the exact type; a cast to Module would also accept a derived object.
    EXPECT_EQ(loaded.At("base")->GetType(), Module::StaticType());
}

TEST_F(SerializableCollectionsTest, GraphDictionaryStoresValuesInBinary) {
    GraphSerializedDictionary<std::string, float> dict;
    // 1.5 and -2.0 are exact in binary, so the values can be compared for equality after the round
    // trip.
    dict.Set("speed", 1.5f);
    dict.Set("zoom", -2.0f);
    const auto text = Json::ToText(dict);
    ASSERT_TRUE(text.ok);
    GraphSerializedDictionary<std::string, float> loaded;
    ASSERT_TRUE(Json::ReadOver(text.text, loaded).Ok());
    ASSERT_EQ(loaded.Count(), 2u);
    EXPECT_EQ(loaded.At("speed"), 1.5f);
    EXPECT_EQ(loaded.At("zoom"), -2.0f);

    // Empty bytes: empty, silently.
    ASSERT_TRUE(Json::ReadOver(R"({"keyData":["a"],"valueData":[]})", loaded).Ok());
    // Two entries were loaded before this read. Zero shows that they are dropped, and that a key
    // without a value adds nothing.
    EXPECT_EQ(loaded.Count(), 0u);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0u);

    // Bytes that are not a list of values: logged, empty.
    AllowErrors();
    for (const char* bad : {R"({"keyData":["a"],"valueData":[255,1]})",       // not CBOR
                            R"({"keyData":["a"],"valueData":[161,97,97,1]})",  // a map, not a list
                            R"({"keyData":["a"],"valueData":[129,97,97]})"}) {  // a string where a float goes
        // Each bad input must log exactly one error, so the count starts afresh for each.
        log.Clear();
        ASSERT_FALSE(Json::ReadOver(bad, loaded).Failed()) << bad;
        EXPECT_EQ(loaded.Count(), 0u) << bad;
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1u) << bad;
    }
    // Deep nesting stops at the limit instead of the stack.
    Engine::Bytes deep(100000, 0x81);
    GraphSerializedDictionary<std::string, float> nested;
    nested.valueData = deep;
    // The bytes are set directly and the hook is called by hand, so the JSON reader takes no part
    // in this check.
    nested.OnAfterDeserialize();
    EXPECT_EQ(nested.Count(), 0u);
}

class Platform : public Engine::Typed {
    SA_TYPE(Platform, "Framework.Utils.Tests.Platform", Engine::Typed)
};

TEST_F(SerializableCollectionsTest, TypeReferenceResolvesByName) {
    const SerializableType none(nullptr);
    EXPECT_EQ(none.AssemblyQualifiedName(), "");
    EXPECT_EQ(none.Name(), "Null");
    EXPECT_EQ(none.GetHashCode(), 0u);
    // The reference holds no type, yet it does not equal a null pointer: Equals on a TypeInfo
    // pointer demands a non-null one. The cast selects that overload.
    EXPECT_FALSE(none == static_cast<const Engine::TypeInfo*>(nullptr));

    const SerializableType full(Platform::StaticType());
    EXPECT_EQ(full.AssemblyQualifiedName(), "Framework.Utils.Tests.Platform, Game");
    EXPECT_EQ(full.Name(), "Platform");
    EXPECT_TRUE(full == &Platform::StaticType());
    EXPECT_TRUE(full != &Module::StaticType());

    // A shorter name of the same type is the same reference, and hashes alike.
    SerializableType partial;
    ASSERT_TRUE(Json::ReadOver(R"({"_assemblyQualifiedName":"Framework.Utils.Tests.Platform"})", partial).Ok());
    EXPECT_EQ(partial.SystemType(), &Platform::StaticType());
    EXPECT_TRUE(partial == full);
    // The stored strings differ, but both resolve to Platform and the hash is taken from the
    // resolved type's qualified name.
    EXPECT_EQ(partial.GetHashCode(), full.GetHashCode());

    // An unknown name is no type, without an error.
    SerializableType unknown;
    ASSERT_TRUE(Json::ReadOver(R"({"_assemblyQualifiedName":"Nowhere.Gone, Game"})", unknown).Ok());
    EXPECT_EQ(unknown.SystemType(), nullptr);
    EXPECT_EQ(unknown.Name(), "Null");
    // Zero is kept for an empty name; an unresolved one hashes its own text.
    EXPECT_NE(unknown.GetHashCode(), 0u);
    EXPECT_EQ(unknown.ToString(), "Nowhere.Gone, Game");

    const auto text = Json::ToText(const_cast<SerializableType&>(full));
    EXPECT_EQ(text.text, R"({"_assemblyQualifiedName":"Framework.Utils.Tests.Platform, Game"})");
}

}  // namespace
}  // namespace Framework::Utils
