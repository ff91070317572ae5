#pragma once
// The floor's looks: styles (a lit material and a tile sprite each) and the
// palette of bright colours that the floor cycles through and that random
// food and leaderboard colours come from. The styles' material and sprite are
// set up by the content; the files give the current style and the palette.
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/io/Json.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "framework/graphics/ColorInterpolator.h"
#include "gameplay/food/FoodServices.h"

namespace Gameplay {

class GroundStyles : public Engine::SettingsAsset {
    SA_SETTINGS(GroundStyles, "Gameplay.GroundStyles", Engine::SettingsAsset)

public:
    static constexpr const char* AssetName = "GroundStyles";

    struct GroundStyle {
        Engine::Ref<Engine::Material> groundMaterial;
        Engine::Ref<Engine::Sprite> groundTexture;
    };

    GroundStyles() = default;
    GroundStyles(const GroundStyles&) = default;

    // styles[currentStyle]; an index outside the list is clamped with a
    // warning, and an empty list logs an error and gives none (no floor).
    const GroundStyle* GetCurrent() const;

    std::vector<GroundStyle> styles;
    int currentStyle = 1;

    SA_JSON_FIELDS(GroundStyles, currentStyle)
};

class GameColorsDef : public Engine::SettingsAsset, public IGameColorsDef {
    SA_SETTINGS(GameColorsDef, "Gameplay.GameColorsDef", Engine::SettingsAsset)

public:
    static constexpr const char* AssetName = "GameColorsDef";

    GameColorsDef();
    GameColorsDef(const GameColorsDef&) = default;

    void OnEnable() override;

    // A uniformly drawn colour of the list; white when the list is empty.
    Engine::Color getNiceColor() const override;

    std::vector<Engine::Color> colors;
    Framework::Graphics::ColorInterpolator backgroundColors;

    SA_JSON_FIELDS(GameColorsDef, colors)
};

}  // namespace Gameplay
