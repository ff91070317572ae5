#pragma once
// A montage effect asset: an animated sprite sequence with a sound, a sound
// of a group, a chosen sound, or looped music. The montage manager plays a
// runtime copy of each asset (music assets excepted: they play themselves)
// and updates it every frame while it stays Active.
#include <string>

#include "engine/scene/Transform.h"
#include "framework/data/ResetableSettingsAsset.h"

namespace Krax {

class KraxEffectBase : public Framework::ResetableSettingsAsset {
    SA_TYPE(KraxEffectBase, "Krax.KraxEffectBase", Framework::ResetableSettingsAsset)

public:
    virtual bool Play() { return false; }
    virtual void AddToContainer(Engine::Transform* /*container*/) {}
    virtual void Resize() {}
    virtual void Stop() {}
    virtual void UpdateEffect(float /*dt*/) {}
    virtual void SetPosition(float /*x*/, float /*y*/) {}
    virtual void SetRotation(float /*rotation*/) {}
    virtual void SetScale(float /*scale*/) {}
    virtual bool Active() const { return _active; }
    virtual void SetActive(bool active) { _active = active; }

    // Editor data the effect cannot play with: false, with the field named in `error`.
    virtual bool Validate(std::string& /*error*/) const { return true; }

    // The engine calls this when the asset is enabled and when it is reset.
    void OnInit() override { _active = false; }

protected:
    KraxEffectBase() = default;
    KraxEffectBase(const KraxEffectBase&) = default;

    bool _active = false;
};

}  // namespace Krax
