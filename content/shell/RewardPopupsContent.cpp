/*
 * Builds the daily reward and lucky wheel popups as object trees in code and registers a builder
 * for each under its template name. A builder makes the overlay, puts the popup component on its
 * root, hangs the visible parts below and stores references to them in the component's fields,
 * which is how the popup code reaches them. Sizes and angles derive from the shared constants.
 * Siblings made later are drawn over earlier ones, so the order of creation is part of the look.
 */
#include "content/shell/RewardPopupsContent.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/shell/UiBuilders.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/menu/DailyRewardPopup.h"
#include "shell/menu/HornsPanel.h"
#include "shell/menu/LuckyWheel.h"
#include "shell/menu/LuckyWheelPopup.h"
#include "shell/terms/ScriptLocalization.h"

namespace Content {

using namespace Ui;

namespace {

// Over the menus, under the question and message boxes.
constexpr int kRewardPopupSortingOrder = 800;
constexpr float kDim = 0.7f;
constexpr float kColumnWidth = 680.0f;
// The rows are laid out by hand as four and three, so another number of days needs a new layout as
// well as a new value here.
constexpr int kDays = 7;
// Sets the sector angle, 360 / 8 = 45 degrees, and the length of the colour table below, which
// needs one entry for each sector.
constexpr int kWheelSectors = 8;
constexpr float kDiscRadius = 250.0f;

const Engine::Color kPanel{0.12f, 0.14f, 0.22f, 1.0f};
const Engine::Color kCell{0.22f, 0.26f, 0.38f, 1.0f};
const Engine::Color kGreen{0.2f, 0.72f, 0.3f, 1.0f};
const Engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const Engine::Color kGold{0.98f, 0.78f, 0.15f, 1.0f};
const Engine::Color kSectorColors[kWheelSectors] = {
    {0.91f, 0.30f, 0.24f, 1.0f}, {0.95f, 0.61f, 0.07f, 1.0f}, {0.95f, 0.85f, 0.2f, 1.0f},
    {0.18f, 0.8f, 0.44f, 1.0f},  {0.1f, 0.74f, 0.61f, 1.0f},  {0.2f, 0.6f, 0.86f, 1.0f},
    {0.56f, 0.27f, 0.68f, 1.0f}, {0.91f, 0.35f, 0.6f, 1.0f},
};

// A coloured box that lets the pointer through, so that panels, shades and marks never take a
// click meant for a button.
Engine::Image* Fill(Engine::SceneObject* o, Engine::Color color) {
    auto* image = Box(o, color);
    image->raycastTarget = false;
    return image;
}

// A cell's three looks: the animator shows one of three marks.
Engine::AnimatorControllerPtr CellController() {
    // Built on the first call and then shared by every cell. It holds only the description of the
    // looks; which look a cell is in belongs to that cell's own animator.
    static const Engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        c->name = "DailyRewardItem";
        struct Look {
            const char* state;
            const char* trigger;
            bool done, active, disabled;
        } looks[] = {
            {"Disabled", Shell::DailyRewardItem::kDisabledTrigger, false, false, true},
            {"Active", Shell::DailyRewardItem::kActiveTrigger, false, true, false},
            {"Completed", Shell::DailyRewardItem::kCompleteTrigger, true, false, false},
        };
        // Each look gets a state, a clip, a trigger and a transition to that state on the trigger.
        // The triggers come from DailyRewardItem's constants, so the names it fires and the names
        // listened for cannot drift apart.
        for (const Look& look : looks) {
            auto clip = std::make_shared<Engine::AnimationClip>(look.state);
            // A flat curve of 1 or 0 works as a switch for the "active" property of a child.
            auto flag = [](bool on) { return Engine::AnimationCurve::Constant(0.0f, 0.1f, on ? 1.0f : 0.0f); };
            // Every clip sets all three marks, also the ones that are off; otherwise a mark from
            // the look before would stay on. "Completed" gives Done 1, Glow 0, Shade 0. The paths
            // must match the names of the children made in Cell.
            clip->SetCurve("Done", "active", flag(look.done));
            clip->SetCurve("Glow", "active", flag(look.active));
            clip->SetCurve("Shade", "active", flag(look.disabled));
            c->states.push_back({look.state, clip, 1.0f, false});
            c->parameters.push_back({look.trigger, Engine::AnimatorParameterType::Trigger});
            Engine::AnimatorTransition t;
            t.to = look.state;
            t.conditions.push_back({Engine::AnimatorConditionMode::If, look.trigger, 0.0f});
            c->transitions.push_back(t);
        }
        // Until a trigger arrives a cell is shaded, neither glowing nor done.
        c->defaultState = "Disabled";
        return Engine::AnimatorControllerPtr(c);
    }();
    return controller;
}

// Takes the day counted from 0 and names the object from 1, "Day1" to "Day7". The glow is 12 units
// larger than the cell and lies behind the background, so just a rim of 6 units shows on each
// side.
Shell::DailyRewardItem* Cell(Engine::SceneObject* parent, int day, Engine::Vector2 position, Engine::Font* font) {
    const Engine::Vector2 size{140.0f, 150.0f};
    auto* o = Child("Day", parent, position, size);
    o->SetName("Day" + std::to_string(day + 1));
    Fill(Child("Glow", o, {0.0f, 0.0f}, {size.x + 12.0f, size.y + 12.0f}), kGold);
    Fill(Child("Background", o, {0.0f, 0.0f}, size), kCell);
    auto* item = o->AddComponent<Shell::DailyRewardItem>();
    item->dayText = Engine::Ref<Engine::Text>(Label(Child("DayText", o, {0.0f, 48.0f}, {130.0f, 40.0f}), "", 24, font,
                                                    Engine::Color::White()));
    item->rewardText = Engine::Ref<Engine::Text>(
        Label(Child("RewardText", o, {0.0f, -15.0f}, {130.0f, 60.0f}), "", 44, font, kGold));
    // Made after the texts so that it dims them too; the done mark comes later still and covers
    // the whole cell, its label hanging below it so that both switch together.
    Fill(Child("Shade", o, {0.0f, 0.0f}, size), Engine::Color(0.0f, 0.0f, 0.0f, 0.45f));
    auto* done = Child("Done", o, {0.0f, 0.0f}, size);
    Fill(done, Engine::Color(0.2f, 0.72f, 0.3f, 0.55f));
    TermLabel(Child("Text", done, {0.0f, 0.0f}, size), Shell::ScriptTerms::COMPLETED_, 22, font, Engine::Color::White());
    // The animator sits on the cell itself because the clips name the marks relative to it.
    auto* animator = o->AddComponent<Engine::Animator>();
    animator->SetController(CellController());
    item->animator = Engine::Ref<Engine::Animator>(animator);
    return item;
}

}  // namespace

Engine::SceneObject* BuildDailyRewardPopupTemplate(Engine::Font* font) {
    auto* root = Overlay("DailyRewardPopup", kRewardPopupSortingOrder, kDim);
    auto* panel = Child("Panel", root, {0.0f, 0.0f}, {kColumnWidth, 620.0f});
    Fill(panel, kPanel);
    auto* popup = root->AddComponent<Shell::DailyRewardPopup>();
    TermLabel(Child("Title", panel, {0.0f, 265.0f}, {kColumnWidth - 40.0f, 60.0f}), Shell::ScriptTerms::DAILY_REWARD, 44,
              font, kGold);
    TermLabel(Child("Description", panel, {0.0f, 215.0f}, {kColumnWidth - 40.0f, 40.0f}),
              Shell::ScriptTerms::DAILY_REWARD_DESC, 22, font, Engine::Color::White());
    for (int day = 0; day < kDays; ++day) {
        const bool top = day < 4;
        const int column = top ? day : day - 4;
        const int inRow = top ? 4 : 3;
        // Centres each row on the panel with 155 units from cell to cell, which leaves 15 between
        // cells 140 wide. Day 0 is at (0 - 1.5) * 155 = -232.5 and day 3 at 232.5; day 4 starts
        // the lower row at (0 - 1) * 155 = -155.
        const float x = (static_cast<float>(column) - (static_cast<float>(inRow) - 1.0f) / 2.0f) * 155.0f;
        const float y = top ? 95.0f : -70.0f;
        // The position in daysItems is the day's index, so cells must be added in day order.
        popup->daysItems.emplace_back(Cell(panel, day, {x, y}, font));
    }
    Engine::Button* claim = TextButton("ClaimButton", panel, {0.0f, -235.0f}, {280.0f, 80.0f}, kGreen, font,
                                       Shell::ScriptTerms::CLAIM);
    popup->claimButton = Engine::Ref<Engine::SceneObject>(claim->GetSceneObject());
    // The timer takes the very place of the claim button, so only one of the two can be readable
    // at a time.
    popup->timerText = Engine::Ref<Engine::Text>(
        Label(Child("Timer", panel, {0.0f, -235.0f}, {320.0f, 70.0f}), "", 44, font, Engine::Color::White()));
    // At x 680 / 2 - 40 = 300 the 60-unit button ends 10 units inside the panel's edge. It has no
    // term, just the literal "X", which needs no translation.
    Engine::Button* close = TextButton("CloseButton", panel, {kColumnWidth / 2.0f - 40.0f, 270.0f}, {60.0f, 60.0f},
                                       kGrey, font, nullptr, "X");
    popup->closeButton = Engine::Ref<Engine::SceneObject>(close->GetSceneObject());
    return root;
}

Engine::SceneObject* BuildLuckyWheelPopupTemplate(Engine::Font* font) {
    auto* root = Overlay("LuckyWheelPopup", kRewardPopupSortingOrder, kDim);
    auto* popup = root->AddComponent<Shell::LuckyWheelPopup>();
    // The sector data is looked up when the template is built, not when it is registered, so the
    // asset has to be available by the first build.
    popup->wheelSectorsData =
        Engine::Ref<Shell::LuckyWheelItemsData>(Engine::Resources::Load<Shell::LuckyWheelItemsData>(
            Shell::LuckyWheelItemsData::AssetName));
    TermLabel(Child("Title", root, {0.0f, 320.0f}, {kColumnWidth, 60.0f}), Shell::ScriptTerms::Lucky_Wheel, 44, font,
              kGold);

    // This object stands still and carries the arrow; the disc inside it is the part that turns.
    // Sectors, highlights, labels and hub all hang on the disc so that they turn as one.
    auto* wheelObject = Child("Wheel", root, {0.0f, 10.0f}, {2.0f * kDiscRadius, 2.0f * kDiscRadius});
    auto* disc = Child("Disc", wheelObject, {0.0f, 0.0f}, {2.0f * kDiscRadius, 2.0f * kDiscRadius});
    auto* wedges = Child("Sectors", disc, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* highlights = Child("Highlights", disc, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* labels = Child("Labels", disc, {0.0f, 0.0f}, {0.0f, 0.0f});
    const float a = 360.0f / static_cast<float>(kWheelSectors);
    // Sector i points at 90 + a * (i - 1) degrees: under the arrow at its stop.
    auto around = [a](Engine::SceneObject* o, float radius, bool turn) {
        auto* d = o->AddComponent<Shell::DistributeTransformsPolarCoordinates>();
        d->startAngle = 90.0f - a;
        d->angleStep = Framework::ToggleFloat(a, true);
        d->radius = radius;
        d->affectRotation = turn;
        d->rotateInside = turn;
        // Turns each part so that its own upward axis points away from the centre: at 90 degrees
        // the turn is 90 - 90 = 0, and the part at the top stands upright.
        d->rotationOffset = -90.0f;
        return d;
    };
    // Each sector a stepped wedge: bands widening outwards, drawn along the
    // sector's direction (a turned holder at the centre).
    auto* wedgeLayout = around(wedges, 1.0f, true);
    popup->sectorsEffectsDistribution = Engine::Ref<Shell::DistributeTransformsPolarCoordinates>(around(highlights, kDiscRadius * 0.55f, true));
    popup->sectorsTexts = Engine::Ref<Shell::DistributeTransformsPolarCoordinates>(around(labels, kDiscRadius * 0.7f, true));
    // Tangent of half a sector, tan 22.5 = 0.414: at distance d from the centre a sector is 2 * d
    // * 0.414 wide.
    const float spread = std::tan(a * 0.5f * 3.14159265f / 180.0f);
    constexpr int kBands = 6;
    const float bandHeight = kDiscRadius / static_cast<float>(kBands);
    for (int i = 0; i < kWheelSectors; ++i) {
        auto* wedge = Child("Sector", wedges, {0.0f, 0.0f}, {0.0f, 0.0f});
        wedge->SetName("Sector" + std::to_string(i));
        // Starts at 1, so the innermost 41.7 units have no band. With bands 250 / 6 = 41.7 high,
        // band 1 has its middle at 62.5 and is 49.7 wide, band 5 at 229.2 and 182.3 wide. The
        // factor 0.96 leaves a thin gap between sectors, and the extra unit of height lets
        // neighbouring bands overlap so that no seam shows.
        for (int b = 1; b < kBands; ++b) {
            const float middle = (static_cast<float>(b) + 0.5f) * bandHeight;
            const float width = 2.0f * middle * spread * 0.96f;
            Fill(Child("Band", wedge, {0.0f, middle}, {width, bandHeight + 1.0f}), kSectorColors[i]);
        }
        // Wedge, highlight and label of a sector are each added at index i, and the three layouts
        // share start and step, so the same index always means the same direction.
        wedgeLayout->objects.emplace_back(wedge->GetRectTransform());
        const float glowAt = kDiscRadius * 0.55f;
        auto* glow = Child("Highlight", highlights, {0.0f, 0.0f}, {2.0f * glowAt * spread * 0.8f, kDiscRadius * 0.5f});
        // Starts with alpha 0, so a highlight is there but cannot be seen until its colour is
        // changed.
        Fill(glow, Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        popup->sectorsEffectsDistribution.Get()->objects.emplace_back(glow->GetRectTransform());
        auto* label = Child("Label", labels, {0.0f, 0.0f}, {120.0f, 60.0f});
        label->SetName("Label" + std::to_string(i));
        Label(label, "", 40, font, Engine::Color::White());
        popup->sectorsTexts.Get()->objects.emplace_back(label->GetRectTransform());
    }
    // Called after the loop, when the lists are full: a layout can place only the objects it
    // already holds.
    wedgeLayout->Distribute();
    popup->sectorsEffectsDistribution.Get()->Distribute();
    popup->sectorsTexts.Get()->Distribute();
    // Made last on the disc, so it covers the centre, where the sectors meet.
    Fill(Child("Hub", disc, {0.0f, 0.0f}, {70.0f, 70.0f}), kPanel);
    popup->sectorAlphaAnimation = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    // Its middle is 10 units above the rim and it is 70 high, so it reaches from 225 to 295 and
    // overlaps the disc by 25. Being made after the disc, it is drawn over it.
    auto* arrow = Child("Arrow", wheelObject, {0.0f, kDiscRadius + 10.0f}, {40.0f, 70.0f});
    Fill(arrow, Engine::Color::White());
    Fill(Child("Tip", arrow, {0.0f, -30.0f}, {16.0f, 30.0f}), kPanel);

    auto* wheel = wheelObject->AddComponent<Shell::LuckyWheel>();
    // The wheel gets the disc, not its own object; turning its own object would carry the arrow
    // along and nothing would point at a sector any more.
    wheel->sectorsRotatable = Engine::Ref<Engine::RectTransform>(disc->GetRectTransform());
    wheel->arrowRect = Engine::Ref<Engine::RectTransform>(arrow->GetRectTransform());
    // Falls evenly from 3 to 1.5 over the range 0 to 1, so halfway it gives 2.25; the deviation
    // curve below stays at -25 throughout.
    wheel->arrowRotationChargeFallSpeed = Engine::AnimationCurve::Linear(0.0f, 3.0f, 1.0f, 1.5f);
    wheel->arrowRotationDeviationValue = Engine::AnimationCurve::Constant(0.0f, 1.0f, -25.0f);
    popup->luckyWheel = Engine::Ref<Shell::LuckyWheel>(wheel);

    // The player's horns, counting up after each spin.
    auto* horns = Child("HornsPanel", root, {-kColumnWidth / 2.0f + 90.0f, 320.0f}, {160.0f, 60.0f});
    Fill(horns, kPanel);
    auto* panel = horns->AddComponent<Shell::HornsPanel>();
    panel->numHorns = Engine::Ref<Engine::Text>(
        Label(Child("NumHorns", horns, {0.0f, 0.0f}, {150.0f, 56.0f}), "", 36, font, kGold));
    popup->hornsPanel = Engine::Ref<Shell::HornsPanel>(panel);

    popup->spinButton = Engine::Ref<Engine::Button>(TextButton("SpinButton", root, {0.0f, -300.0f}, {280.0f, 80.0f},
                                                               kGreen, font, Shell::ScriptTerms::LUCKY_WHEEL_SPIN));
    popup->closeButton = Engine::Ref<Engine::Button>(
        TextButton("CloseButton", root, {kColumnWidth / 2.0f - 40.0f, 320.0f}, {60.0f, 60.0f}, kGrey, font, nullptr, "X"));
    return root;
}

// Registering builds nothing: each function runs when its template is asked for. It keeps the bare
// font pointer, so the font must outlive every later build.
void RegisterRewardPopupTemplates(Engine::Font* font) {
    Engine::Templates::Register(DailyRewardPopupTemplate, [font] { return BuildDailyRewardPopupTemplate(font); });
    Engine::Templates::Register(LuckyWheelPopupTemplate, [font] { return BuildLuckyWheelPopupTemplate(font); });
}

}  // namespace Content
