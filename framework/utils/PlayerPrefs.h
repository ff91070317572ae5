#pragma once
// Typed handles on one key of the preferences store (consent answers, the
// A/B assignment, the rate-us game count, a portal's best score). The store
// is the only copy: every read goes to it, every write goes to it and saves
// it, so writes belong to rare events, never to a frame.
//
// A bool is kept as the integer 1 or 0; only 1 reads as true.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/io/Preferences.h"

namespace Framework::Utils {

template <typename T>
class BasePlayerPref {
public:
    // Bound to the game's store; creating one touches nothing in it.
    BasePlayerPref(std::string key, T defaultValue)
        : _key(std::move(key)), _default(std::move(defaultValue)), _store(nullptr) {}
    // Bound to another store (tests, tools).
    BasePlayerPref(Engine::Preferences& store, std::string key, T defaultValue)
        : _key(std::move(key)), _default(std::move(defaultValue)), _store(&store) {}
    virtual ~BasePlayerPref() = default;

    const std::string& Key() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }
    const T& Default() const { return _default; }
    void SetDefault(T value) { _default = std::move(value); }

    bool HasKey() const { return Store().HasKey(_key); }
    // Leaves saving to the next write, as the store's own delete does.
    void DeleteKey() {
        if (Store().HasKey(_key)) Store().DeleteKey(_key);
    }

    virtual T Value() const = 0;
    virtual void SetValue(T value) = 0;

    operator T() const { return Value(); }

protected:
    Engine::Preferences& Store() const { return _store != nullptr ? *_store : Engine::Preferences::Shared(); }
    void Save() const { (void)Store().Save(); }  // the store logs a failed save itself

private:
    std::string _key;
    T _default;
    Engine::Preferences* _store;
};

class PlayerPrefBool : public BasePlayerPref<bool> {
public:
    using BasePlayerPref::BasePlayerPref;

    bool Value() const override { return Store().GetInt(Key(), Default() ? 1 : 0) == 1; }
    void SetValue(bool value) override {
        Store().SetInt(Key(), value ? 1 : 0);
        Save();
    }
    PlayerPrefBool& operator=(bool value) {
        SetValue(value);
        return *this;
    }
};

class PlayerPrefInt : public BasePlayerPref<std::int32_t> {
public:
    using BasePlayerPref::BasePlayerPref;

    std::int32_t Value() const override { return Store().GetInt(Key(), Default()); }
    void SetValue(std::int32_t value) override {
        Store().SetInt(Key(), value);
        Save();
    }
    PlayerPrefInt& operator=(std::int32_t value) {
        SetValue(value);
        return *this;
    }
};

class PlayerPrefString : public BasePlayerPref<std::string> {
public:
    using BasePlayerPref::BasePlayerPref;

    std::string Value() const override { return Store().GetString(Key(), Default()); }
    void SetValue(std::string value) override {
        Store().SetString(Key(), value);
        Save();
    }
    PlayerPrefString& operator=(std::string value) {
        SetValue(std::move(value));
        return *this;
    }
};

}  // namespace Framework::Utils
