/*
 * Tracks whether a goal over shared variables has been met, driven by four flags: active,
 * achieved, subscribed and forced. SetActive(true) registers one listener for each condition that
 * has a reference. A variable write then runs OnMetricValueChanged, which hands over to
 * TryAchieve, and that asks IsMetricsActuated before it marks the challenge achieved, drops the
 * listeners and raises the event. After Reset the challenge hears writes again only through a new
 * subscription, as SetActive(true) makes.
 */
#include "shared_data/challenges/ChallengeBase.h"

#include <algorithm>

#include "engine/core/Delegate.h"
#include "shared_data/challenges/ChallengeModelCommon.h"

namespace SharedDataSystem::SharedVariablesChallenges {
namespace {

namespace Common = ChallengeModelCommon;

// A condition without a reference reads as 0, both for its current value and for its default.
std::int64_t ValueOf(const std::shared_ptr<SharedVarNumericRef>& ref) { return ref ? ref->IntValue() : 0; }
std::int64_t DefaultOf(const std::shared_ptr<SharedVarNumericRef>& ref) { return ref ? ref->DefaultIntValue() : 0; }

}  // namespace

bool Metric::Activated() const { return Common::ConditionHolds(condition, ValueOf(metric), referenceValue); }

int Metric::GetPointsDifference() const {
    return Common::PointsDifference(condition, ValueOf(metric), referenceValue);
}

int Metric::GetTotalPointsDifference() const {
    return Common::TotalPointsDifference(condition, DefaultOf(metric), referenceValue);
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

// The subscribed flag and the event keep their empty defaults, so a copy of a listening challenge
// can be marked active and still hear nothing until it subscribes itself.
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

// Adding and removing both build the delegate here, so that RemoveListener gets the same target
// that AddListener got.
Engine::Action<int> ChallengeBase::MetricListener() {
    return Engine::Delegate::Of<&ChallengeBase::OnMetricValueChanged>(this);
}

void ChallengeBase::SetActive(bool active) {
    if (active) {
        if (_achieved) return;
        _active = true;
        // A force request made while the challenge was inactive ends here; otherwise the next
        // variable change would achieve it whatever the conditions say.
        _forceAchieveFlag = false;
        SubscribeToMetrics();
    } else {
        _active = false;
        UnsubscribeFromMetrics();
    }
}

bool ChallengeBase::IsMetricsActuated() const {
    if (_forceAchieveFlag) return true;
    // Without this line the loop below would find nothing unmet and an empty list would count as
    // fulfilled.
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
    // The flag goes up before the event, so a handler that writes a variable or calls TryAchieve
    // again returns at the guard above instead of raising the event twice.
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

float ChallengeBase::Progress() const { return Common::Progress(_activationConditions); }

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
    // Activating twice must not register the listener twice, and an achieved challenge has nothing
    // left to wait for.
    if (_subscribedToVariables || _achieved) return;
    _subscribedToVariables = true;
    for (Metric& m : _activationConditions) {
        if (m.metric) m.metric->AddListener(MetricListener(), false);
    }
}

void ChallengeBase::UnsubscribeFromMetrics() {
    if (!_subscribedToVariables) return;
    _subscribedToVariables = false;
    // Removal walks the current conditions, so they must still hold the references that were
    // subscribed.
    for (Metric& m : _activationConditions) {
        if (m.metric) m.metric->RemoveListener(MetricListener());
    }
}

void ChallengeBase::CopyTo(ChallengeBase& dst) const {
    // Cleared first because SubscribeToMetrics at the end refuses an achieved challenge.
    dst._achieved = false;
    dst._owner = _owner;
    dst._active = _active;
    dst._challengeName = _challengeName;
    dst._description = _description;
    dst._tags = _tags;
    // The destination keeps its listening state, moved over to the new conditions.
    const bool wasSubscribed = dst._subscribedToVariables;
    // Must come before the list is replaced, while the old references are still there to be
    // unsubscribed.
    dst.UnsubscribeFromMetrics();
    std::vector<Metric> conditions;
    conditions.reserve(_activationConditions.size());
    for (const Metric& m : _activationConditions) conditions.emplace_back(m.metric, m.condition, m.referenceValue);
    dst._activationConditions = std::move(conditions);
    if (wasSubscribed) dst.SubscribeToMetrics();
}

}  // namespace SharedDataSystem::SharedVariablesChallenges
