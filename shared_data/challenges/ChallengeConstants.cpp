/*
 * Turns a JSON description of challenges and metric tags into the text of a C++ header.
 * ReadShippedChallenges checks the three lists one after another and fills a ShippedChallenges,
 * which GenerateChallengeConstants then writes out without further checks, so it depends on input
 * that passed the reader. Both sides use ConstantName: the reader to find names that would collide
 * as identifiers, the generator to write them. The order of the entries in the description is kept
 * in the output.
 */
#include "shared_data/challenges/ChallengeConstants.h"

#include <limits>
#include <unordered_set>

#include "engine/io/Json.h"
#include "shared_data/challenges/StringTagChallenges.h"

namespace SharedDataSystem::Challenges {
namespace {

namespace Json = Engine::Json;

// Entries are appended as they pass, so after a failure the list still holds those before the bad
// one.
bool ReadList(const Json::Value& root, const char* key, std::vector<ShippedEntry>& out, std::string& error) {
    const auto it = root.find(key);
    if (it == root.end() || !it->is_array()) {
        error = std::string("\"") + key + "\" is not a list";
        return false;
    }
    // Both sets live for one list only: an id or name may appear again in another list, since each
    // list becomes a struct of its own.
    std::unordered_set<std::uint32_t> ids;
    std::unordered_set<std::string> names;
    for (const Json::Value& e : *it) {
        const auto name = e.is_object() ? e.find("name") : e.end();
        const auto id = e.is_object() ? e.find("id") : e.end();
        // The order of the tests matters: the iterators are read only once the entry is known to
        // be an object that has the key. The id is compared as 64 bits before it is narrowed,
        // because 4294967296 cut to 32 bits would turn into 0.
        if (!e.is_object() || name == e.end() || !name->is_string() || name->get<std::string>().empty() ||
            id == e.end() || !id->is_number_unsigned() ||
            id->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
            error = std::string("an entry of \"") + key + "\" needs a name and a 32-bit id: " + Json::DumpPrefix(e);
            return false;
        }
        ShippedEntry entry{name->get<std::string>(), static_cast<std::uint32_t>(id->get<std::uint64_t>())};
        // Names are compared as identifiers, not as written: "A b" and "a B" give the same
        // constant and would declare it twice in one struct.
        if (entry.id == 0 || !ids.insert(entry.id).second || !names.insert(ConstantName(entry.name)).second) {
            error = std::string("\"") + key + "\" has an id of 0 or a repeated id or name: " + entry.name;
            return false;
        }
        out.push_back(std::move(entry));
    }
    return true;
}

// A JSON string brings its own quotation marks and escapes inner quotes and backslashes the way a
// C++ literal does.
std::string Quoted(std::string_view text) {
    Json::Value v = std::string(text);
    return Json::Dump(v);
}

// The constants are written before the map because the map's initializer refers to them, and a
// static member's initializer sees only what the struct has declared above it.
void IdClass(ChallengesCodeGenerator::Writer& w, const char* className, const std::vector<ShippedEntry>& entries) {
    w.WriteLine(std::string("struct ") + className);
    w.BeginBlock();
    for (const ShippedEntry& e : entries) {
        w.WriteLine("static constexpr std::uint32_t " + ConstantName(e.name) + " = " + std::to_string(e.id) + "u;");
    }
    w.buffer += '\n';  // blank lines without trailing spaces
    w.WriteLine("inline static const Engine::SlotOrderedMap<std::uint32_t, std::string> id2Name{");
    ++w.indentLevel;
    for (const ShippedEntry& e : entries) {
        std::string line = "{";
        line.append(ConstantName(e.name)).append(", ").append(Quoted(e.name)).append("},");
        w.WriteLine(line);
    }
    --w.indentLevel;
    w.WriteLine("};");
    w.EndBlock(";");
}

}  // namespace

std::string ConstantName(std::string_view name) {
    std::string id = ChallengesCodeGenerator::MakeIdentifier(name, "");
    // Only an ASCII capital in first place is changed; the rest keeps its case, so
    // "GlassesAndNose" becomes "glassesAndNose".
    if (!id.empty() && id[0] >= 'A' && id[0] <= 'Z') id[0] = static_cast<char>(id[0] - 'A' + 'a');
    return id;
}

bool ReadShippedChallenges(std::string_view json, ShippedChallenges& out, std::string& error) {
    out = {};
    Json::ParseResult parsed = Json::Parse(json);
    if (!parsed.ok || !parsed.value.is_object()) {
        error = parsed.ok ? "the top level is not an object" : parsed.error;
        return false;
    }
    // The first list that fails ends the reading, so the error is about that list and the later
    // ones stay empty.
    return ReadList(parsed.value, "levelChallenges", out.levelChallenges, error) &&
           ReadList(parsed.value, "hatChallenges", out.hatChallenges, error) &&
           ReadList(parsed.value, "metricTags", out.metricTags, error);
}

std::string GenerateChallengeConstants(const ShippedChallenges& shipped) {
    ChallengesCodeGenerator::Writer w;
    w.WriteLine("// This is automatically generated file. Don't modify it!");
    w.WriteLine("// Edit tools/challenge-constants/ShippedChallenges.json and run tools/challenge-constants to refresh it");
    w.WriteLine("#pragma once");
    w.WriteLine("#include <cstdint>");
    w.WriteLine("#include <string>");
    w.WriteLine("");
    w.WriteLine("#include \"engine/core/SlotOrderedMap.h\"");
    w.WriteLine("#include \"shared_data/challenges/ChallengeBase.h\"");
    w.WriteLine("");
    w.WriteLine("namespace SharedDataSystem::Challenges::Generated");
    w.BeginBlock();
    IdClass(w, "Challenge2", shipped.levelChallenges);
    w.buffer += '\n';
    IdClass(w, "HatChallenge", shipped.hatChallenges);
    w.buffer += '\n';
    w.WriteLine("struct MetricTag");
    w.BeginBlock();
    for (const ShippedEntry& e : shipped.metricTags) {
        w.WriteLine("inline static const SharedVariablesChallenges::Tag " + ConstantName(e.name) + "{" +
                    Quoted(e.name) + ", " + std::to_string(e.id) + "u};");
    }
    w.EndBlock(";");
    w.buffer += '\n';
    w.WriteLine("struct ChallengeTag {};");
    w.WriteLine("struct HatChallengeTag {};");
    w.WriteLine("struct HatMetricTag {};");
    // Closes the namespace, so unlike the structs it takes no semicolon.
    w.EndBlock();
    return w.buffer;
}

}  // namespace SharedDataSystem::Challenges
