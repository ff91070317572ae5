#pragma once
// Singleton bases: T is always the derived class itself (class X : public
// UniqueAuto<X>). The component bases differ in whether Get creates the
// instance and whether it survives scene loads. Get returns null when there
// is no live instance.
#include <mutex>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/utils/StaticResets.h"

namespace Framework::Utils {

namespace Detail {

// The instance of one singleton type: a weak handle, reset at the earliest
// start-up stage. A class derives from one singleton base only, so the
// bases share this holder per type.
template <typename T>
struct SingletonInstance {
    static Engine::Ref<T>& Instance() {
        StaticResets::Add(&Reset);
        return instance;
    }
    static void Reset() { instance.Reset(); }
    static inline Engine::Ref<T> instance;
};

// The creation step of the two plain bases: a component other than the
// instance destroys its whole object and is not the instance.
template <typename T>
bool ClaimComponent(T* self) {
    Engine::Ref<T>& instance = SingletonInstance<T>::Instance();
    if (instance && instance.Get() != self) {
        Engine::Destroy(self->GetSceneObject());
        return false;
    }
    instance = self;
    return true;
}

// The creation step of the two auto bases: they compare scene objects, so a
// second component on the instance's own object stays (and is not the instance).
template <typename T>
bool ClaimObject(T* self) {
    Engine::Ref<T>& instance = SingletonInstance<T>::Instance();
    if (instance && instance->GetSceneObject() != self->GetSceneObject()) {
        Engine::Destroy(self->GetSceneObject());
        return false;
    }
    if (!instance) instance = self;
    return true;
}

// Makes the scene object of T named with T's full name and its component.
template <typename T>
T* CreateInstance() {
    Engine::SceneObject* object = Engine::SceneObject::Create(Engine::TypeOf<T>().FullName());
    T* created = object->template AddComponent<T>();  // its creation step runs here
    Engine::Ref<T>& instance = SingletonInstance<T>::Instance();
    if (!instance) instance = created;
    return instance.Get();
}

}  // namespace Detail

// Get() of the non-creating bases is null before any instance woke.
template <typename T>
class Unique : public Engine::Behaviour {
    SA_TYPE(Unique, "Framework.Utils.Unique", Engine::Behaviour)

public:
    static T* Get() { return Detail::SingletonInstance<T>::Instance().Get(); }

protected:
    virtual void AwakeUniqueInstance() {}
    void Awake() override {
        if (Detail::ClaimComponent(static_cast<T*>(this))) AwakeUniqueInstance();
    }
};

template <typename T>
class UniquePersistent : public Engine::Behaviour {
    SA_TYPE(UniquePersistent, "Framework.Utils.UniquePersistent", Engine::Behaviour)

public:
    static T* Get() { return Detail::SingletonInstance<T>::Instance().Get(); }

protected:
    virtual void AwakeUniqueInstance() {}
    void Awake() override {
        if (!Detail::ClaimComponent(static_cast<T*>(this))) return;
        GetTransform()->SetParent(nullptr, true);
        Engine::SceneManager::SurviveSceneLoads(GetSceneObject());
        AwakeUniqueInstance();
    }
};

template <typename T>
class UniqueAuto : public Engine::Behaviour {
    SA_TYPE(UniqueAuto, "Framework.Utils.UniqueAuto", Engine::Behaviour)

public:
    static T* Get() {
        std::lock_guard lock(_lock);
        Engine::Ref<T>& instance = Detail::SingletonInstance<T>::Instance();
        if (!instance) {
            instance = Engine::FindObjectOfType<T>();
            if (Engine::CountObjectsOfType<T>() >= 2) return instance.Get();
            if (!instance) return Detail::CreateInstance<T>();
        }
        return instance.Get();
    }
    std::string Name() const { return Engine::TypeOf<T>().FullName(); }

protected:
    virtual void AwakeUniqueInstance() {}
    void Awake() override {
        if (Detail::ClaimObject(static_cast<T*>(this))) AwakeUniqueInstance();
    }

private:
    static inline std::recursive_mutex _lock;
};

template <typename T>
class UniqueAutoPersistent : public Engine::Behaviour {
    SA_TYPE(UniqueAutoPersistent, "Framework.Utils.UniqueAutoPersistent", Engine::Behaviour)

public:
    // Once the instance's object has been destroyed (at quit or by code) this
    // reads as null for the rest of the run and never creates a new one.
    static T* Get() {
        StaticResets::Add(&ResetQuitting);
        Engine::Ref<T>& instance = Detail::SingletonInstance<T>::Instance();
        if (_applicationIsQuitting) return instance.Get();
        std::lock_guard lock(Lock);
        if (instance) return instance.Get();
        instance = Engine::FindObjectOfType<T>();
        if (instance) return instance.Get();
        T* created = Detail::CreateInstance<T>();
        if (created != nullptr) Engine::SceneManager::SurviveSceneLoads(created->GetSceneObject());
        return created;
    }

protected:
    virtual void AwakeUniqueInstance() {}
    void Awake() override {
        StaticResets::Add(&ResetQuitting);
        if (!Detail::ClaimObject(static_cast<T*>(this))) return;
        T* instance = Detail::SingletonInstance<T>::Instance().Get();
        instance->GetTransform()->SetParent(nullptr, true);
        Engine::SceneManager::SurviveSceneLoads(instance->GetSceneObject());
        AwakeUniqueInstance();
    }
    void OnDestroy() override {
        T* instance = Detail::SingletonInstance<T>::Instance().Get();
        if (instance != nullptr && instance->GetSceneObject() == GetSceneObject()) _applicationIsQuitting = true;
    }

private:
    static void ResetQuitting() { _applicationIsQuitting = false; }
    static inline std::recursive_mutex Lock;
    static inline bool _applicationIsQuitting = false;
};

// A plain object made on first use with T's parameterless constructor.
template <typename T>
class UniqueAny {
public:
    static T* Get() {
        StaticResets::Add(&Reset);
        if (!Instance()) Instance() = std::make_unique<T>();
        return Instance().get();
    }

private:
    static void Reset() { Instance().reset(); }
    static std::unique_ptr<T>& Instance() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

// A settings asset loaded once from the resources under the short name of T,
// or, failing that, the first asset of type T already in memory.
template <typename T>
class SingletonSettingsAsset : public Engine::SettingsAsset {
    SA_TYPE(SingletonSettingsAsset, "Framework.Utils.SingletonSettingsAsset", Engine::SettingsAsset)

public:
    static const std::string& FileName() { return Engine::TypeOf<T>().Name(); }
    static const std::string& ResourcePath() { return FileName(); }

    static T* Get() {
        StaticResets::Add(&Reset);
        if (_instance) return _instance.Get();
        if (T* loaded = Engine::Resources::Load<T>(ResourcePath())) {
            _instance = loaded;
            return loaded;
        }
        Engine::ResourceStore::Get().ForEachAsset([](Engine::Object& asset) {
            if (_instance) return;
            if (auto* t = dynamic_cast<T*>(&asset)) _instance = t;
        });
        return _instance.Get();
    }

protected:
    SingletonSettingsAsset() = default;
    SingletonSettingsAsset(const SingletonSettingsAsset& other) = default;

private:
    static void Reset() { _instance.Reset(); }
    static inline Engine::Ref<T> _instance;
};

}  // namespace Framework::Utils
