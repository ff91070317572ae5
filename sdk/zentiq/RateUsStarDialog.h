#pragma once
// The five-star pre-rating dialog: only a rating of 4 or 5 goes on to the
// store page. The confirm button starts disabled (its text in the inactive
// colour) until a star is chosen. As the very first choice, star 4 or 5
// confirms at once; after any choice the stars only choose, and confirm
// sends 4 and 5 to the store and closes on less.
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace ZentiqSDK {

class RateUsStar : public Engine::Behaviour {
    SA_COMPONENT(RateUsStar, "ZentiqSDK.RateUsStar", Engine::Behaviour)

public:
    RateUsStar() = default;
    RateUsStar(const RateUsStar&) = default;

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Sprite> disabledSprite;
    Engine::Ref<Engine::Sprite> activeSprite;

    void SetState(bool active);
};

class RateUsStarDialog : public Engine::Behaviour {
    SA_COMPONENT(RateUsStarDialog, "ZentiqSDK.RateUsStarDialog", Engine::Behaviour)

public:
    static constexpr int kStarCount = 5;
    // The lowest rating that goes on to the store page.
    static constexpr int kStoreRating = 4;

    RateUsStarDialog() = default;
    RateUsStarDialog(const RateUsStarDialog&) = default;

    Engine::Color innactiveRateButtonColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Color activeRateButtonColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Ref<Engine::Text> rateUsText;
    Engine::Ref<Engine::Button> rateUsTextButton;
    Engine::Ref<RateUsStar> star1;
    Engine::Ref<RateUsStar> star2;
    Engine::Ref<RateUsStar> star3;
    Engine::Ref<RateUsStar> star4;
    Engine::Ref<RateUsStar> star5;
    // The dialog's close control; its handler is bound at creation like the others'.
    Engine::Ref<Engine::Button> closeButton;
    std::function<void()> onClosed;

    void OnStar1Click() { OnStarClick(1); }
    void OnStar2Click() { OnStarClick(2); }
    void OnStar3Click() { OnStarClick(3); }
    void OnStar4Click() { OnStarClick(4); }
    void OnStar5Click() { OnStarClick(5); }
    void OnConfirmClick();
    void OnCloseClick() { Close(); }

    int StarsRate() const { return _starsRate; }
    bool CanConfirmImmediate() const { return _canConfirmImmediate; }

protected:
    void Awake() override;

private:
    void OnStarClick(int n);
    void ActivateStars(int n);
    void ConfirmImmediate();
    void Close();

    std::vector<Engine::Ref<RateUsStar>> _stars;
    bool _canConfirmImmediate = true;
    int _starsRate = 0;
    bool _closed = false;
};

}  // namespace ZentiqSDK
