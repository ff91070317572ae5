#pragma once
// Settings assets whose run-time state (the fields no editor sets) is reset
// each time the engine enables them: on load and on every re-enable.
#include "engine/core/TypeInfo.h"
#include "engine/assets/Resources.h"

namespace Framework {

class IResetable {
    SA_INTERFACE(IResetable, "Framework.IResetable")

public:
    virtual ~IResetable() = default;
    virtual int ResetInternalStateOrder() const = 0;
    virtual bool ResetAfterAwake() const = 0;
    virtual void ResetInternalState() = 0;
};

class ResetableSettingsAsset : public Engine::SettingsAsset, public IResetable {
    SA_TYPE(ResetableSettingsAsset, "Framework.ResetableSettingsAsset", Engine::SettingsAsset, IResetable)

public:
    int ResetInternalStateOrder() const override { return 0; }
    bool ResetAfterAwake() const override { return false; }
    void ResetInternalState() override { OnInit(); }

    void OnEnable() override { OnInit(); }
    void OnDisable() override {}
    void OnDestroy() override {}

protected:
    ResetableSettingsAsset() = default;
    ResetableSettingsAsset(const ResetableSettingsAsset&) = default;

    // Resets the run-time state.
    virtual void OnInit() = 0;
};

// A settings asset whose save and reset do nothing; the SDK's settings panel
// calls Save when it closes.
class DataStorageBase : public Engine::SettingsAsset {
    SA_SETTINGS(DataStorageBase, "Framework.DataStorageBase", Engine::SettingsAsset)

public:
    virtual void Save() {}
    virtual void ResetData() {}
};

}  // namespace Framework
