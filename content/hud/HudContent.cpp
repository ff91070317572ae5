/*
 * Builds the whole in-play HUD as one tree under a root that stays switched off until every
 * reference is set. Small helpers place rectangles, images, labels, rows and buttons, and BuildHud
 * calls them from the bottom layer to the top, since the order of siblings decides what covers
 * what. The Hud component is added last and receives the panels it drives. The atlases are shared
 * with a holder on the root, because the images need them after the build has returned. Art that
 * is not found gives null sprites, and fallback tints stand in where the atlas itself is absent.
 */
#include "content/hud/HudContent.h"

#include <memory>
#include <string>
#include <utility>

#include "audio_montage/audio/AudioGroup.h"
#include "content/emoji/EmojiContent.h"
#include "content/shell/ChallengeScreensContent.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/core/Color.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Application.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "gameplay/controls/ArenaControls.h"
#include "gameplay/emoji/Emoji.h"
#include "shell/challenges/ChallengeWidgets.h"
#include "shell/hud/Hud.h"
#include "shell/hud/HudLayout.h"
#include "shell/hud/HudToggleButtons.h"
#include "shell/hud/Leaderboard.h"
#include "shell/hud/LeaderboardNew.h"
#include "shell/hud/LeaderboardSlot.h"
#include "shell/hud/Minimap.h"
#include "shell/hud/MinimapNew.h"
#include "shell/hud/PlayerScoreWidget.h"
#include "shell/profile/GameSettings.h"
#include "shell/terms/TermText.h"

namespace Content {

// Keeps the HUD's atlases alive as long as the images that draw them.
class HudArtHolder : public Engine::Behaviour {
    SA_COMPONENT(HudArtHolder, "Content.HudArtHolder", Engine::Behaviour)

public:
    HudArtHolder() = default;
    // A copied holder shares ownership of the same atlases, so they last until the last copy is
    // gone.
    HudArtHolder(const HudArtHolder&) = default;

    std::shared_ptr<Engine::SpriteAtlas> hud;
    std::shared_ptr<Engine::SpriteAtlas> controls;
};

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;

constexpr Vector2 kReference{1280.0f, 720.0f};
constexpr float kMargin = Shell::HudLayout::Margin;
constexpr float kToggle = Shell::HudLayout::ToggleSize;
constexpr float kToggleGap = 8.0f;
constexpr float kBoardWidth = 220.0f;
constexpr float kRowHeight = 22.0f;
constexpr float kCrownSize = 20.0f;
constexpr int kRowFontSize = 16;
constexpr Vector2 kScoreSize{200.0f, 56.0f};
constexpr int kScoreFontSize = 44;
constexpr float kChallengeTop = Shell::HudLayout::ChallengesTopLandscape;
constexpr Vector2 kChallengeSize{420.0f, 80.0f};
constexpr Vector2 kComboSize{520.0f, 48.0f};
constexpr int kComboFontSize = 34;
// These tops are distances down from the upper edge. Each call-out is 48 high in steps of 50,
// which leaves a gap of 2; the money line ends at 290 + 48 = 338, clear of the notice that starts
// at 350.
constexpr float kCombo2Top = 190.0f;
constexpr float kCombo3Top = 240.0f;
constexpr float kMoneyComboTop = 290.0f;
constexpr float kNoticeTop = 350.0f;
constexpr Vector2 kNoticeSize{640.0f, 44.0f};
constexpr float kArrowSize = 28.0f;
constexpr float kPlayerMarkerSize = 10.0f;
constexpr float kFadedRowAlpha = 0.45f;

// Borrows the atlas and font for the length of the build. Get passes on null when there is no
// atlas, so helpers can ask for sprites without checking first.
struct Art {
    const Engine::SpriteAtlas* atlas = nullptr;
    Engine::Font* font = nullptr;
    Engine::Sprite* Get(const char* name) const { return atlas != nullptr ? atlas->GetSprite(name) : nullptr; }
};

// Both anchors sit on one point, so the size delta is the rectangle's real size and the position
// is the pivot's offset from that point. With anchor and pivot at {1, 1}, a position of {-10, -10}
// puts the top right corner 10 units inside the parent's.
SceneObject* Rect(const char* name, SceneObject* parent, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size,
                  bool active = true) {
    SceneObject* o = SceneObject::Create(name, parent->GetTransform(), active, true);
    Engine::RectTransform* rt = o->GetRectTransform();
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return o;
}

// Anchors on opposite corners with a zero size delta make the child follow its parent's size.
// Callers that need an inset change the offsets afterwards.
SceneObject* Stretch(const char* name, SceneObject* parent, bool active = true) {
    SceneObject* o = SceneObject::Create(name, parent->GetTransform(), active, true);
    Engine::RectTransform* rt = o->GetRectTransform();
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({1.0f, 1.0f});
    rt->SetSizeDelta({0.0f, 0.0f});
    rt->SetAnchoredPosition({0.0f, 0.0f});
    return o;
}

Engine::Image* Picture(SceneObject* o, Engine::Sprite* sprite, Color color = Color::White()) {
    auto* image = o->AddComponent<Engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    // Pictures don't catch pointer input, so those lying over a button or the controls don't block
    // it. IconButton turns this back on for its own image.
    image->raycastTarget = false;
    return image;
}

Engine::Text* Label(SceneObject* o, const Art& art, int fontSize, Engine::TextAnchor alignment, Color color = Color::White()) {
    auto* text = o->AddComponent<Engine::Text>();
    // With no default font the component keeps whatever font it starts with.
    if (art.font != nullptr) text->SetFont(art.font);
    text->SetFontSize(fontSize);
    text->SetAlignment(alignment);
    text->SetColor(color);
    // Long lines run past the rectangle instead of wrapping, which keeps names and scores on one
    // line in the 22 unit rows.
    text->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    text->raycastTarget = false;
    return text;
}

// One board row: the player's background, the crown, the arrow, the texts.
Engine::Ref<Shell::LeaderboardSlot> Row(SceneObject* board, int index, const Art& art) {
    // The row starts switched off and is switched on at the end, so its slot can't wake with
    // references unset.
    SceneObject* row = SceneObject::Create("Slot" + std::to_string(index), board->GetTransform(), false, true);
    Engine::RectTransform* rt = row->GetRectTransform();
    rt->SetAnchorMin({0.0f, 1.0f});
    rt->SetAnchorMax({1.0f, 1.0f});
    rt->SetPivot({0.5f, 1.0f});
    rt->SetSizeDelta({0.0f, kRowHeight});
    // Rows hang from the board's top edge, and y points up, so the offset is negative: index 3
    // sits at -66. Ten rows fill 220 units, the height that Board reserves.
    rt->SetAnchoredPosition({0.0f, -kRowHeight * static_cast<float>(index)});
    auto* slot = row->AddComponent<Shell::LeaderboardSlot>();
    SceneObject* background = Stretch("PlayerBackground", row, false);
    // The tint depends on whether the atlas loaded, not on this one sprite. White leaves the art's
    // own colours as they are; the fallback colours a plain square.
    Picture(background, art.Get("row_highlight"), art.atlas != nullptr ? Color::White() : Color(0.2f, 0.6f, 0.3f, 0.5f));
    slot->playerSlotBackground = background;
    // The three crowns share one spot and start hidden, so showing two at once would draw one over
    // the other.
    auto crown = [&](const char* name, const char* sprite, Color fallback) {
        SceneObject* o = Rect(name, row, {0.0f, 0.5f}, {0.0f, 0.5f}, {2.0f, 0.0f}, {kCrownSize, kCrownSize}, false);
        Picture(o, art.Get(sprite), art.atlas != nullptr ? Color::White() : fallback);
        return Engine::Ref<SceneObject>(o);
    };
    slot->crownGold = crown("CrownGold", "crown_gold", Color(1.0f, 0.8f, 0.15f, 1.0f));
    slot->crownSilver = crown("CrownSilver", "crown_silver", Color(0.8f, 0.84f, 0.9f, 1.0f));
    slot->crownBronze = crown("CrownBronze", "crown_bronze", Color(0.8f, 0.5f, 0.25f, 1.0f));
    // With its pivot on the right edge and an offset of -2, the arrow covers x from -16 to -2,
    // just outside the row's left edge.
    SceneObject* arrow = Rect("PlayerArrow", row, {0.0f, 0.5f}, {1.0f, 0.5f}, {-2.0f, 0.0f}, {14.0f, 14.0f}, false);
    Picture(arrow, art.Get("row_arrow"), Color(0.3f, 1.0f, 0.4f, 1.0f));
    slot->playerArrow = arrow;
    SceneObject* name = Stretch("Name", row);
    // The name and score columns share the 220 unit row without overlapping. The name runs from 20
    // + 6 = 26, clear of the crown that ends at 22, to 220 - 56 = 164, where the score column
    // begins. Changing either 56 alone would open a gap or make the two texts collide.
    name->GetRectTransform()->SetOffsetMin({kCrownSize + 6.0f, 0.0f});
    name->GetRectTransform()->SetOffsetMax({-56.0f, 0.0f});
    slot->name = Label(name, art, kRowFontSize, Engine::TextAnchor::MiddleLeft);
    SceneObject* score = Stretch("Score", row);
    score->GetRectTransform()->SetOffsetMin({kBoardWidth - 56.0f, 0.0f});
    slot->score = Label(score, art, kRowFontSize, Engine::TextAnchor::MiddleRight);
    row->SetActive(true);
    return Engine::Ref<Shell::LeaderboardSlot>(slot);
}

// Both generations of the board use this same rectangle and start hidden, so only one of them
// should be switched on at a time.
SceneObject* Board(const char* name, SceneObject* parent) {
    return Rect(name, parent, {1.0f, 1.0f}, {1.0f, 1.0f}, {-kMargin, -kMargin},
                {kBoardWidth, kRowHeight * static_cast<float>(HudBoardRows)}, false);
}

// Slots count from the left edge: slot 0 starts at the margin, and each further slot moves right
// by one button and one gap. Two buttons given the same slot would cover each other.
Engine::Button* IconButton(const char* name, SceneObject* parent, int slot, Engine::Sprite* sprite, Color fallback) {
    SceneObject* o = Rect(name, parent, {0.0f, 1.0f}, {0.0f, 1.0f},
                          {kMargin + static_cast<float>(slot) * (kToggle + kToggleGap), -kMargin}, {kToggle, kToggle});
    Engine::Image* image = Picture(o, sprite, sprite != nullptr ? Color::White() : fallback);
    // Picture switched this off; without it the image would not catch the clicks meant for the
    // button.
    image->raycastTarget = true;
    auto* button = o->AddComponent<Engine::Button>();
    button->SetTargetGraphic(image);
    return button;
}

// Toggle has to derive from HudSettingToggle, whose SwitchState is bound to the click, and the
// fields filled in here must exist on it. The object is switched off while the component is added,
// so the toggle can't wake before its image, sprites and settings are in place. With null settings
// the field keeps its initial value.
template <typename Toggle>
SceneObject* SettingToggle(const char* name, SceneObject* parent, int slot, const Art& art, const char* onSprite,
                   const char* offSprite, Shell::GameSettings* settings) {
    Engine::Button* button = IconButton(name, parent, slot, art.Get(onSprite), Color(0.3f, 0.5f, 0.9f, 1.0f));
    SceneObject* o = button->GetSceneObject();
    o->SetActive(false);
    auto* toggle = o->AddComponent<Toggle>();
    toggle->image = o->GetComponent<Engine::Image>();
    toggle->enabledSprite = art.Get(onSprite);
    toggle->disabledSprite = art.Get(offSprite);
    if (settings != nullptr) toggle->gameSettings = settings;
    button->onClick.Add(Engine::Delegate::Of<&Shell::HudSettingToggle::SwitchState>(toggle));
    o->SetActive(true);
    return o;
}

void ScoreWidget(SceneObject* root, const Art& art) {
    SceneObject* o = Stretch("PlayerScore", root, false);
    auto* widget = o->AddComponent<Shell::PlayerScoreWidget>();
    widget->gotScoreHighlightColors = {Color(1.0f, 0.9f, 0.2f, 1.0f), Color(0.3f, 1.0f, 0.9f, 1.0f),
                                       Color(1.0f, 0.4f, 0.8f, 1.0f)};
    // The colour keys run from red at 0 through yellow at 0.5 to blue at 1. Both alpha keys are 1,
    // so the gradient is opaque throughout.
    widget->comboColors = Engine::Gradient({{Color(1.0f, 0.3f, 0.3f, 1.0f), 0.0f},
                                            {Color(1.0f, 0.9f, 0.2f, 1.0f), 0.5f},
                                            {Color(0.3f, 0.8f, 1.0f, 1.0f), 1.0f}},
                                           {{1.0f, 0.0f}, {1.0f, 1.0f}});
    // Places a text by its distance below the top edge, negated because y points up: a top of 190
    // becomes y = -190, and with a height of 48 the text reaches down to 238.
    auto at = [&](const char* name, float top, Vector2 size, int fontSize) {
        SceneObject* t = Rect(name, o, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top}, size);
        return Engine::Ref<Engine::Text>(Label(t, art, fontSize, Engine::TextAnchor::MiddleCenter));
    };
    widget->scoreText = at("Score", kMargin, kScoreSize, kScoreFontSize);
    widget->combo2XPopup = at("Combo2X", kCombo2Top, kComboSize, kComboFontSize);
    widget->combo3XPopup = at("Combo3X", kCombo3Top, kComboSize, kComboFontSize);
    widget->moneyComboPopup = at("MoneyCombo", kMoneyComboTop, kComboSize, kComboFontSize);
    o->SetActive(true);
}

}  // namespace

// The order of creation below is also the drawing order, so moving a block changes what it covers.
// Nothing under the root wakes before the final SetActive, which lets references be set in any
// order until then.
Shell::Hud* BuildHud(Shell::GameSettings* settings, Engine::Camera* worldCamera) {
    SceneObject* root = SceneObject::Create("Hud", nullptr, false, true);
    root->AddComponent<Engine::Canvas>()->sortingOrder = HudSortingOrder;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kReference;
    // Halfway between matching width and matching height, so neither side alone sets the scale
    // when the screen turns from landscape to portrait.
    scaler->matchWidthOrHeight = 0.5f;
    auto* holder = root->AddComponent<HudArtHolder>();
    holder->hud = Engine::SpriteAtlas::Load(Engine::Application::StreamingAssetsPath() + "/atlases/" + HudAtlasName + ".json");
    if (!holder->hud) Engine::Log::Warning("[Hud] no HUD atlas: the HUD's images draw as plain squares");
    const Art art{holder->hud.get(), Engine::Font::GetDefault()};

    SceneObject* effects = Stretch("KraxScreenSpaceEffects", root);

    // The controls pick their set from the settings again when the HUD is initialised.
    Shell::GameSettingsControls controlsSettings(settings);
    Gameplay::ArenaControls controls = Gameplay::ArenaControls::Build(controlsSettings);
    // The controls struct is local to this function, so the holder takes a share of its atlas to
    // keep the controls' images drawable afterwards.
    holder->controls = controls.atlas;
    SceneObject* controlsRoot = controls.root.Get();
    controlsRoot->GetTransform()->SetParent(root->GetTransform(), false);
    Engine::RectTransform* controlsRect = controlsRoot->GetRectTransform();
    controlsRect->SetAnchorMin({0.0f, 0.0f});
    controlsRect->SetAnchorMax({1.0f, 1.0f});
    controlsRect->SetSizeDelta({0.0f, 0.0f});
    controlsRect->SetAnchoredPosition({0.0f, 0.0f});

    SceneObject* emoji = Stretch("Emoji", root, false);
    auto* spawner = emoji->AddComponent<Gameplay::EmojiSpawner>();
    // Looked up once, at build time, so the pop-up template should be registered before the HUD is
    // built.
    spawner->emojiPopupTemplate = Engine::Templates::Get(EmojiPopupTemplate);
    spawner->worldCamera = worldCamera;
    emoji->SetActive(true);

    // The minimap's place follows the orientation; both generations sit on one disc.
    SceneObject* mapFrame = Rect("Minimap", root, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f},
                                 {Shell::HudLayout::MinimapSize, Shell::HudLayout::MinimapSize});
    // Created ahead of the two maps, so it lies beneath whichever one is shown, and it moves with
    // the frame they share.
    Picture(Stretch("Disc", mapFrame), art.Get("minimap_disc"), art.atlas != nullptr ? Color::White() : Color(0, 0, 0, 0.4f));
    const Vector2 mapSize{Shell::HudLayout::MinimapSize, Shell::HudLayout::MinimapSize};
    // Each map gets a marker of its own, fixed at its centre, because a marker hangs under one map
    // and is hidden along with it.
    auto playerMarker = [&](SceneObject* map) {
        SceneObject* p = Rect("Player", map, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kPlayerMarkerSize, kPlayerMarkerSize});
        Picture(p, art.Get("player_marker"), Color(0.3f, 1.0f, 0.4f, 1.0f));
        return Engine::Ref<Engine::RectTransform>(p->GetRectTransform());
    };
    SceneObject* newMap = Rect("MinimapNew", mapFrame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, mapSize, false);
    auto* minimapNew = newMap->AddComponent<Shell::MinimapNew>();
    minimapNew->botMarkerSprite = art.Get("bot_marker");
    minimapNew->minimapPlayer = playerMarker(newMap);
    SceneObject* oldMap = Rect("MinimapOld", mapFrame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, mapSize, false);
    auto* minimap = oldMap->AddComponent<Shell::Minimap>();
    minimap->activityImage = art.Get("bot_marker");
    minimap->minimapPlayer = playerMarker(oldMap);
    // Takes the frame rather than a map, so moving the minimap carries the disc and both
    // generations together. The challenge strip is handed over further down, still before the root
    // wakes.
    auto* layout = root->AddComponent<Shell::HudLayout>();
    layout->minimap = mapFrame->GetRectTransform();

    SceneObject* arrowRoot = Rect("ArrowRoot", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The arrow's parent is a point of no size at the screen's centre, so the arrow's own position
    // reads directly as an offset from the centre.
    SceneObject* arrow = Rect("Arrow", arrowRoot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kArrowSize, kArrowSize});
    Picture(arrow, art.Get("heading_arrow"));

    SceneObject* newBoard = Board("LeaderboardNew", root);
    auto* leaderboardNew = newBoard->AddComponent<Shell::LeaderboardNew>();
    // Falls in a straight line from full opacity at 0 to 0.45 at 1, passing 0.725 halfway.
    leaderboardNew->itemsAlpha = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, kFadedRowAlpha);
    SceneObject* oldBoard = Board("Leaderboard", root);
    auto* leaderboard = oldBoard->AddComponent<Shell::Leaderboard>();
    for (int i = 0; i < HudBoardRows; ++i) {
        leaderboardNew->slots.push_back(Row(newBoard, i, art));
        leaderboard->slots.push_back(Row(oldBoard, i, art));
    }

    ScoreWidget(root, art);
    SceneObject* strip = Rect("Challenges", root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kChallengeTop}, kChallengeSize);
    const ChallengeHudWidgets challenges = BuildChallengeHudWidgets(strip, art.font);
    layout->challenges = strip->GetRectTransform();

    Engine::Button* pause = IconButton("PauseButton", root, 0, art.Get("pause_button"), Color(0.9f, 0.9f, 0.9f, 1.0f));
    SceneObject* fx =
        SettingToggle<Shell::HudKraxEffectsButton>("FxButton", root, 1, art, "toggle_fx_on", "toggle_fx_off", settings);
    SceneObject* sound =
        SettingToggle<Shell::HudMusicButton>("AudioButton", root, 2, art, "toggle_sound_on", "toggle_sound_off", settings);

    SceneObject* notice = Rect("NoInternetConnection", root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kNoticeTop}, kNoticeSize, false);
    // With no sprite this is a plain dark panel behind the text. The label is given no wording
    // here, only the term that its TermText carries.
    Picture(notice, nullptr, Color(0.0f, 0.0f, 0.0f, 0.6f));
    SceneObject* noticeText = Stretch("Text", notice);
    Label(noticeText, art, 22, Engine::TextAnchor::MiddleCenter, Color(1.0f, 0.5f, 0.45f, 1.0f));
    noticeText->AddComponent<Shell::TermText>()->term = "NO_INTERNET";

    // The mission overlay over the whole screen, not the strip.
    SceneObject* overlay = Stretch("MissionPassedLayer", root);
    // The text is built inside the strip, where stretching would only fill 420 x 80. Under the
    // overlay the same anchors span the whole canvas, and it draws over the panels made earlier.
    // The pointer may be null, and then the overlay stays empty.
    if (Shell::MissionPassedText* mission = challenges.missionPassed) {
        Engine::RectTransform* rt = mission->GetSceneObject()->GetRectTransform();
        rt->SetParent(overlay->GetTransform(), false);
        rt->SetAnchorMin({0.0f, 0.0f});
        rt->SetAnchorMax({1.0f, 1.0f});
        rt->SetSizeDelta({0.0f, 0.0f});
        rt->SetAnchoredPosition({0.0f, 0.0f});
    }

    // Added after the panels because it is handed pointers to them, and before the root wakes so
    // that it finds them set.
    auto* hud = root->AddComponent<Shell::Hud>();
    hud->minimap = minimap;
    hud->minimapNew = minimapNew;
    hud->leaderboard = leaderboard;
    hud->leaderboardNew = leaderboardNew;
    hud->arrowControl = arrow->GetRectTransform();
    hud->noInternetConnection = notice;
    if (settings != nullptr) hud->gameSettings = settings;
    hud->controlsNew = Engine::Ref<Gameplay::InputControls>(controls.mobile.Get());
    hud->freeMoveControls = Engine::Ref<Gameplay::InputControls>(controls.desktop.Get());
    hud->kraxScreenSpaceEffectsContainer = effects->GetRectTransform();
    hud->emojiSpawner = spawner;
    hud->fxButton = fx;
    hud->audioButton = sound;
    hud->challengesContainer = strip;
    // Bound here and not where the button is made, because the handler belongs to the Hud, which
    // did not exist yet.
    pause->onClick.Add(Engine::Delegate::Of<&Shell::Hud::OnPauseClick>(hud));
    // Wakes and hides itself until the play state shows it.
    root->SetActive(true);
    return hud;
}

}  // namespace Content
