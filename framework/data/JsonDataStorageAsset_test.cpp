// A data file as the engine holds it: a settings asset whose enable (on load
// and for every copy) makes the next access read the file again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Errors.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/io/Json.h"
#include "engine/assets/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "framework/data/JsonDataStorage.h"

namespace Framework {
namespace {

struct Settings {
    int volume = 7;
    SA_JSON_FIELDS(Settings, volume)
};

class GameSettingsStorage : public JsonDataStorage {
    SA_SETTINGS(GameSettingsStorage, "Framework.Tests.GameSettingsStorage", JsonDataStorage)

public:
    Settings data;
    int loads = 0;

    Settings& Data() {
        LoadData();
        return data;
    }

protected:
    void CreateDataInstance() override { data = Settings{}; }
    void Deserialize(std::span<const std::uint8_t> bytes) override {
        ++loads;
        const auto r = Engine::Json::ReadOver(Engine::AsText(bytes), data);
        if (r.Failed()) throw Engine::FormatError(r.error);
    }
    std::optional<Engine::Bytes> Serialize() override {
        const std::string text = Engine::Json::ToText(data).text;
        return Engine::Bytes(text.begin(), text.end());
    }
};

class JsonDataStorageAssetTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime&) override {
        Engine::Folders::SetPersistentDataPath(folder.Path());
        Engine::Resources::RegisterSettings("Data/GameSettings", [] {
            auto s = std::make_unique<GameSettingsStorage>();
            s->dataPath = "settings.json";
            return s;
        });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Folders::ResetForTests();
    }

    Engine::Testing::TempFolder folder;
};

TEST_F(JsonDataStorageAssetTest, EnablingTheAssetMakesTheNextAccessReadTheFile) {
    auto* settings = Engine::Resources::Load<GameSettingsStorage>("Data/GameSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->IsLoaded());
    settings->Data().volume = 3;
    ASSERT_TRUE(settings->Save());
    EXPECT_EQ(Engine::ReadText(folder.File("settings.json")).text, R"({"volume":3})");
    EXPECT_EQ(settings->loads, 0);  // first start: nothing to read

    // A copy is enabled by the engine and reads the file on its first access.
    GameSettingsStorage* copy = Engine::Instantiate(settings);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsLoaded());
    EXPECT_EQ(copy->Data().volume, 3);
    EXPECT_EQ(copy->loads, 1);
}

}  // namespace
}  // namespace Framework
