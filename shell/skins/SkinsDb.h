#pragma once
// The skin catalogue as the arena needs it: the skin table read from
// "assets/settings/SkinsDb.json", its sprites resolved by name in the one
// generated snake atlas (a mesh has a single _MainTex, so every sprite of a
// skin must sit on the atlas's sheet: a skin whose sprites do not is refused
// at load, naming it), filtered to the skins available on this platform.
#include <memory>
#include <string>
#include <vector>

#include "arena/world/GameModeServices.h"
#include "engine/io/Json.h"
#include "engine/render/Sprite.h"
#include "framework/data/ResetableSettingsAsset.h"
#include "shell/skins/SkinDef.h"

namespace Shell {

class SkinsDb : public Framework::ResetableSettingsAsset, public Arena::ISkinsDb {
    SA_SETTINGS(SkinsDb, "Shell.SkinsDb", Framework::ResetableSettingsAsset, Arena::ISkinsDb)

public:
    static constexpr const char* AssetName = "SkinsDb";

    SkinsDb() = default;
    // A copy reads the same table; its skins are its own once resolved.
    SkinsDb(const SkinsDb& other) : ResetableSettingsAsset(other), atlas(other.atlas), _skins(other._skins) {}

    // Rebuilds the filtered list from the table (sprites unresolved until ResolveSprites).
    void OnInit() override;
    // Gives each skin its sprites from the atlas; refused skins leave the list.
    // Returns how many skins remain.
    int ResolveSprites(const Engine::SpriteAtlas& snakeAtlas);
    // The shipped table with its atlas from the streaming folder (the table,
    // a loaded asset, keeps the atlas its skins' sprites live in); none
    // (logged) when either is missing. Loaded and resolved once per runtime.
    // The arena's start-up registers the result as its ISkinsDb.
    static SkinsDb* LoadShipped();
    // The atlas LoadShipped read (hats, glasses and the shield live there too); none before.
    const Engine::SpriteAtlas* ShippedAtlas() const { return _shippedAtlas.get(); }

    const std::vector<std::unique_ptr<SkinDef>>& Skins() const { return _runtimeFilteredSkins; }
    SkinDef* GetSkin(int id) const;
    // GetSkin(id), else GetFirstUnlockedSkin(): what a menu shows for a
    // stored id that the catalogue (or this platform) no longer has.
    SkinDef* GetSkinOrDefault(int id) const;
    // The first skin the player has unlocked, else the first skin. Until the
    // profile's unlocks are consulted every skin counts as unlocked, as it
    // does before the portal layer is up, so this is the first skin.
    SkinDef* GetFirstUnlockedSkin() const { return GetSkinAtIndex(0); }
    int GetSkinsNum() const { return static_cast<int>(_runtimeFilteredSkins.size()); }
    SkinDef* GetSkinAtIndex(int index) const;
    int GetSkinIndexById(int id) const;
    bool IsSkinExist(int id) const { return GetSkin(id) != nullptr; }
    int GetRandomSkinId() const;

    // --- ISkinsDb ---
    // The first skin of the table; none when the table is empty.
    Engine::Ref<SkinDef> GetFirstSkin() override;
    Engine::Ref<SkinDef> GetRandomSkin() override;
    Engine::Ref<SkinDef> GetSkinWithId(int id) override { return Engine::Ref<SkinDef>(GetSkin(id)); }

    // The atlas's file name (its JSON under the streaming folder's atlases/).
    std::string atlas = "snake";
    std::vector<SkinDef> _skins;

    SA_JSON_FIELDS(SkinsDb, atlas, _skins)

private:
    // Before the skins, so they go first.
    std::unique_ptr<Engine::SpriteAtlas> _shippedAtlas;
    std::vector<std::unique_ptr<SkinDef>> _runtimeFilteredSkins;
};

}  // namespace Shell
