/*
 * Scatters sprite images over a canvas in one pass, then lets them fall and spin frame by frame.
 * Generate keeps the rectangle, centre and scale that Update measures the fall and the wrap from,
 * so Update does nothing until a Generate has succeeded. Images and speeds lie in two vectors
 * matched by index, so an entry added to or removed from one needs its partner in the other.
 */
#include "shell/menu/MainMenuDecor.h"

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/utils/RandomHelper.h"

namespace Shell {

namespace {
constexpr Engine::LogTag kTag{"[MainMenu] "};
}

bool MainMenuDecor::Generate(Engine::RectTransform* container, const Engine::Rect& canvasRect,
                             const std::vector<Engine::Ref<Engine::Sprite>>& sprites, Engine::Vector2 worldCentre,
                             float worldScale) {
    if (_decorGenerated) return true;
    std::vector<Engine::Sprite*> usable;
    usable.reserve(sprites.size());
    for (const auto& s : sprites) {
        if (s.Get() != nullptr) usable.push_back(s.Get());
    }
    // A failed call leaves _decorGenerated false, so a later call with a container and sprites can
    // still make the decor.
    if (container == nullptr || usable.empty()) {
        if (!_warned) {
            _warned = true;
            kTag.Warning(container == nullptr ? "no decor container; the decor is not made"
                                              : "no decor sprites; the decor is not made");
        }
        return false;
    }
    using Framework::Utils::RandomHelper;
    _canvasRect = canvasRect;
    _worldScale = worldScale;
    _worldCentre = worldCentre;
    const float w = canvasRect.width * worldScale;
    const float h = canvasRect.height * worldScale;
    _decors.reserve(NumDecors);
    _decorParams.reserve(NumDecors);
    for (int i = 0; i < NumDecors; ++i) {
        Engine::SceneObject* o = Engine::SceneObject::Create("decor", container, true, true);
        Engine::RectTransform* rt = o->GetRectTransform();
        auto* image = o->AddComponent<Engine::Image>();
        rt->SetLocalRotation(Engine::Quaternion::Euler({0.0f, 0.0f, RandomHelper::Range(0.0f, 360.0f)}));
        const Engine::Vector3 p = rt->Position();
        rt->SetPosition({worldCentre.x + RandomHelper::Range(-w / 2.0f, w / 2.0f),
                         worldCentre.y + RandomHelper::Range(-h / 2.0f, h / 2.0f), p.z});
        const float s = RandomHelper::Range(0.5f, 1.0f);
        rt->SetLocalScale({s, s, s});
        image->SetSprite(usable[static_cast<std::size_t>(RandomHelper::Int(static_cast<int>(usable.size())))]);
        image->SetNativeSize();
        DecorParams params;
        // The integer overload leaves out its upper bound, which gives whole speeds from 40 to 99.
        params.fallSpeed = static_cast<float>(RandomHelper::Range(40, 100));
        params.rotation = static_cast<float>(RandomHelper::Range(-60, 60));
        _decors.emplace_back(rt);
        _decorParams.push_back(params);
    }
    _decorGenerated = true;
    return true;
}

void MainMenuDecor::Update(float dt) {
    const float h = _canvasRect.height * _worldScale;
    for (std::size_t i = 0; i < _decors.size(); ++i) {
        Engine::RectTransform* rt = _decors[i].Get();
        // A destroyed image is skipped, not erased, so the indexes of the two vectors still match.
        if (rt == nullptr) continue;
        const DecorParams& params = _decorParams[i];
        Engine::Vector3 p = rt->Position();
        p.y -= params.fallSpeed * _worldScale * dt;
        // The 0.6 limit lies 0.1 h beyond the canvas edge at 0.5 h, so the jump happens with the
        // image's centre outside. Any overshoot is dropped.
        if (p.y - _worldCentre.y < -WrapFraction * h) p.y = _worldCentre.y + WrapFraction * h;
        rt->SetPosition(p);
        rt->Rotate({0.0f, 0.0f, params.rotation * dt});
    }
}

}  // namespace Shell
