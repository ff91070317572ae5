#include "shared_data/challenges/ChallengeBase.h"

#include <algorithm>
#include <limits>

#include "engine/core/Delegate.h"

namespace SharedDataSystem::SharedVariablesChallenges {
namespace {

// Differences of two ints can leave the int range; they are worked out wide
// and clamped, so extreme edited targets cannot overflow.
int Clamped(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

std::int64_t ValueOf(const std::shared_ptr<SharedVarNumericRef>& ref) { return ref ? ref->IntValue() : 0; }
std::int64_t DefaultOf(const std::shared_ptr<SharedVarNumericRef>& ref) { return ref ? ref->DefaultIntValue() : 0; }

}  // namespace

bool Metric::Activated() const {
    const std::int64_t v = ValueOf(metric);
    switch (condition) {
        case MetricCondition::GreaterEqual: return v >= referenceValue;
        case MetricCondition::LessEqual: return v <= referenceValue;
    }
    return false;
}

int Metric::GetPointsDifference() const {
    const std::int64_t v = ValueOf(metric);
    const std::int64_t r = referenceValue;
    switch (condition) {
        case MetricCondition::GreaterEqual: return v <= r ? Clamped(r - v) : 0;
        case MetricCondition::LessEqual: return v >= r ? Clamped(v - r) : 0;
    }
    return 0;
}

int Metric::GetTotalPointsDifference() const {
    const std::int64_t d = DefaultOf(metric);
    const std::int64_t r = referenceValue;
    switch (condition) {
        case MetricCondition::GreaterEqual:
        case MetricCondition::LessEqual: return Clamped(r >= d ? r - d : d - r);
    }
    return 0;
}

Metric Metric::Cloned() const {
    return Metric(metric ? std::make_shared<SharedVarNumericRef>(*metric) : nullptr, condition, referenceValue);
}

MetricDefinition MetricDefinition::Cloned() const {
    MetricDefinition copy;
    copy._owner = _owner;
    copy.metric = metric ? std::make_shared<SharedVarNumericRef>(*metric) : nullptr;
    copy.tags = tags;
    return copy;
}

ChallengeBase::ChallengeBase(const ChallengeBase& other)
    : _uniqueId(other._uniqueId),
      _achieved(other._achieved),
      _active(other._active),
      _challengeName(other._challengeName),
      _description(other._description),
      _tags(other._tags),
      _forceAchieveFlag(other._forceAchieveFlag),
      _owner(other._owner) {
    _activationConditions.reserve(other._activationConditions.size());
    for (const Metric& m : other._activationConditions) _activationConditions.push_back(m.Cloned());
}

// A challenge that goes away must not stay behind in a variable's listeners.
ChallengeBase::~ChallengeBase() { UnsubscribeFromMetrics(); }

Engine::Action<int> ChallengeBase::MetricListener() {
    return Engine::Delegate::Of<&ChallengeBase::OnMetricValueChanged>(this);
}

void ChallengeBase::SetActive(bool active) {
    if (active) {
        if (_achieved) return;
        _active = true;
        _forceAchieveFlag = false;
        SubscribeToMetrics();
    } else {
        _active = false;
        UnsubscribeFromMetrics();
    }
}

bool ChallengeBase::IsMetricsActuated() const {
    if (_forceAchieveFlag) return true;
    if (_activationConditions.empty()) return false;
    for (const Metric& m : _activationConditions) {
        if (!m.Activated()) return false;
    }
    return true;
}

void ChallengeBase::Initialize(bool forceActivate) {
    SetActive(forceActivate);
    TryAchieve();
}

void ChallengeBase::TryAchieve() {
    if (_achieved || !_active || !IsMetricsActuated()) return;
    _achieved = true;
    UnsubscribeFromMetrics();
    _onAchieved.Invoke(*this);
}

void ChallengeBase::OnMetricValueChanged(int /*value*/) {
    if (!_achieved && _active) TryAchieve();
}

void ChallengeBase::ForceAchieve() {
    _forceAchieveFlag = true;
    TryAchieve();
}

void ChallengeBase::Reset() {
    _achieved = false;
    _forceAchieveFlag = false;
}

float ChallengeBase::Progress() const {
    if (_activationConditions.empty()) return 1.0f;
    std::int64_t total = 0;
    std::int64_t done = 0;
    for (const Metric& m : _activationConditions) {
        if (!m.metric) continue;
        const int t = m.GetTotalPointsDifference();
        const int p = m.GetPointsDifference();
        total += t;
        done += std::min(p, t);
    }
    if (total == 0) return 1.0f;
    return 1.0f - static_cast<float>(done) / static_cast<float>(total);
}

bool ChallengeBase::HasTag(const Tag& tag) const {
    return std::find(_tags.begin(), _tags.end(), tag) != _tags.end();
}

std::string ChallengeBase::TagsString() const {
    std::string out;
    for (std::size_t i = 0; i < _tags.size(); ++i) {
        if (i > 0) out += ", ";
        out += _tags[i].name;
    }
    return out;
}

void ChallengeBase::SubscribeToMetrics() {
    if (_subscribedToVariables || _achieved) return;
    _subscribedToVariables = true;
    for (Metric& m : _activationConditions) {
        if (m.metric) m.metric->AddListener(MetricListener(), false);
    }
}

void ChallengeBase::UnsubscribeFromMetrics() {
    if (!_subscribedToVariables) return;
    _subscribedToVariables = false;
    for (Metric& m : _activationConditions) {
        if (m.metric) m.metric->RemoveListener(MetricListener());
    }
}

void ChallengeBase::CopyTo(ChallengeBase& dst) const {
    dst._achieved = false;
    dst._owner = _owner;
    dst._active = _active;
    dst._challengeName = _challengeName;
    dst._description = _description;
    dst._tags = _tags;
    // The destination keeps its listening state, moved over to the new conditions.
    const bool wasSubscribed = dst._subscribedToVariables;
    dst.UnsubscribeFromMetrics();
    std::vector<Metric> conditions;
    conditions.reserve(_activationConditions.size());
    for (const Metric& m : _activationConditions) conditions.emplace_back(m.metric, m.condition, m.referenceValue);
    dst._activationConditions = std::move(conditions);
    if (wasSubscribed) dst.SubscribeToMetrics();
}

}  // namespace SharedDataSystem::SharedVariablesChallenges
