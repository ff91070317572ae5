/*
 * Builds tweens on the main manager from a getter, a setter and an end value. The lambdas hold a
 * Ref instead of the raw pointer and test it on each call, so a tween that outlives its object
 * does nothing. A null object yields an empty Tween.
 */
#include "engine/ui/UITweens.h"

#include <functional>

#include "engine/anim/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine::Tweens {

Tween Fade(CanvasGroup* group, float endAlpha, float duration) {
    if (group == nullptr) return {};
    Ref<CanvasGroup> g(group);
    return TweenManager::Main()
        .To<float>([g] { return g ? g->alpha : 0.0f; }, [g](const float& a) { if (g) g->alpha = a; }, endAlpha,
                   duration)
        .SetTarget(group);
}

Tween Fade(Graphic* graphic, float endAlpha, float duration) {
    if (graphic == nullptr) return {};
    Ref<Graphic> g(graphic);
    return TweenManager::Main()
        .To<float>([g] { return g ? g->GetColor().a : 0.0f; },
                   [g](const float& a) {
                       if (!g) return;
                       // Reads the colour afresh on each write, so changes made to red, green and
                       // blue meanwhile survive the fade.
                       Color c = g->GetColor();
                       c.a = a;
                       g->SetColor(c);
                   },
                   endAlpha, duration)
        .SetTarget(graphic);
}

Tween ColorTo(Graphic* graphic, const Color& end, float duration) {
    if (graphic == nullptr) return {};
    Ref<Graphic> g(graphic);
    return TweenManager::Main()
        .To<Color>([g] { return g ? g->GetColor() : Color::White(); },
                   [g](const Color& c) { if (g) g->SetColor(c); }, end, duration)
        .SetTarget(graphic);
}

}  // namespace Engine::Tweens
