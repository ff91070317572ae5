/*
 * Turns JSON text into the level and hat challenge sets, and keeps the shipped pair for later
 * callers. Text is first read into plain records, which are then checked field by field and
 * converted into challenges. One Checker goes through the whole read and holds the first fault; a
 * set is handed out only if it holds none by the end. The shipped loaders add file reading,
 * logging and a cache that lasts until ResetStatics.
 */
#include "shell/challenges/ChallengeContent.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/runtime/Application.h"
#include "shared_data/challenges/GeneratedChallenges.h"
#include "shared_data/variables/SharedVars.h"
#include "shell/skins/SkinsDb.h"

namespace Shell::ChallengeContent {

namespace {

namespace Challenges = SharedDataSystem::SharedVariablesChallenges;
using SharedDataSystem::ISharedVar;
using SharedDataSystem::SharedVarNumericRef;
using SharedDataSystem::Variables::Generated::SharedVars;
using MetricTag = SharedDataSystem::Challenges::Generated::MetricTag;

constexpr Engine::LogTag kTag{"[ChallengeContent] "};

// The file's records, before any check.
struct ConditionEntry {
    std::string variable;
    std::string condition;
    // Wider than the int it ends up in, so that 3000000000 reaches the range check and is refused
    // with the field's name.
    std::int64_t reference = 0;
    SA_JSON_FIELDS(ConditionEntry, variable, condition, reference)
};

struct MetricEntry {
    std::string variable;
    std::vector<std::string> tags;
    SA_JSON_FIELDS(MetricEntry, variable, tags)
};

// The initial values stand for keys the file leaves out. They equal the defaults of Challenge, and
// a change to one side has to be made on the other as well, since every one of these fields is
// copied over.
struct LevelEntry {
    std::uint32_t id = 0;
    std::string name;
    std::string description;
    std::vector<ConditionEntry> conditions;
    bool showIngameProgressBar = true;
    std::int64_t numReward = 0;
    std::int64_t maxReward = 20;
    float rewardIncrease = 1.3f;
    float metricIncrease = 1.4f;
    std::int64_t limitMetricValue = 0;
    bool showProgressInPercents = false;
    bool basedOnTime = false;
    bool inverseTime = false;
    SA_JSON_FIELDS(LevelEntry, id, name, description, conditions, showIngameProgressBar, numReward, maxReward,
                   rewardIncrease, metricIncrease, limitMetricValue, showProgressInPercents, basedOnTime, inverseTime)
};

// Type stays text here and is turned into an ItemType during the check. The sprite has no usable
// default: a hat without one is refused.
struct HatEntry {
    std::uint32_t id = 0;
    std::string name;
    std::string description;
    std::vector<ConditionEntry> conditions;
    bool enabled = true;
    std::string type = "Hat";
    std::string sprite;
    float scale = 1.0f;
    bool showProgressBar = true;
    SA_JSON_FIELDS(HatEntry, id, name, description, conditions, enabled, type, sprite, scale, showProgressBar)
};

// Any key may be missing. A file without challenges gives an empty level set, which is accepted,
// unlike a hat file without hats.
struct LevelFile {
    std::string storagePath = Challenges::LevelChallengesStoragePath;
    std::vector<MetricEntry> metrics;
    std::vector<LevelEntry> challenges;
    SA_JSON_FIELDS(LevelFile, storagePath, metrics, challenges)
};

struct HatFile {
    std::string storagePath = Challenges::HatChallengesStoragePath;
    std::vector<MetricEntry> metrics;
    std::vector<HatEntry> hats;
    SA_JSON_FIELDS(HatFile, storagePath, metrics, hats)
};

// The first fault found, as "<asset>: <field>: <what>".
class Checker {
public:
    explicit Checker(std::string_view asset) : _asset(asset) {}

    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    // Later faults are dropped, so callers may run several checks in a row without testing in
    // between; the order of those checks decides which fault is reported.
    void Fail(const std::string& field, const std::string& what) {
        if (_error.empty()) _error = Engine::Format("{0}: {1}: {2}", _asset, field, what);
    }
    // For the JSON reader's description, which is taken as it comes, with no field put in front.
    void FailWhole(const std::string& what) {
        if (_error.empty()) _error = Engine::Format("{0}: {1}", _asset, what);
    }

private:
    std::string _asset;
    std::string _error;
};

std::string At(std::string_view list, std::size_t i) { return Engine::Format("{0}[{1}]", list, i); }

// Matches the full name exactly, as in "Session/CollectedFood". Session variables are searched
// first, then persistent, then per-day ones, and the first match wins. Empty slots in the lists
// are skipped.
ISharedVar* FindVariable(std::string_view name) {
    for (ISharedVar* v : SharedVars::Session::AllVariables)
        if (v != nullptr && v->Name() == name) return v;
    for (ISharedVar* v : SharedVars::Persistent::AllVariables)
        if (v != nullptr && v->Name() == name) return v;
    for (ISharedVar* v : SharedVars::PerDay::AllVariables)
        if (v != nullptr && v->Name() == name) return v;
    return nullptr;
}

// Only these two tags can be named in a file; a further one has to be added to this list before
// content can use it.
std::optional<Challenges::Tag> FindMetricTag(std::string_view name) {
    for (const Challenges::Tag* t : {&MetricTag::sessional, &MetricTag::clearAfterChallenge}) {
        if (t->name == name) return *t;
    }
    return std::nullopt;
}

// Must pass before a 64-bit value from a file is cast to int, as the cast alone would quietly
// change a value that is too large.
bool FitsInt(std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// A plain file name inside the persistent folder.
bool IsPlainFileName(const std::string& name) {
    // The limit of 128 counts bytes, not characters.
    if (name.empty() || name == "." || name == ".." || name.size() > 128) return false;
    for (const char c : name) {
        // Where char is signed, bytes of 0x80 and above are negative and would count as control
        // characters; the unsigned copy lets UTF-8 names through.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

// Null comes back only together with a recorded fault. The reference is made from the variable's
// id and name.
std::shared_ptr<SharedVarNumericRef> Reference(Checker& check, const std::string& field, const std::string& name) {
    ISharedVar* v = FindVariable(name);
    if (v == nullptr) {
        check.Fail(field, Engine::Format("no shared variable \"{0}\"", name));
        return nullptr;
    }
    return std::make_shared<SharedVarNumericRef>(v->ID(), v->Name());
}

// The result is complete only if the checker holds no fault afterwards. A fault recorded before
// the call, such as a repeated id, also keeps the loop from running, so the list then comes back
// empty.
std::vector<Challenges::Metric> Conditions(Checker& check, const std::string& field,
                                           const std::vector<ConditionEntry>& entries) {
    std::vector<Challenges::Metric> out;
    if (entries.empty()) check.Fail(field, "a challenge needs at least one condition");
    for (std::size_t i = 0; i < entries.size() && !check.Failed(); ++i) {
        const ConditionEntry& e = entries[i];
        const std::string at = field + "[" + std::to_string(i) + "]";
        auto ref = Reference(check, at + ".variable", e.variable);
        Challenges::MetricCondition condition{};
        if (e.condition == "GreaterEqual") condition = Challenges::MetricCondition::GreaterEqual;
        else if (e.condition == "LessEqual") condition = Challenges::MetricCondition::LessEqual;
        else check.Fail(at + ".condition", Engine::Format("\"{0}\" is neither GreaterEqual nor LessEqual", e.condition));
        if (!FitsInt(e.reference)) check.Fail(at + ".reference", "outside the int range");
        // Leaves before the append, so a null reference, an unset condition or a cut-off number
        // never gets into the list.
        if (check.Failed()) break;
        out.emplace_back(std::move(ref), condition, static_cast<int>(e.reference));
    }
    return out;
}

// An empty list is fine here, unlike with conditions. An entry with a fault is still appended,
// possibly with a null metric, so the caller has to drop the result when the checker has failed.
std::vector<Challenges::MetricDefinition> Metrics(Checker& check, const std::vector<MetricEntry>& entries) {
    std::vector<Challenges::MetricDefinition> out;
    for (std::size_t i = 0; i < entries.size() && !check.Failed(); ++i) {
        const std::string at = At("metrics", i);
        Challenges::MetricDefinition d;
        d.metric = Reference(check, at + ".variable", entries[i].variable);
        for (std::size_t t = 0; t < entries[i].tags.size() && !check.Failed(); ++t) {
            const auto tag = FindMetricTag(entries[i].tags[t]);
            if (!tag) {
                check.Fail(at + ".tags[" + std::to_string(t) + "]",
                           Engine::Format("no metric tag \"{0}\"", entries[i].tags[t]));
            } else {
                d.tags.push_back(*tag);
            }
        }
        out.push_back(std::move(d));
    }
    return out;
}

// Id, name and description, shared by both kinds.
template <typename Entry>
void Common(Checker& check, const std::string& at, const Entry& e, std::unordered_set<std::uint32_t>& ids) {
    // The id set belongs to one file, so a level and a hat may share an id. With ids 7 and 7 the
    // second insert reports no insertion, and the fault lands on the later entry. An empty name is
    // allowed.
    if (e.id == 0) check.Fail(at + ".id", "0 is not an id");
    else if (!ids.insert(e.id).second) check.Fail(at + ".id", Engine::Format("{0} is used twice", e.id));
    if (e.description.empty()) check.Fail(at + ".description", "empty (a term id is needed)");
}

template <typename Set, typename File>
bool ReadFile(std::string_view text, Checker& check, File& file) {
    // Syntax and type errors end the read here, before any field is looked at. On false the
    // checker holds the reason.
    const Engine::Json::ReadResult r = Engine::Json::ReadNew(text, file);
    if (!r.Ok()) {
        check.FailWhole(r.Describe());
        return false;
    }
    if (!IsPlainFileName(file.storagePath)) {
        check.Fail("storagePath", Engine::Format("\"{0}\" is not a plain file name", file.storagePath));
        return false;
    }
    return true;
}

// Needed beside the range checks: NaN compares false with everything, so "f < 0" alone would let
// it pass.
bool Finite(float f) { return std::isfinite(f); }

}  // namespace

Loaded<ChallengesData> ReadLevelChallenges(std::string_view text, std::string_view asset) {
    Checker check(asset);
    LevelFile file;
    Loaded<ChallengesData> out;
    if (!ReadFile<ChallengesData>(text, check, file)) {
        out.error = check.Error();
        return out;
    }
    // Built in a local pointer, so a fault further down destroys the half-made set and out.set
    // stays null.
    auto set = std::make_unique<ChallengesData>();
    set->challengesDataStoragePath = file.storagePath;
    set->EditorMetrics() = Metrics(check, file.metrics);
    std::unordered_set<std::uint32_t> ids;
    for (std::size_t i = 0; i < file.challenges.size() && !check.Failed(); ++i) {
        const LevelEntry& e = file.challenges[i];
        const std::string at = At("challenges", i);
        Common(check, at, e, ids);
        auto c = std::make_unique<Challenge>();
        // Runs after Common, so an entry with id 0 and no conditions is reported for its id.
        c->AchieveConditions() = Conditions(check, at + ".conditions", e.conditions);
        if (!FitsInt(e.numReward) || e.numReward < 0) check.Fail(at + ".numReward", "must be 0 or more");
        if (!FitsInt(e.maxReward) || e.maxReward < 0) check.Fail(at + ".maxReward", "must be 0 or more");
        if (!Finite(e.rewardIncrease) || e.rewardIncrease < 0.0f)
            check.Fail(at + ".rewardIncrease", "must be a finite number of 0 or more");
        if (!Finite(e.metricIncrease) || e.metricIncrease <= 0.0f)
            check.Fail(at + ".metricIncrease", "must be a finite number above 0");
        if (!FitsInt(e.limitMetricValue)) check.Fail(at + ".limitMetricValue", "outside the int range");
        // GetProgressAsText reaches its time format only with a single condition; with two it
        // would show a percentage.
        if (e.basedOnTime && e.conditions.size() != 1)
            check.Fail(at + ".basedOnTime", "a time challenge has exactly one condition");
        if (e.inverseTime && !e.basedOnTime) check.Fail(at + ".inverseTime", "needs basedOnTime");
        // Everything below relies on the checks above, above all the casts to int.
        if (check.Failed()) break;
        c->SetUniqueId(e.id);
        c->SetName(e.name);
        c->SetDescription(e.description);
        c->showIngameProgressBar = e.showIngameProgressBar;
        c->numReward = static_cast<int>(e.numReward);
        c->maxReward = static_cast<int>(e.maxReward);
        c->rewardIncrease = e.rewardIncrease;
        c->metricIncrease = e.metricIncrease;
        c->limitMetricValue = static_cast<int>(e.limitMetricValue);
        c->showProgressInPercents = e.showProgressInPercents;
        c->basedOnTime = e.basedOnTime;
        c->inverseTime = e.inverseTime;
        set->EditorChallenges().push_back(std::move(c));
    }
    if (check.Failed()) {
        out.error = check.Error();
        return out;
    }
    // Called last, once the path, metrics and challenges are all in place.
    set->OnEnable();
    out.set = std::move(set);
    return out;
}

Loaded<HatChallengesData> ReadHatChallenges(std::string_view text, std::string_view asset,
                                            const Engine::SpriteAtlas* atlas) {
    Checker check(asset);
    HatFile file;
    Loaded<HatChallengesData> out;
    if (!ReadFile<HatChallengesData>(text, check, file)) {
        out.error = check.Error();
        return out;
    }
    auto set = std::make_unique<HatChallengesData>();
    set->challengesDataStoragePath = file.storagePath;
    set->EditorMetrics() = Metrics(check, file.metrics);
    std::unordered_set<std::uint32_t> ids;
    // Counts enabled hats only. Disabled ones are checked just as strictly and stay in the set.
    int enabled = 0;
    for (std::size_t i = 0; i < file.hats.size() && !check.Failed(); ++i) {
        const HatEntry& e = file.hats[i];
        const std::string at = At("hats", i);
        Common(check, at, e, ids);
        auto h = std::make_unique<HatChallenge>();
        h->AchieveConditions() = Conditions(check, at + ".conditions", e.conditions);
        if (e.type == "Hat") h->type = ItemType::Hat;
        else if (e.type == "Glasses") h->type = ItemType::Glasses;
        else check.Fail(at + ".type", Engine::Format("\"{0}\" is neither Hat nor Glasses", e.type));
        if (!Finite(e.scale) || e.scale <= 0.0f) check.Fail(at + ".scale", "must be a finite number above 0");
        if (e.sprite.empty()) {
            check.Fail(at + ".sprite", "empty");
        } else if (atlas != nullptr) {
            if (Engine::Sprite* s = atlas->GetSprite(e.sprite)) h->sprite = s;
            else check.Fail(at + ".sprite", Engine::Format("\"{0}\" is not in the snake atlas", e.sprite));
        }
        if (check.Failed()) break;
        if (e.enabled) ++enabled;
        h->SetUniqueId(e.id);
        h->SetName(e.name);
        h->SetDescription(e.description);
        // The same term id goes into both fields: the common description and the hat's own text.
        h->localizedDescription = e.description;
        h->enabled = e.enabled;
        h->scale = e.scale;
        h->showProgressBar = e.showProgressBar;
        set->EditorChallenges().push_back(std::move(h));
    }
    // Covers an empty list as well as one where every hat is disabled. An earlier fault is the one
    // reported.
    if (!check.Failed() && enabled == 0) check.Fail("hats", "no enabled hat");
    if (check.Failed()) {
        out.error = check.Error();
        return out;
    }
    set->OnEnable();
    out.set = std::move(set);
    return out;
}

namespace {

// Handed out by reference so that the loader can fill the slot and ResetStatics can empty it.
std::unique_ptr<ChallengesData>& ShippedLevels() {
    static std::unique_ptr<ChallengesData> set;
    return set;
}
std::unique_ptr<HatChallengesData>& ShippedHats() {
    static std::unique_ptr<HatChallengesData> set;
    return set;
}

// "LevelChallenges" becomes "<streaming assets>/settings/LevelChallenges.json". A failed read is
// logged here, so callers just return.
std::optional<std::string> ShippedText(const char* asset) {
    const std::string path = Engine::Application::StreamingAssetsPath() + "/settings/" + asset + ".json";
    Engine::TextReadResult r = Engine::ReadText(path);
    if (!r.Ok()) {
        kTag.Error(Engine::Format("{0}: the file settings/{0}.json can't be read", asset));
        return std::nullopt;
    }
    return std::move(r.text);
}

}  // namespace

// The cache owns the set; callers get a plain pointer that is good until ResetStatics. A failure
// isn't remembered, so the next call reads the file and logs again.
ChallengesData* LoadShippedLevelChallenges() {
    if (!ShippedLevels()) {
        const auto text = ShippedText(LevelAssetName);
        if (!text) return nullptr;
        Loaded<ChallengesData> loaded = ReadLevelChallenges(*text);
        if (!loaded.set) {
            kTag.Error(loaded.error);
            return nullptr;
        }
        ShippedLevels() = std::move(loaded.set);
    }
    return ShippedLevels().get();
}

HatChallengesData* LoadShippedHatChallenges() {
    if (!ShippedHats()) {
        const auto text = ShippedText(HatAssetName);
        if (!text) return nullptr;
        // Without a skin catalogue the hats are read with no atlas. Whatever the first successful
        // read made of the sprites stays cached until ResetStatics.
        const SkinsDb* skins = SkinsDb::LoadShipped();
        Loaded<HatChallengesData> loaded =
            ReadHatChallenges(*text, HatAssetName, skins != nullptr ? skins->ShippedAtlas() : nullptr);
        if (!loaded.set) {
            kTag.Error(loaded.error);
            return nullptr;
        }
        ShippedHats() = std::move(loaded.set);
    }
    return ShippedHats().get();
}

// Destroys both sets, so pointers handed out earlier must no longer be used. The next load call
// reads its file afresh.
void ResetStatics() {
    ShippedLevels().reset();
    ShippedHats().reset();
}

}  // namespace Shell::ChallengeContent
