/*
 * Builds the cross-promotion banner as a tree of scene objects and registers a builder for it
 * under a template name. The root panel carries the graphic, the button and the banner component,
 * while the video view, the name and the icon are children laid out from the panel's centre. The
 * banner component is added last and is then given the finished children. The root has neither a
 * parent nor a canvas of its own, so it has to be placed under one to be drawn.
 */
#include "content/sdk/CrossPromoBannerContent.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "sdk/crosspromo/ZentiqCrossPromoBanner.h"
#include "sdk/crosspromo/ZentiqVideoPlayerUI.h"
#include "sdk/standins/VideoPlayerStandIn.h"

namespace Content {

namespace {

constexpr float kIconSize = 48.0f;

Engine::RectTransform* Rect(Engine::SceneObject* o) { return dynamic_cast<Engine::RectTransform*>(o->GetTransform()); }

// Both anchors sit at the parent's centre, so position is an offset from there and size is the
// true size, whatever the parent measures.
Engine::SceneObject* Child(Engine::SceneObject* parent, const char* name, Engine::Vector2 position,
                           Engine::Vector2 size) {
    auto* o = Engine::SceneObject::Create(name, parent->GetTransform(), true, true);
    Engine::RectTransform* r = Rect(o);
    r->SetAnchorMin({0.5f, 0.5f});
    r->SetAnchorMax({0.5f, 0.5f});
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return o;
}

}  // namespace

Engine::SceneObject* BuildCrossPromoBannerTemplate(Engine::Font* font) {
    auto* root = Engine::SceneObject::Create("CrossPromoBanner", nullptr, true, true);
    Engine::RectTransform* r = Rect(root);
    r->SetSizeDelta({CrossPromoBannerWidth, CrossPromoBannerHeight});
    root->AddComponent<Engine::CanvasGroup>();
    auto* panel = root->AddComponent<Engine::Image>();
    panel->SetColor(Engine::Color(0.12f, 0.12f, 0.16f, 1.0f));
    auto* button = root->AddComponent<Engine::Button>();
    button->SetTargetGraphic(panel);

    auto* video = Child(root, "Video", {CrossPromoVideoX, 0.0f}, {CrossPromoVideoWidth, CrossPromoVideoHeight});
    // The children take no raycasts, so a click on them reaches the panel, the button's graphic.
    video->AddComponent<Engine::RawImage>()->raycastTarget = false;
    video->AddComponent<ZentiqSDK::StandIns::VideoPlayer>();
    auto* view = video->AddComponent<ZentiqSDK::ZentiqVideoPlayerUI>();

    // -130 + 160 + 20 + 120 = 170: the name spans 50 to 290, which is 20 right of the video's edge
    // and 10 inside the panel's.
    const float rightX = CrossPromoVideoX + CrossPromoVideoWidth / 2.0f + 20.0f + CrossPromoNameWidth / 2.0f;
    auto* nameObject = Child(root, "Name", {rightX, 30.0f}, {CrossPromoNameWidth, CrossPromoNameHeight});
    auto* name = nameObject->AddComponent<Engine::Text>();
    if (font != nullptr) name->SetFont(font);
    name->SetFontSize(32);
    name->SetAlignment(Engine::TextAnchor::MiddleLeft);
    name->SetColor(Engine::Color::White());
    name->raycastTarget = false;

    auto* icon = Child(root, "PlayIcon", {rightX, -60.0f}, {kIconSize, kIconSize});
    auto* iconImage = icon->AddComponent<Engine::Image>();
    iconImage->SetColor(Engine::Color(0.2f, 0.72f, 0.3f, 1.0f));
    iconImage->raycastTarget = false;

    auto* banner = root->AddComponent<ZentiqSDK::ZentiqCrossPromoBanner>();
    // _videoPlayer takes the view, not the VideoPlayer beside it, and _name takes the text
    // component, not a string.
    banner->_videoPlayer = view;
    banner->_name = name;
    banner->_playButtonIcon = Rect(icon);
    return root;
}

void RegisterCrossPromoBannerTemplate(Engine::Font* font) {
    // The lambda holds the bare pointer, so the font must outlive the registration.
    Engine::Templates::Register(CrossPromoBannerTemplate, [font] { return BuildCrossPromoBannerTemplate(font); });
}

}  // namespace Content
