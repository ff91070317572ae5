#pragma once
// The skin catalogue: the skin table read from "assets/settings/SkinsDb.json"
// (content/settings/SkinsDb.json, in display order), its sprites resolved by
// name in the one generated snake atlas (a mesh has a single _MainTex, so
// every sprite of a skin must sit on the atlas's sheet: a skin whose sprites
// do not is refused at load, naming it), filtered to the skins available on
// this platform (this build reads the Android flag only). Every look-up works
// on the filtered list.
//
// A skin whose colours cannot be drawn (no colour, one colour with
// firstColorOneStep, a colorChangeStep below 1) or whose prices are negative
// is refused at load with an error naming the asset, the skin and the field;
// a table with no skin left for this platform is refused whole.
//
// Unlock rules (IsSkinUnlocked), the first that applies:
//   1. the portal layer is not up, or its GameDataModule has no locked skins: unlocked
//   2. no skin: locked
//   3. unlockedByDefault: unlocked
//   4. no profile registered: locked
//   5. whether the profile's unlockedSkins holds the id
// The badge and the jump of the skins menu (IsHaveSkinsToUnlock,
// GetFirstAvailableForUnlockSkin) count every locked skin with its
// unlockCost, whether or not it can be bought with horns.
#include <memory>
#include <string>
#include <vector>

#include "arena/world/GameModeServices.h"
#include "engine/io/Json.h"
#include "engine/render/Sprite.h"
#include "framework/data/ResetableSettingsAsset.h"
#include "shell/skins/SkinDef.h"

namespace Shell {
class PlayerData;
}

namespace Shell {

class SkinsDb : public Framework::ResetableSettingsAsset, public Arena::ISkinsDb {
    SA_SETTINGS(SkinsDb, "Shell.SkinsDb", Framework::ResetableSettingsAsset, Arena::ISkinsDb)

public:
    static constexpr const char* AssetName = "SkinsDb";

    SkinsDb() = default;
    // A copy reads the same table; its skins are its own once resolved.
    SkinsDb(const SkinsDb& other) : ResetableSettingsAsset(other), atlas(other.atlas), _skins(other._skins) {}

    // Rebuilds the filtered list from the table (sprites unresolved until
    // ResolveSprites), leaving out the skins Problem refuses (logged).
    void OnInit() override;
    // Why the skin at `index` of the table cannot be used ("" when it can):
    // "SkinsDb: _skins[4] (id 5): colors is empty".
    std::string Problem(std::size_t index) const;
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
    // The first skin IsSkinUnlocked holds for, else the first skin.
    SkinDef* GetFirstUnlockedSkin() const;
    SkinDef* GetLastSkin() const;
    int GetSkinsNum() const { return static_cast<int>(_runtimeFilteredSkins.size()); }
    SkinDef* GetSkinAtIndex(int index) const;
    // 0 when no skin has the id.
    int GetSkinIndexById(int id) const;
    // -1 when no skin has the id.
    int GetSkinIndexByID(int id) const;
    // The first locked skin whose unlockCost <= haveCoins, or none.
    SkinDef* GetFirstAvailableForUnlockSkin(int haveCoins) const;
    bool IsSkinAvailable(const Arena::ISkinDef* skin) const { return skin != nullptr && skin->AvailableOnAndroid(); }
    bool IsSkinAvailable(int id) const { return IsSkinAvailable(GetSkin(id)); }
    bool IsSkinUnlocked(const Arena::ISkinDef* skin) const;
    // Some locked skin costs no more than the profile's horns; false without a profile.
    bool IsHaveSkinsToUnlock() const;
    // The profile service, resolved on first use and kept.
    Shell::PlayerData* PlayerData() const;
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
    mutable Engine::Ref<Shell::PlayerData> _playerData;
};

}  // namespace Shell
