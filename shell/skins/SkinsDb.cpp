/*
 * Builds the list of usable skins from the settings table and answers lookups, unlock questions
 * and random picks from it. LoadShipped sets the order: load the table and its atlas, let OnInit
 * filter and copy the rows, then let ResolveSprites attach sprites and drop skins that lack them.
 * Indices taken and returned by the lookups count in the filtered list, not in _skins. That list
 * owns its skins, so pointers to them die when OnInit runs again.
 */
#include "shell/skins/SkinsDb.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/runtime/Application.h"
#include "engine/core/Log.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"
#include "sdk/portals/SN.h"
#include "shell/GameDataModule.h"
#include "shell/profile/PlayerData.h"

namespace Shell {

namespace {
constexpr Engine::LogTag kTag{"[SkinsDb] "};

// The named sprite, or none with the reason in `why`.
Engine::Sprite* Find(const Engine::SpriteAtlas& atlas, const std::string& name, const char* what, std::string& why) {
    // `why` is written only on failure, so a caller can read an empty `why` as no problem found.
    if (name.empty()) {
        why = Engine::Format("has no {0} sprite", what);
        return nullptr;
    }
    Engine::Sprite* s = atlas.GetSprite(name);
    if (s == nullptr) why = Engine::Format("names {0} sprite \"{1}\", which the atlas lacks", what, name);
    return s;
}
}  // namespace

// Returns an empty string for a usable row, otherwise the first problem found; a row with several
// faults shows the next one only after the first is mended.
std::string SkinsDb::Problem(std::size_t index) const {
    if (index >= _skins.size()) return Engine::Format("SkinsDb: _skins[{0}] does not exist", index);
    const SkinDef& skin = _skins[index];
    const char* problem = nullptr;
    if (skin.colors.empty()) {
        problem = "colors is empty";
    } else if (skin.firstColorOneStep && skin.colors.size() < 2) {
        problem = "colors holds one colour, and firstColorOneStep needs two";
    } else if (skin.colorChangeStep < 1) {
        problem = "colorChangeStep is below 1";
    } else if (skin.unlockCost < 0) {
        problem = "unlockCost is negative";
    } else if (skin.numWatchAds < 0) {
        problem = "numWatchAds is negative";
    }
    if (problem == nullptr) return {};
    return Engine::Format("SkinsDb: _skins[{0}] (id {1}): {2}", index, skin.id, problem);
}

void SkinsDb::OnInit() {
    // Starting from empty makes a repeated call rebuild the list instead of doubling it. The new
    // copies come from the table, so ResolveSprites has to run again afterwards.
    _runtimeFilteredSkins.clear();
    _runtimeFilteredSkins.reserve(_skins.size());
    for (std::size_t i = 0; i < _skins.size(); ++i) {
        const SkinDef& skin = _skins[i];
        // This build filters on the Android flag.
        if (!IsSkinAvailable(&skin)) continue;
        if (std::string why = Problem(i); !why.empty()) {
            kTag.Error(why + "; the skin is left out");
            continue;
        }
        // A copy, so that initialising and setting sprites leave the table row alone. Being on the
        // heap, it keeps its address when the list grows or is moved.
        auto copy = std::make_unique<SkinDef>(skin);
        copy->OnInit();
        _runtimeFilteredSkins.push_back(std::move(copy));
    }
}

// Attaches sprites to the skins and keeps those that have all they need, in their old order.
// Returns how many are left; LoadShipped treats 0 as failure.
int SkinsDb::ResolveSprites(const Engine::SpriteAtlas& snakeAtlas) {
    std::vector<std::unique_ptr<SkinDef>> kept;
    kept.reserve(_runtimeFilteredSkins.size());
    for (auto& skin : _runtimeFilteredSkins) {
        std::string why;
        Engine::Sprite* body = Find(snakeAtlas, skin->skinSprite, "body", why);
        // The head is looked up only after the body is found, and the back only after the head, so
        // `why` keeps the first failure.
        Engine::Sprite* head = body != nullptr ? Find(snakeAtlas, skin->headSprite, "head", why) : nullptr;
        Engine::Sprite* back = nullptr;
        if (head != nullptr && skin->HasBackTexture()) back = Find(snakeAtlas, skin->backSprite, "back", why);
        const bool complete = body != nullptr && head != nullptr && (back != nullptr || !skin->HasBackTexture());
        if (complete) {
            const Engine::Texture2D* sheet = snakeAtlas.GetTexture();
            if (body->GetTexture() != sheet || head->GetTexture() != sheet || (back != nullptr && back->GetTexture() != sheet)) {
                why = "has sprites outside the snake atlas's sheet (a body mesh draws one texture)";
            }
        }
        // A skin can be complete and still fail: `why` is then set by the texture check above.
        if (!complete || !why.empty()) {
            kTag.Error(Engine::Format("Skin {0} {1}; it is left out", skin->ID(), why));
            continue;
        }
        skin->SetSkinTexture(body);
        skin->SetHeadTexture(head);
        skin->SetBackTexture(back);
        kept.push_back(std::move(skin));
    }
    // Destroys the skins that were left out; those kept were moved as pointers, so their addresses
    // don't change.
    _runtimeFilteredSkins = std::move(kept);
    return GetSkinsNum();
}

SkinsDb* SkinsDb::LoadShipped() {
    SkinsDb* db = Engine::Resources::Load<SkinsDb>(AssetName);
    if (db == nullptr) {
        kTag.Error("No skin table (settings/SkinsDb.json): snakes are drawn without skins");
        return nullptr;
    }
    // The held atlas marks a finished load. Returning here avoids a rebuild, which would
    // invalidate skin pointers already handed out.
    if (db->_shippedAtlas) return db;
    db->_shippedAtlas =
        Engine::SpriteAtlas::Load(Engine::Application::StreamingAssetsPath() + "/atlases/" + db->atlas + ".json");
    if (!db->_shippedAtlas) {
        kTag.Error(Engine::Format("No snake atlas \"{0}\": snakes are drawn without skins", db->atlas));
        return nullptr;
    }
    db->OnInit();
    if (db->ResolveSprites(*db->_shippedAtlas) == 0) {
        kTag.Error("SkinsDb: _skins holds no usable skin for this platform; snakes are drawn without skins");
        // Clears that mark, so a later call tries again instead of returning a catalogue without
        // skins.
        db->_shippedAtlas.reset();
        return nullptr;
    }
    return db;
}

SkinDef* SkinsDb::GetSkin(int id) const {
    for (const auto& s : _runtimeFilteredSkins) {
        if (s->ID() == id) return s.get();
    }
    return nullptr;
}

// An id that isn't in the list, such as one of a skin left out on this platform, falls back to the
// first unlocked skin. The result is null only when the list is empty.
SkinDef* SkinsDb::GetSkinOrDefault(int id) const {
    SkinDef* skin = GetSkin(id);
    return skin != nullptr ? skin : GetFirstUnlockedSkin();
}

SkinDef* SkinsDb::GetSkinAtIndex(int index) const {
    if (index < 0 || index >= GetSkinsNum()) return nullptr;
    return _runtimeFilteredSkins[static_cast<std::size_t>(index)].get();
}

// Returns 0 for an unknown id, which can't be told from a match at the first place.
// GetSkinIndexByID, which differs only in the case of its last letter, returns -1 instead.
int SkinsDb::GetSkinIndexById(int id) const {
    for (int i = 0; i < GetSkinsNum(); ++i) {
        if (_runtimeFilteredSkins[static_cast<std::size_t>(i)]->ID() == id) return i;
    }
    return 0;
}

int SkinsDb::GetSkinIndexByID(int id) const {
    for (int i = 0; i < GetSkinsNum(); ++i) {
        if (_runtimeFilteredSkins[static_cast<std::size_t>(i)]->ID() == id) return i;
    }
    return -1;
}

SkinDef* SkinsDb::GetFirstUnlockedSkin() const {
    for (const auto& s : _runtimeFilteredSkins) {
        if (IsSkinUnlocked(s.get())) return s.get();
    }
    // With every skin locked the first one is used even so, so that a non-empty list gives a skin.
    return GetSkinAtIndex(0);
}

SkinDef* SkinsDb::GetLastSkin() const {
    return _runtimeFilteredSkins.empty() ? nullptr : _runtimeFilteredSkins.back().get();
}

// Takes the first match in list order, not the cheapest: with 60 coins and locked skins costing 50
// and then 20, it returns the one for 50.
SkinDef* SkinsDb::GetFirstAvailableForUnlockSkin(int haveCoins) const {
    for (const auto& s : _runtimeFilteredSkins) {
        if (!IsSkinUnlocked(s.get()) && s->unlockCost <= haveCoins) return s.get();
    }
    return nullptr;
}

Shell::PlayerData* SkinsDb::PlayerData() const {
    // Looked up on first use and again whenever the reference is empty, so a profile registered
    // later is still found.
    if (_playerData.Get() == nullptr) _playerData = Engine::Ref<Shell::PlayerData>(::ServiceLocator::ResolveAny<Shell::PlayerData>());
    return _playerData.Get();
}

bool SkinsDb::IsSkinUnlocked(const Arena::ISkinDef* skin) const {
    // Until SN is initialised, or when the game data has no locked skins, everything counts as
    // unlocked, even a null skin; the null check comes after these tests.
    if (!SNLibrary::SN::Initialized()) return true;
    const GameDataModule* module = SNLibrary::SN::Module<GameDataModule>();
    if (module == nullptr || !module->hasLockedSkins) return true;
    if (skin == nullptr) return false;
    if (skin->UnlockedByDefault()) return true;
    Shell::PlayerData* profile = PlayerData();
    // Without a profile only the skins unlocked by default count as unlocked.
    if (profile == nullptr) return false;
    const std::vector<int>& owned = profile->Data().unlockedSkins;
    return std::find(owned.begin(), owned.end(), skin->ID()) != owned.end();
}

bool SkinsDb::IsHaveSkinsToUnlock() const {
    Shell::PlayerData* profile = PlayerData();
    if (profile == nullptr) return false;
    const int horns = profile->Data().NumHorns();
    for (const auto& s : _runtimeFilteredSkins) {
        // The price is compared first, so the unlock test runs only for skins the player can pay
        // for. With 20 horns a locked skin costing 20 counts, one costing 21 doesn't.
        if (s->unlockCost <= horns && !IsSkinUnlocked(s.get())) return true;
    }
    return false;
}

// Draws from the whole filtered list, locked skins included, and gives -1 when it is empty.
int SkinsDb::GetRandomSkinId() const {
    if (_runtimeFilteredSkins.empty()) return -1;
    const int i = Framework::Utils::RandomHelper::Int(GetSkinsNum());
    return _runtimeFilteredSkins[static_cast<std::size_t>(i)]->ID();
}

Engine::Ref<SkinDef> SkinsDb::GetFirstSkin() {
    return Engine::Ref<SkinDef>(_runtimeFilteredSkins.empty() ? nullptr : _runtimeFilteredSkins.front().get());
}

Engine::Ref<SkinDef> SkinsDb::GetRandomSkin() {
    if (_runtimeFilteredSkins.empty()) return Engine::Ref<SkinDef>(nullptr);
    // Goes through the id, so if two skins shared one, the earlier would be returned for both.
    return Engine::Ref<SkinDef>(GetSkin(GetRandomSkinId()));
}

}  // namespace Shell
