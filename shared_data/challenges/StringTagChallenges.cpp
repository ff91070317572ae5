/*
 * Completion is driven by int shared variables: Initialize or SetEnabled puts a listener into each
 * condition's variable, a change leads to CheckComplete, and the first check that finds all
 * conditions holding latches _achieved, drops the listeners and then fires onComplete. The flags
 * _enabled, _achieved, _initialized and _listening decide which of these calls do anything, so
 * their order matters. The set's own part copies metric definitions and indexes them by tag in
 * OnInit, which has to run before GetAllMetrics can find a tag. The generator is separate: it
 * builds its text in a Writer and touches the disk only when that text differs.
 */
#include "shared_data/challenges/StringTagChallenges.h"

#include <algorithm>

#include "engine/io/Files.h"
#include "shared_data/challenges/ChallengeModelCommon.h"

namespace SharedDataSystem::Challenges {
namespace {

namespace Common = ChallengeModelCommon;

// An int variable behind the reference, or null; reads of anything else give 0
// instead of throwing out of a variable's listener.
SharedGenericVar<int>* IntVariableOf(const std::shared_ptr<SharedVarIntRef>& ref) {
    if (!ref) return nullptr;
    ISharedVar* v = ref->CachedVariable();
    // The type check has to come before the cast: static_cast verifies nothing at run time, so a
    // variable of another type would be read as if it held an int.
    if (v == nullptr || v->VariableType() != SharedVarValue<int>::Type) return nullptr;
    return static_cast<SharedGenericVar<int>*>(v);
}
std::int64_t ValueOf(const std::shared_ptr<SharedVarIntRef>& ref) {
    const SharedGenericVar<int>* v = IntVariableOf(ref);
    return v != nullptr ? v->Value() : 0;
}
std::int64_t DefaultOf(const std::shared_ptr<SharedVarIntRef>& ref) {
    const SharedGenericVar<int>* v = IntVariableOf(ref);
    return v != nullptr ? v->DefaultValue() : 0;
}

// Plain range checks do not depend on the locale, and the bytes of a non-ASCII UTF-8 letter fail
// all three, so such letters drop out of identifiers.
bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool MetricActivationCondition::Activated() const {
    return Common::ConditionHolds(condition, ValueOf(metric), referenceValue);
}

int MetricActivationCondition::GetPointsDifference() const {
    return Common::PointsDifference(condition, ValueOf(metric), referenceValue);
}

// Measures from the variable's default instead of its current value, so the total stays put while
// the metric moves.
int MetricActivationCondition::GetTotalPointsDifference() const {
    return Common::TotalPointsDifference(condition, DefaultOf(metric), referenceValue);
}

MetricActivationCondition MetricActivationCondition::Cloned() const {
    MetricActivationCondition copy = *this;
    // The struct copy above still shares the source's reference object; this line gives the copy
    // its own. A null reference stays null.
    copy.metric = metric ? std::make_shared<SharedVarIntRef>(*metric) : nullptr;
    return copy;
}

// _achieved is carried over, but onComplete, _initialized and _listening start out empty or false,
// so a copy needs its own callback and its own Initialize(). _owner still names the source's set
// until SetOwner is called.
ChallengeBase::ChallengeBase(const ChallengeBase& other)
    : _uniqueId(other._uniqueId),
      _achieved(other._achieved),
      _enabled(other._enabled),
      _challengeName(other._challengeName),
      _description(other._description),
      _owner(other._owner),
      _tags(other._tags) {
    for (const auto& c : other._activationConditions) _activationConditions.push_back(c.Cloned());
}

// The variables hold a delegate bound to this object; one left behind would be called after the
// object is gone.
ChallengeBase::~ChallengeBase() { UnsubscribeFromAllVariables(); }

Engine::Action<int> ChallengeBase::Listener() {
    // Built afresh for adding and for removing, so removal relies on two delegates of the same
    // method and object comparing equal.
    return Engine::Delegate::Of<&ChallengeBase::OnConditionMetricValueChanged>(this);
}

void ChallengeBase::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) UnsubscribeFromAllVariables();
    else if (!_achieved) SubscribeToAllVariables();
}

bool ChallengeBase::Completed() const {
    for (const auto& c : _activationConditions) {
        if (!c.Activated()) return false;
    }
    return true;
}

float ChallengeBase::Progress() const { return Common::Progress(_activationConditions); }

bool ChallengeBase::HasTag(const std::string& tag) const {
    return std::find(_tags.begin(), _tags.end(), tag) != _tags.end();
}

void ChallengeBase::Reset() {
    // Initialize returns early on either flag, so both are cleared. Reset alone does not
    // subscribe; ResetChallenges calls Initialize right after it.
    _achieved = false;
    _initialized = false;
}

void ChallengeBase::Initialize() {
    if (_achieved || _initialized || !_enabled) return;
    _initialized = true;
    SubscribeToAllVariables();
}

void ChallengeBase::CheckComplete() {
    if (_achieved || !_enabled || !Completed()) return;
    // The flag is set before the callback runs, so a callback that writes a metric cannot complete
    // the challenge a second time.
    _achieved = true;
    UnsubscribeFromAllVariables();
    if (onComplete) onComplete(*this);
}

// The new value is ignored because one metric is not enough to decide; CheckComplete reads every
// condition again.
void ChallengeBase::OnConditionMetricValueChanged(int /*value*/) {
    if (!_achieved && _enabled) CheckComplete();
}

void ChallengeBase::SubscribeToAllVariables() {
    _listening = true;
    for (auto& c : _activationConditions) {
        if (IntVariableOf(c.metric) != nullptr) c.metric->AddListener(Listener(), false);
    }
}

void ChallengeBase::UnsubscribeFromAllVariables() {
    if (!_listening) return;
    _listening = false;
    for (auto& c : _activationConditions) {
        if (IntVariableOf(c.metric) != nullptr) c.metric->RemoveListener(Listener());
    }
}

void ChallengeBase::CopyTo(ChallengeBase& dst) const {
    // This must come before the conditions are replaced, since afterwards dst could no longer
    // reach the variables that hold its listener.
    dst.UnsubscribeFromAllVariables();
    dst._description = _description;
    dst._enabled = _enabled;
    dst._achieved = false;
    dst._initialized = false;
    dst._owner = _owner;
    dst._challengeName = _challengeName;
    dst._tags = _tags;
    // Unlike the copy constructor, this shares the reference objects with the source. The unique
    // id and onComplete of dst are left as they were.
    dst._activationConditions = _activationConditions;
}

AbstractChallenges::MetricDefinition AbstractChallenges::MetricDefinition::Cloned() const {
    MetricDefinition copy = *this;
    copy.metric = metric ? std::make_shared<SharedVarIntRef>(*metric) : nullptr;
    return copy;
}

AbstractChallenges::AbstractChallenges(const AbstractChallenges& other)
    : Framework::ResetableSettingsAsset(other),
      challengesStoragePath(other.challengesStoragePath),
      metricTags(other.metricTags),
      challengesTags(other.challengesTags) {
    // _tagToMetric is not copied, because its entries would point at the source's references;
    // OnInit builds it from these clones.
    for (const MetricDefinition& m : other._metrics) _metrics.push_back(m.Cloned());
}

void AbstractChallenges::OnInit() { Common::IndexMetricsByTag(_metrics, this, _tagToMetric); }

std::vector<SharedVarIntRef*> AbstractChallenges::GetAllMetrics(StringTags tags) {
    return Common::MetricsOfTags<SharedVarIntRef>(_metrics, _tagToMetric, tags);
}

// --- generator ---------------------------------------------------------------

void ChallengesCodeGenerator::Writer::WriteIndent() {
    // The level is clamped at 0 because a negative count cast to size_t would become a huge
    // length. Level 2 gives 8 spaces.
    buffer.append(static_cast<std::size_t>(std::max(indentLevel, 0) * SPACES_PER_INDENT_LEVEL), ' ');
}

void ChallengesCodeGenerator::Writer::WriteLine(std::string_view text) {
    WriteIndent();
    buffer.append(text);
    buffer.push_back('\n');
}

void ChallengesCodeGenerator::Writer::BeginBlock() {
    WriteLine("{");
    ++indentLevel;
}

void ChallengesCodeGenerator::Writer::EndBlock(std::string_view tail) {
    // The level drops first so that the closing brace lines up with its opening one.
    --indentLevel;
    WriteLine(std::string("}").append(tail));
}

std::string ChallengesCodeGenerator::MakeIdentifier(std::string_view name, std::string_view suffix) {
    if (name.empty()) throw Engine::ArgumentError("The name must not be empty", "name");
    std::string out;
    if (name[0] >= '0' && name[0] <= '9') out.push_back('_');
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (!IsAsciiLetterOrDigit(c) && c != '_') continue;
        // Looks at the raw name, not at the output: in "boost -long" the character before "l" is
        // "-", so it stays lower case, while "survive n seconds" becomes "surviveNSeconds".
        if (i > 0 && name[i - 1] == ' ' && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        out.push_back(c);
    }
    out.append(suffix);
    return out;
}

std::string ChallengesCodeGenerator::GenerateText(const std::vector<std::pair<std::string, std::string>>& challenges,
                                                  const std::vector<std::string>& challengeTags,
                                                  const std::vector<std::string>& metricTags) {
    Writer w;
    auto constant = [&w](const std::string& name, const std::string& value) {
        std::string literal;
        for (char c : value) {
            // Quotes and backslashes are escaped to keep the generated literal intact: a"b is
            // written as a\"b.
            if (c == '"' || c == '\\') literal.push_back('\\');
            literal.push_back(c);
        }
        w.WriteLine("static constexpr const char* " + MakeIdentifier(name, "") + " = \"" + literal + "\";");
    };
    auto tagClass = [&](const char* className, const std::vector<std::string>& tags) {
        w.WriteLine("");
        w.WriteLine(std::string("struct ") + className);
        w.BeginBlock();
        for (const std::string& tag : tags) {
            // MakeIdentifier throws on an empty name, so one blank tag would otherwise abort the
            // whole text.
            if (!tag.empty()) constant(tag, tag);
        }
        w.EndBlock(";");
    };
    w.WriteLine("// This is automatically generated file. Don't modify it!");
    w.WriteLine("// Open Challenges asset and click 'Generate Constants' button if you want to refresh it");
    w.WriteLine("");
    w.WriteLine("namespace SharedDataSystem::Challenges::Generated");
    w.BeginBlock();
    w.WriteLine("struct Challenge");
    w.BeginBlock();
    for (const auto& [name, id] : challenges) constant(name, id);
    w.EndBlock(";");
    tagClass("ChallengeTag", challengeTags);
    tagClass("MetricTag", metricTags);
    w.EndBlock();
    return w.buffer;
}

bool ChallengesCodeGenerator::WriteIfChanged(const std::string& filePath, const std::string& text) {
    // A failed read, as for a file that does not exist yet, falls through to the write.
    const Engine::TextReadResult existing = Engine::ReadText(filePath);
    if (existing.Ok() && existing.text == text) return false;
    const Engine::FileWriteResult w = Engine::WriteTextAtomic(filePath, text);
    if (!w.Ok()) {
        Engine::Log::Error("[ChallengesCodeGenerator] " + w.Describe());
        // False here means a failed write, the same result as for unchanged text; only the log
        // tells the two apart.
        return false;
    }
    return true;
}

}  // namespace SharedDataSystem::Challenges
