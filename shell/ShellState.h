#pragma once
// The family of members every screen, popup and play state X of the shell
// carries. X declares
//
//   struct StateInputData : Shell::ShellStateData<X> { ...X's arguments... };
//   static std::shared_ptr<StateInputData> BuildStateData(...);
//
// and derives from ShellStateMembers<X> beside its state base, which gives X
// its typed InputData and its PreviousStateInputData. Each Show pushes X with
// the given options (none: the definition's defaults) and return data; once
// the stack has made and initialised X (after its OnPreInit and OnInit), the
// push's callback sets PreviousStateInputData to the input data of the state
// the stack reports as the previous one, stores the data as the base's and
// the typed input data, calls X::Initialize when X has one, then the caller's
// callback with the handle.
#include <functional>
#include <memory>
#include <utility>

#include "states/GameStateBase.h"
#include "states/GameStateInfo.h"
#include "states/GameStateManager.h"
#include "states/GameStateRecords.h"

namespace Shell {

template <typename X, typename Data>
class ShellStateMembers {
public:
    const std::shared_ptr<Data>& InputData() const { return _typedInputData; }
    void SetInputData(std::shared_ptr<Data> data) { _typedInputData = std::move(data); }
    const Framework::States::InputDataPtr& PreviousStateInputData() const { return _previousStateInputData; }
    void SetPreviousStateInputData(Framework::States::InputDataPtr data) { _previousStateInputData = std::move(data); }

private:
    std::shared_ptr<Data> _typedInputData;
    Framework::States::InputDataPtr _previousStateInputData;
};

template <typename X>
class ShellStateData : public Framework::States::IGameStateInputData,
                       public std::enable_shared_from_this<ShellStateData<X>> {
public:
    using Handle = Framework::States::GameStateInfo<X>;
    using BaseHandle = Framework::States::GameStateInfo<Framework::States::GameStateBase>;
    using PushOptionsPtr = Framework::States::PushOptionsPtr;
    using ReturnDataPtr = Framework::States::ReturnDataPtr;

    const Engine::TypeInfo* StateType() const override { return &X::StaticType(); }

    // With the typed handle.
    bool ShowTyped(std::function<void(const Handle&)> onInitialized, PushOptionsPtr pushOptions = nullptr,
                   ReturnDataPtr returnData = nullptr) {
        return Push(
            [cb = std::move(onInitialized)](const BaseHandle& info) {
                if (cb) cb(Handle(info));
            },
            std::move(pushOptions), std::move(returnData));
    }
    // The form the stack uses to show a state again from its history.
    bool Show(OnInitialized onInitialized, PushOptionsPtr pushOptions, ReturnDataPtr returnData) override {
        return Push(std::move(onInitialized), std::move(pushOptions), std::move(returnData));
    }
    bool Show(PushOptionsPtr pushOptions = nullptr, ReturnDataPtr returnData = nullptr) override {
        return Push(nullptr, std::move(pushOptions), std::move(returnData));
    }

private:
    bool Push(OnInitialized onInitialized, PushOptionsPtr pushOptions, ReturnDataPtr returnData) {
        using Framework::States::GameStateManager;
        auto self = std::static_pointer_cast<typename X::StateInputData>(this->shared_from_this());
        return GameStateManager::PushState(
            &X::StaticType(), std::move(pushOptions),
            [self, cb = std::move(onInitialized)](const BaseHandle& info) {
                if (X* state = Handle(info).State()) {
                    const BaseHandle previous = GameStateManager::PreviousStateInfo();
                    Framework::States::GameStateBase* before = previous.State();
                    state->SetPreviousStateInputData(before != nullptr ? before->InputData() : nullptr);
                    state->Framework::States::GameStateBase::SetInputData(self);
                    state->ShellStateMembers<X, typename X::StateInputData>::SetInputData(self);
                    if constexpr (requires { state->Initialize(); }) state->Initialize();
                }
                if (cb) cb(info);
            },
            nullptr, std::move(returnData));
    }
};

}  // namespace Shell
