#pragma once
// Values an editor session hands to the running game (e.g. "LoadStateFile",
// a saved world state for the test game mode). The game itself is never
// given any: every key is absent and writes are dropped.
#include <string>
#include <string_view>

namespace Framework {

class FromEditorToPlayerData {
public:
    struct KeyValueData {};

    static FromEditorToPlayerData& Instance() {
        static FromEditorToPlayerData instance;
        return instance;
    }

    static bool ContainsKey(std::string_view /*key*/) { return false; }
    const KeyValueData* GetKey(std::string_view /*key*/) const { return nullptr; }
    static bool HasData() { return false; }

    template <typename T>
    static T GetData(std::string_view /*key*/) {
        return T{};
    }
    template <typename T>
    static bool GetData(std::string_view /*key*/, T& result) {
        result = T{};
        return false;
    }
    template <typename T>
    static void SetKey(std::string_view /*key*/, const T& /*data*/) {}

private:
    FromEditorToPlayerData() = default;
};

}  // namespace Framework
