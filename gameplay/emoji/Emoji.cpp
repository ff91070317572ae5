/*
 * Shows short-lived emoji pictures over snakes' heads and lets the player pick which one to send.
 * The picker and SpawnRandomEnabledEmoji both fire SpawnHudEmojiSignal with an item pointer and a
 * snake; the spawner, while enabled, answers with a pooled popup, steps it on each Update and
 * returns it to the pool once its alive flag drops. Item pointers lead straight into
 * EmojiData::emojis, so that vector must not be resized after the picker has built its list.
 * BindSprites has to run before buttons are built or popups spawned, because both read the item's
 * sprite at that moment.
 */
#include "gameplay/emoji/Emoji.h"

#include "arena/snake/ISnake.h"
#include "arena/world/IGameWorld.h"
#include "engine/anim/Animation.h"
#include "engine/core/Delegate.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "framework/pooling/PoolManager.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"
#include "framework/view/CanvasUtils.h"

namespace Gameplay {

void SpawnRandomEnabledEmoji(const EmojiData* data, Arena::ISnake* snake) {
    if (data == nullptr) return;
    int enabled = 0;
    for (const EmojiData::Item& item : data->emojis) enabled += item.enabled ? 1 : 0;
    if (enabled == 0) return;
    int pick = Framework::Utils::RandomHelper::Int(enabled);
    for (const EmojiData::Item& item : data->emojis) {
        if (!item.enabled) continue;
        // The pick counts enabled items only. With items on, off, on and a pick of 1, the first
        // item lowers it to 0, the second is skipped and the third is fired.
        if (pick-- == 0) {
            SpawnHudEmojiSignal::Get().Fire(&item, snake);
            return;
        }
    }
}

using Framework::ObjectPooling::PoolManager;
using Framework::View::CanvasUtils;

// --- data ----------------------------------------------------------------------------

void EmojiData::BindSprites(const Engine::SpriteAtlas& atlas) {
    for (Item& item : emojis) {
        Engine::Sprite* s = atlas.GetSprite(item.previewSpriteName);
        if (s == nullptr) {
            Engine::Log::Warning(
                Engine::Format("[EmojiData] The atlas has no sprite \"{0}\"; that emoji shows nothing", item.previewSpriteName));
        }
        // Assigned even when null, so binding to another atlas clears an old sprite instead of
        // keeping it.
        item.previewSprite = Engine::Ref<Engine::Sprite>(s);
    }
}

std::shared_ptr<Engine::AnimationClip> MakeEmojiPopClip() {
    using Engine::AnimationCurve;
    using Engine::Keyframe;
    auto clip = std::make_shared<Engine::AnimationClip>("EmojiPop");
    const AnimationCurve scale{Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Keyframe(0.15f, 1.15f, 0.0f, 0.0f),
                               Keyframe(0.25f, 1.0f, 0.0f, 0.0f), Keyframe(2.0f, 1.0f, 0.0f, 0.0f)};
    clip->SetCurve("Content", "localScale.x", scale);
    clip->SetCurve("Content", "localScale.y", scale);
    // The rise moves the Content child, because FollowHead rewrites the root's position while the
    // snake lives and would overwrite a track there.
    clip->SetCurve("Content", "localPosition.y", AnimationCurve{Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Keyframe(1.6f, 0.0f, 0.0f, 0.0f),
                                                                Keyframe(2.0f, 30.0f, 0.0f, 0.0f)});
    // The empty path addresses the root, where EmojiPopup takes "alpha" through SetAnimatedFloat
    // and passes it to the image.
    clip->SetCurve("", "alpha", AnimationCurve{Keyframe(0.0f, 1.0f, 0.0f, 0.0f), Keyframe(1.6f, 1.0f, 0.0f, 0.0f),
                                               Keyframe(2.0f, 0.0f, 0.0f, 0.0f)});
    // The clip must stop by itself: Process ends a popup when IsPlaying turns false, so a looping
    // clip would keep it up until its snake left the view.
    clip->wrapMode = Engine::ClipWrapMode::Once;
    return clip;
}

// --- popup ---------------------------------------------------------------------------

void EmojiPopup::Awake() { _transform = GetTransform(); }

void EmojiPopup::CreateEmoji(const EmojiData::Item& item) {
    if (Engine::Image* image = emojiImage.Get()) image->SetSprite(item.previewSprite.Get());
}

// Keeps plain pointers and owns neither. Process still asks a dead snake whether it is in view, so
// the snake object must outlive the popup or Initialize must run first.
void EmojiPopup::AttachToSnake(Arena::ISnake* snake, Engine::Canvas* canvas) {
    _attachedTo = snake;
    _canvas = canvas;
}

void EmojiPopup::Run(float /*canvasScale*/) {
    alive = true;
    if (Engine::Animation* a = animation.Get()) a->Play();
}

void EmojiPopup::FollowHead() {
    if (_attachedTo == nullptr || _canvas == nullptr || _transform == nullptr) return;
    const Engine::Vector2 head = _attachedTo->HeadPoint().Position();
    const Engine::Vector2 p = CanvasUtils::WorldPositionToCanvasPosition(*_canvas, {head.x, head.y, 0.0f}, worldCamera);
    _transform->SetPosition({p.x, p.y, 0.0f});
}

// Only clears the alive flag; ProcessPopups does the removal. The view test comes first and
// applies to dead snakes too, while a popup without a snake simply plays out where it is.
void EmojiPopup::Process(float /*dt*/) {
    if (_attachedTo != nullptr) {
        if (!_attachedTo->InView()) {
            alive = false;
            return;
        }
        // A dead snake's head is left where it was.
        if (!_attachedTo->IsDead()) FollowHead();
    }
    const Engine::Animation* a = animation.Get();
    if (a == nullptr || !a->IsPlaying()) alive = false;
}

bool EmojiPopup::SetAnimatedFloat(std::string_view property, float value) {
    if (property != "alpha") return false;
    if (Engine::Image* image = emojiImage.Get()) {
        Engine::Color c = image->GetColor();
        c.a = value;
        image->SetColor(c);
    }
    // True means the property is known, even when there is no image to colour.
    return true;
}

bool EmojiPopup::GetAnimatedFloat(std::string_view property, float& value) const {
    if (property != "alpha") return false;
    const Engine::Image* image = emojiImage.Get();
    value = image != nullptr ? image->GetColor().a : 1.0f;
    return true;
}

// --- spawner -------------------------------------------------------------------------

EmojiSpawner::EmojiSpawner(const EmojiSpawner& other)
    : Engine::Behaviour(other), emojiPopupTemplate(other.emojiPopupTemplate), worldCamera(other.worldCamera) {}

void EmojiSpawner::Awake() {
    _transform = GetTransform();
    // Looked up once, so the spawner must already sit under a canvas when it awakes; without one
    // SpawnEmoji ignores each request.
    _canvas = GetComponentInParent<Engine::Canvas>(true);
}

void EmojiSpawner::OnEnable() {
    SpawnHudEmojiSignal::Get().Subscribe(Engine::Delegate::Of<&EmojiSpawner::SpawnEmoji>(this), SignalOrder);
}

// Popups already shown stay in _activePopups while the spawner is disabled; only new requests stop
// arriving.
void EmojiSpawner::OnDisable() {
    SpawnHudEmojiSignal::Get().Unsubscribe(Engine::Delegate::Of<&EmojiSpawner::SpawnEmoji>(this));
}

void EmojiSpawner::Initialize() {
    for (EmojiPopup* p : _activePopups) PoolManager::Destroy(p->GetSceneObject());
    _activePopups.clear();
}

void EmojiSpawner::SpawnEmoji(const EmojiData::Item* item, Arena::ISnake* requester) {
    Engine::SceneObject* original = emojiPopupTemplate.Get();
    if (item == nullptr || requester == nullptr || original == nullptr || _canvas == nullptr) return;
    const Engine::Vector2 head = requester->HeadPoint().Position();
    // Placed at the head right away, so the popup does not wait for its first Process to get
    // there.
    const Engine::Vector2 at = CanvasUtils::WorldPositionToCanvasPosition(*_canvas, {head.x, head.y, 0.0f}, worldCamera);
    Engine::SceneObject* copy =
        PoolManager::Instantiate(original, Engine::Vector3{at.x, at.y, 0.0f}, Engine::Quaternion::Identity(), _transform, true);
    EmojiPopup* popup = copy != nullptr ? copy->GetComponent<EmojiPopup>() : nullptr;
    if (popup == nullptr) return;
    popup->worldCamera = worldCamera;
    popup->CreateEmoji(*item);
    popup->AttachToSnake(requester, _canvas);
    // A popup reused from the pool still has alive false from its last run, and the next
    // ProcessPopups would remove it at once.
    popup->alive = true;
    if (Engine::Animation* a = popup->animation.Get()) a->Play();
    _activePopups.push_back(popup);
}

void EmojiSpawner::Update() { ProcessPopups(Engine::Time::DeltaTime()); }

// Walks backwards so that a finished popup can be replaced by the last one. With A, B, C and B
// finished, C is stepped first, then moves into B's slot, and A follows; C is neither skipped nor
// stepped twice.
void EmojiSpawner::ProcessPopups(float dt) {
    for (int i = static_cast<int>(_activePopups.size()) - 1; i >= 0; --i) {
        EmojiPopup* p = _activePopups[static_cast<std::size_t>(i)];
        p->Process(dt);
        if (p->alive) continue;
        PoolManager::Destroy(p->GetSceneObject());
        _activePopups[static_cast<std::size_t>(i)] = _activePopups.back();
        _activePopups.pop_back();
    }
}

// --- picker --------------------------------------------------------------------------

EmojisWidget::EmojisWidget(const EmojisWidget& other)
    : Engine::Behaviour(other),
      openListButtonGo(other.openListButtonGo),
      emojiButtonTemplate(other.emojiButtonTemplate),
      emojisListContainer(other.emojisListContainer),
      gameWorld(other.gameWorld),
      emojiData(other.emojiData) {}

void EmojisWidget::Awake() {
    // Values set before Awake win over the registry.
    if (gameWorld == nullptr) gameWorld = ServiceLocator::Resolve<Arena::IGameWorld>();
    if (emojiData == nullptr) emojiData = ServiceLocator::Resolve<EmojiData>();
    CloseList();
}

void EmojisWidget::Start() { BuildList(); }

// Appends to both lists without clearing them, so it is meant to run once, from Start. Later
// changes to an item's enabled flag do not reach a built list.
void EmojisWidget::BuildList() {
    Engine::RectTransform* container = emojisListContainer.Get();
    const HudEmojiButton* original = emojiButtonTemplate.Get();
    if (emojiData == nullptr || container == nullptr || original == nullptr) return;
    for (const EmojiData::Item& item : emojiData->emojis) {
        if (!item.enabled) continue;
        HudEmojiButton* b = Engine::Instantiate(original, container);
        if (b == nullptr) continue;
        if (!b->GetSceneObject()->ActiveSelf()) b->GetSceneObject()->SetActive(true);
        if (Engine::Image* image = b->image.Get()) image->SetSprite(item.previewSprite.Get());
        const EmojiData::Item* picked = &item;
        if (Engine::Button* button = b->button.Get()) {
            button->onClick.Add(Engine::Delegate::Of(this, [this, picked] { OnEmojiClick(picked); }));
        }
        // The label names the key that selects the button: its place among the shown ones.
        const std::size_t k = _availableEmojis.size();
        if (Engine::Text* label = b->hotkeyText.Get()) {
            label->SetText(k < EmojiHotKeyToIndexMap.size() ? EmojiHotKeyToIndexMap[k].label : "");
        }
        // Both lists grow together, so index k means the same item in _availableEmojis, _buttons
        // and the hotkey table.
        _availableEmojis.push_back(picked);
        _buttons.push_back(b);
    }
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
}

void EmojisWidget::Update() {
    const Engine::Keyboard* keyboard = Engine::Keyboard::current();
    if (keyboard == nullptr) return;
    // Checked before the digits, so E and a digit pressed in the same frame open the list and pick
    // from it.
    if ((*keyboard)[Engine::Key::E].wasPressedThisFrame()) OnOpenListClick();
    if (!_listOpened) return;
    for (const HotKey& h : EmojiHotKeyToIndexMap) {
        if (!(*keyboard)[h.key].wasPressedThisFrame()) continue;
        // A digit past the shown items does nothing: with three items, key 5 gives index 4 and the
        // list stays open.
        if (static_cast<std::size_t>(h.index) < _availableEmojis.size()) {
            OnEmojiClick(_availableEmojis[static_cast<std::size_t>(h.index)]);
            return;
        }
    }
}

void EmojisWidget::OnOpenListClick() {
    _listOpened = true;
    if (Engine::RectTransform* c = emojisListContainer.Get()) c->GetSceneObject()->SetActive(true);
    if (Engine::SceneObject* open = openListButtonGo.Get()) open->SetActive(false);
}

void EmojisWidget::CloseList() {
    _listOpened = false;
    if (Engine::RectTransform* c = emojisListContainer.Get()) c->GetSceneObject()->SetActive(false);
    if (Engine::SceneObject* open = openListButtonGo.Get()) open->SetActive(true);
}

void EmojisWidget::OnEmojiClick(const EmojiData::Item* item) {
    // Closes before the player check, so a pick without a player still shuts the list.
    CloseList();
    Arena::ISnake* player = gameWorld != nullptr ? gameWorld->PlayerSnake() : nullptr;
    if (player != nullptr) SpawnHudEmojiSignal::Get().Fire(item, player);
}

}  // namespace Gameplay
