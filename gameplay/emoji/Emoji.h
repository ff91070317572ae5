#pragma once
// Emoji reactions: a snake "says" an emoji, a small picture that pops up over
// its head on the HUD, follows the head and goes when its animation ends.
// The player picks one from the HUD list (or with the number keys); bots send
// random ones. Requests travel through SpawnHudEmojiSignal; EmojiSpawner
// answers them with pooled EmojiPopups; EmojisWidget is the player's picker.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/core/Signal.h"
#include "engine/input/InputDevices.h"
#include "engine/io/Json.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animation;
class Button;
class Camera;
class Canvas;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace Engine
namespace Arena {
class IGameWorld;
class ISnake;
}  // namespace Arena

namespace Gameplay {

// The emojis the player may send, registered as a service by the HUD's binder.
class EmojiData : public Engine::SettingsAsset {
    SA_SETTINGS(EmojiData, "Gameplay.EmojiData", Engine::SettingsAsset)

public:
    static constexpr const char* AssetName = "EmojiData";

    class Item {
    public:
        bool enabled = true;
        // Atlas name ("previewSprite" in the file); the sprite is bound by BindSprites.
        std::string previewSpriteName;
        Engine::Ref<Engine::Sprite> previewSprite;

        SA_JSON_RECORD(Item)
        template <class Self, class V>
        static void JsonFields(Self& self, V& v) {
            v("enabled", self.enabled);
            v("previewSprite", self.previewSpriteName);
        }
    };

    EmojiData() = default;
    EmojiData(const EmojiData&) = default;

    // Binds each item's sprite by name; a missing one is logged and left empty.
    void BindSprites(const Engine::SpriteAtlas& atlas);

    std::vector<Item> emojis;

    SA_JSON_FIELDS(EmojiData, emojis)
};

// (emoji, the snake that says it). The item lives in EmojiData for the session.
class SpawnHudEmojiSignal : public Engine::Signal<SpawnHudEmojiSignal, const EmojiData::Item*, Arena::ISnake*> {};

// A uniformly drawn enabled emoji said by the snake; nothing without data or
// without an enabled emoji.
void SpawnRandomEnabledEmoji(const EmojiData* data, Arena::ISnake* snake);

// The pop of a popup: 0 -> 1.15 in 0.15 s, 1 at 0.25 s, held, then a rise of
// 30 canvas units and a fade from 1.6 s to 2 s. Tracks on "Content" and the root's "alpha".
std::shared_ptr<Engine::AnimationClip> MakeEmojiPopClip();

// One emoji over a snake's head.
class EmojiPopup : public Engine::Behaviour, public Engine::IAnimatedProperties {
    SA_COMPONENT(EmojiPopup, "Gameplay.EmojiPopup", Engine::Behaviour, Engine::IAnimatedProperties)

public:
    static constexpr int ExecutionOrder = 0;

    EmojiPopup() = default;
    EmojiPopup(const EmojiPopup&) = default;

    void Awake() override;

    void CreateEmoji(const EmojiData::Item& item);
    void AttachToSnake(Arena::ISnake* snake, Engine::Canvas* canvas);
    // Alive and playing (the spawner plays the animation itself).
    void Run(float canvasScale);
    // Follows the head; dies when its snake leaves the view or the animation ends.
    void Process(float dt);
    // The pool's hooks do nothing.
    void OnSpawned() {}
    void OnDespawned() {}

    bool SetAnimatedFloat(std::string_view property, float value) override;
    bool GetAnimatedFloat(std::string_view property, float& value) const override;

    bool alive = false;
    Engine::Ref<Engine::Image> emojiImage;
    Engine::Ref<Engine::Animation> animation;
    // The world camera the head is seen through; the main camera when none.
    Engine::Camera* worldCamera = nullptr;

    Arena::ISnake* AttachedTo() const { return _attachedTo; }

private:
    void FollowHead();

    Arena::ISnake* _attachedTo = nullptr;
    Engine::Canvas* _canvas = nullptr;
    Engine::Transform* _transform = nullptr;
};

// Answers the signal with popups over the requesters' heads.
class EmojiSpawner : public Engine::Behaviour {
    SA_COMPONENT(EmojiSpawner, "Gameplay.EmojiSpawner", Engine::Behaviour)

public:
    static constexpr int ExecutionOrder = 0;
    static constexpr int SignalOrder = 0;

    EmojiSpawner() = default;
    EmojiSpawner(const EmojiSpawner& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // When a game starts: every popup goes.
    void Initialize();
    void SpawnEmoji(const EmojiData::Item* item, Arena::ISnake* requester);
    // The per-frame step of Update with a given delta.
    void ProcessPopups(float dt);

    // Set by the HUD's builder.
    Engine::Ref<Engine::SceneObject> emojiPopupTemplate;
    Engine::Camera* worldCamera = nullptr;

    const std::vector<EmojiPopup*>& ActivePopups() const { return _activePopups; }

private:
    std::vector<EmojiPopup*> _activePopups;
    Engine::Canvas* _canvas = nullptr;
    Engine::Transform* _transform = nullptr;
};

// One button of the picker.
class HudEmojiButton : public Engine::Behaviour {
    SA_COMPONENT(HudEmojiButton, "Gameplay.HudEmojiButton", Engine::Behaviour)

public:
    static constexpr int ExecutionOrder = 0;
    HudEmojiButton() = default;
    HudEmojiButton(const HudEmojiButton&) = default;

    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> hotkeyText;
};

// The player's picker: E opens the list, a number key picks while it is open.
class EmojisWidget : public Engine::Behaviour {
    SA_COMPONENT(EmojisWidget, "Gameplay.EmojisWidget", Engine::Behaviour)

public:
    static constexpr int ExecutionOrder = 0;
    struct HotKey {
        Engine::Key key;
        int index;
        const char* label;
    };
    // The number row: 1 .. 9 then 0. Shown items past these get no label and no key.
    static constexpr std::array<HotKey, 10> EmojiHotKeyToIndexMap{{{Engine::Key::Digit1, 0, "1"},
                                                                    {Engine::Key::Digit2, 1, "2"},
                                                                    {Engine::Key::Digit3, 2, "3"},
                                                                    {Engine::Key::Digit4, 3, "4"},
                                                                    {Engine::Key::Digit5, 4, "5"},
                                                                    {Engine::Key::Digit6, 5, "6"},
                                                                    {Engine::Key::Digit7, 6, "7"},
                                                                    {Engine::Key::Digit8, 7, "8"},
                                                                    {Engine::Key::Digit9, 8, "9"},
                                                                    {Engine::Key::Digit0, 9, "0"}}};

    EmojisWidget() = default;
    EmojisWidget(const EmojisWidget& other);

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnOpenListClick();
    void OnEmojiClick(const EmojiData::Item* item);
    void CloseList();
    bool ListOpened() const { return _listOpened; }
    const std::vector<const EmojiData::Item*>& AvailableEmojis() const { return _availableEmojis; }
    const std::vector<HudEmojiButton*>& Buttons() const { return _buttons; }

    // Set by the HUD's builder.
    Engine::Ref<Engine::SceneObject> openListButtonGo;
    Engine::Ref<HudEmojiButton> emojiButtonTemplate;
    Engine::Ref<Engine::RectTransform> emojisListContainer;
    // Test seams: Awake resolves the registry's ones when these are unset.
    Arena::IGameWorld* gameWorld = nullptr;
    EmojiData* emojiData = nullptr;

private:
    void BuildList();

    std::vector<const EmojiData::Item*> _availableEmojis;
    std::vector<HudEmojiButton*> _buttons;
    bool _listOpened = false;
};

}  // namespace Gameplay
