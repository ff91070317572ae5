/*
 * Holds the list of shared signals that Signal::Get fills and Reset walks.
 */
#include "engine/core/Signal.h"

#include <vector>

namespace Engine {

namespace {
// Function-local, so the list exists even when a static initialiser registers a signal.
std::vector<SignalBase*>& Instances() {
    static std::vector<SignalBase*> instances;
    return instances;
}
}  // namespace

void SignalHub::Register(SignalBase* signal) { Instances().push_back(signal); }

void SignalHub::Reset() noexcept {
    for (SignalBase* s : Instances()) s->RemoveAllListeners();
}

std::size_t SignalHub::Count() noexcept { return Instances().size(); }

}  // namespace Engine
