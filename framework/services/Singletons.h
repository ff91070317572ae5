#pragma once
// Singleton bases: T is always the derived class itself (class X : public
// UniqueAuto<X>). The component bases differ in whether Get creates the
// instance and whether it survives scene loads. Get returns null when there
// is no live instance.
#include <mutex>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/utils/StaticResets.h"

namespace Framework::Utils {

// Returned only by Get() of the non-creating bases before any instance woke.
template <typename T>
class Unique : public Engine::Behaviour {
    SA_TYPE(Unique, "Framework.Utils.Unique", Engine::Behaviour)

public:
    static T* Get() {
        Track();
        return _instance.Get();
    }

protected:
    virtual void AwakeUniqueInstance() {}
    void Awake() override {
        Track();
        T* self = static_cast<T*>(this);
        if (_instance && _instance.Get() != self) {
            Engine::Destroy(GetSceneObject());
            return;
        }
        _instance = self;
        AwakeUniqueInstance();
    }

private:
    static void Reset() { _instance.Reset(); }
    static void Track() { StaticResets::Add(&Reset); }
    static inline Engine::Ref<T> _instance;
};

template <typename T>
class UniquePersistent : public Engine::Behaviour {
    SA_TYPE(UniquePersistent, "Framework.Utils.UniquePersistent", Engine::Behaviour)

public:
    static T* Get() {
        Track();
        return _instance.Get();
    }

protected:
    virtual void AwakeUniqueInstance() {}
    void Awake() override {
        Track();
        T* self = static_cast<T*>(this);
        if (_instance && _instance.Get() != self) {
            Engine::Destroy(GetSceneObject());
            return;
        }
        GetTransform()->SetParent(nullptr, true);
        _instance = self;
        Engine::SceneManager::SurviveSceneLoads(GetSceneObject());
        AwakeUniqueInstance();
    }

private:
    static void Reset() { _instance.Reset(); }
    static void Track() { StaticResets::Add(&Reset); }
    static inline Engine::Ref<T> _instance;
};

template <typename T>
class UniqueAuto : public Engine::Behaviour {
    SA_TYPE(UniqueAuto, "Framework.Utils.UniqueAuto", Engine::Behaviour)

public:
    static T* Get() {
        Track();
        std::lock_guard lock(_lock);
        if (!_instance) {
            _instance = Engine::FindObjectOfType<T>();
            if (Engine::CountObjectsOfType<T>() >= 2) return _instance.Get();
            if (!_instance) {
                Engine::SceneObject* object = Engine::SceneObject::Create(Engine::TypeOf<T>().FullName());
                T* created = object->AddComponent<T>();  // its creation step runs here
                if (!_instance) _instance = created;
            }
        }
        return _instance.Get();
    }
    std::string Name() const { return Engine::TypeOf<T>().FullName(); }

protected:
    virtual void AwakeUniqueInstance() {}
    void Awake() override {
        Track();
        T* self = static_cast<T*>(this);
        if (_instance && _instance->GetSceneObject() != GetSceneObject()) {
            Engine::Destroy(GetSceneObject());
            return;
        }
        if (!_instance) _instance = self;
        AwakeUniqueInstance();
    }

private:
    static void Reset() { _instance.Reset(); }
    static void Track() { StaticResets::Add(&Reset); }
    static inline Engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
};

template <typename T>
class UniqueAutoPersistent : public Engine::Behaviour {
    SA_TYPE(UniqueAutoPersistent, "Framework.Utils.UniqueAutoPersistent", Engine::Behaviour)

public:
    // Once the instance's object has been destroyed (at quit or by code) this
    // reads as null for the rest of the run and never creates a new one.
    static T* Get() {
        Track();
        if (_applicationIsQuitting) return _instance.Get();
        std::lock_guard lock(Lock);
        if (_instance) return _instance.Get();
        _instance = Engine::FindObjectOfType<T>();
        if (_instance) return _instance.Get();
        Engine::SceneObject* object = Engine::SceneObject::Create(Engine::TypeOf<T>().FullName());
        T* created = object->AddComponent<T>();
        if (!_instance) _instance = created;
        if (T* instance = _instance.Get()) Engine::SceneManager::SurviveSceneLoads(instance->GetSceneObject());
        return _instance.Get();
    }

protected:
    virtual void AwakeUniqueInstance() {}
    void Awake() override {
        Track();
        T* self = static_cast<T*>(this);
        if (_instance && _instance->GetSceneObject() != GetSceneObject()) {
            Engine::Destroy(GetSceneObject());
            return;
        }
        if (!_instance) _instance = self;
        T* instance = _instance.Get();
        instance->GetTransform()->SetParent(nullptr, true);
        Engine::SceneManager::SurviveSceneLoads(instance->GetSceneObject());
        AwakeUniqueInstance();
    }
    void OnDestroy() override {
        T* instance = _instance.Get();
        if (instance != nullptr && instance->GetSceneObject() == GetSceneObject()) _applicationIsQuitting = true;
    }

private:
    static void Reset() {
        _instance.Reset();
        _applicationIsQuitting = false;
    }
    static void Track() { StaticResets::Add(&Reset); }
    static inline Engine::Ref<T> _instance;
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
