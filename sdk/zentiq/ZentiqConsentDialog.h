#pragma once
// The SDK's own consent dialog, the component of the template
// "Zentiq/GDPRConsentDialog": a dim layer over the whole screen at the
// manager's backgroundAlpha (0.92), which also keeps touches from the game
// behind it, and a panel with the question, "Accept" (confirms) and "More
// information" (the privacy page). Nothing is drawn until Activate.
#include <string>

#include "engine/core/Object.h"
#include "sdk/zentiq/ZentiqGdpr.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace ZentiqSDK {

class ZentiqConsentDialog final : public GDPRDialogBase {
    SA_COMPONENT(ZentiqConsentDialog, "ZentiqSDK.ZentiqConsentDialog", GDPRDialogBase)

public:
    static constexpr const char* kTemplateName = "Zentiq/GDPRConsentDialog";
    // Above the game's canvases and popups.
    static constexpr int kSortingOrder = 32000;

    ZentiqConsentDialog() = default;
    ZentiqConsentDialog(const ZentiqConsentDialog& other);

    std::string title = "Your privacy";
    std::string message =
        "We and our partners use data from this device to show adverts that fit you and to improve the game. "
        "You can read more, or change your mind, in the settings.";
    std::string acceptLabel = "Accept";
    std::string moreInformationLabel = "More information";

    void Activate() override;

    Engine::Image* DimLayer() const { return _dim.Get(); }
    Engine::Button* ConfirmButton() const { return _confirm.Get(); }
    Engine::Button* MoreInformationButton() const { return _more.Get(); }

    // Registers the template with this component.
    static void RegisterTemplate();

private:
    void Build();

    Engine::Ref<Engine::Image> _dim;
    Engine::Ref<Engine::Button> _confirm;
    Engine::Ref<Engine::Button> _more;
};

}  // namespace ZentiqSDK
