/*
 * Draws the SDK's consent question and passes the player's two choices on. The first Activate
 * builds the widgets; later ones only recolour the dim layer and switch the object on. The accept
 * button raises onConfirmed, which the consent manager listens to, and the other button leads to
 * the privacy page. RegisterTemplate has to run before the manager shows the dialog, because the
 * manager loads it by name.
 */
#include "sdk/zentiq/ZentiqConsentDialog.h"

#include "engine/core/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "sdk/zentiq/OverlayUi.h"

namespace ZentiqSDK {

namespace {
constexpr Engine::Color kPanel{0.13f, 0.14f, 0.18f, 1.0f};
constexpr Engine::Color kAccept{0.18f, 0.62f, 0.33f, 1.0f};
constexpr Engine::Color kMore{0.30f, 0.32f, 0.38f, 1.0f};
}  // namespace

// A copy draws its own widgets when activated; it never shares the original's.
ZentiqConsentDialog::ZentiqConsentDialog(const ZentiqConsentDialog& other)
    : GDPRDialogBase(other),
      title(other.title),
      message(other.message),
      acceptLabel(other.acceptLabel),
      moreInformationLabel(other.moreInformationLabel) {}

void ZentiqConsentDialog::Activate() {
    // The reference to the dim layer doubles as the mark that the widgets exist, so a second
    // Activate does not stack a second layer. The texts are read in Build alone: changing them
    // after the first Activate does not alter the screen.
    if (!_dim) Build();
    if (Engine::Image* dim = _dim.Get()) dim->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, backgroundAlpha));
    GetSceneObject()->SetActive(true);
}

void ZentiqConsentDialog::Build() {
    Engine::SceneObject& root = *GetSceneObject();
    OverlayUi::MakeCanvas(root, kSortingOrder);
    _dim = OverlayUi::MakeDim(GetTransform(), backgroundAlpha);
    Engine::Image* panel = OverlayUi::MakePanel(GetTransform(), "Panel", {0.0f, 0.0f}, {760.0f, 420.0f}, kPanel);
    Engine::Transform* p = panel->GetTransform();
    Engine::Image* titleBox = OverlayUi::MakePanel(p, "Title", {0.0f, 150.0f}, {700.0f, 60.0f}, kPanel);
    OverlayUi::MakeLabel(titleBox->GetTransform(), title, 36, Engine::Color::White());
    Engine::Image* messageBox = OverlayUi::MakePanel(p, "Message", {0.0f, 40.0f}, {700.0f, 150.0f}, kPanel);
    Engine::Text* text = OverlayUi::MakeLabel(messageBox->GetTransform(), message, 24, Engine::Color::White());
    text->SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);
    _confirm = OverlayUi::MakeButton(p, "Accept", acceptLabel, {170.0f, -140.0f}, {300.0f, 80.0f}, kAccept);
    _more = OverlayUi::MakeButton(p, "MoreInformation", moreInformationLabel, {-170.0f, -140.0f}, {300.0f, 80.0f},
                                  kMore);
    // The manager reacts by destroying this dialog's object. That takes effect at the end of the
    // frame, so the click can still finish.
    _confirm->onClick.Add(Engine::Delegate::Of(this, [this] { onConfirmed.Invoke(); }));
    _more->onClick.Add(Engine::Delegate::Of(this, [this] { OnMoreInformationClick(); }));
}

void ZentiqConsentDialog::RegisterTemplate() {
    Engine::Templates::Register(kTemplateName, [] {
        Engine::SceneObject* o = Engine::SceneObject::Create("GDPRConsentDialog", nullptr, true, true);
        o->AddComponent<ZentiqConsentDialog>();
        return o;
    });
}

}  // namespace ZentiqSDK
