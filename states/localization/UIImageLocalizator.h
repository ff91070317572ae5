#pragma once
// Shows a per-language picture on the UI image of its object, at the
// picture's native size, and follows language changes while enabled. A
// language without a picture shows the one the image had at start.
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "states/localization/Language.h"

namespace Framework::Localization {

struct LanguageImagePair {
    Language language = Language::EN;
    Engine::Ref<Engine::Sprite> sprite;
};

class UIImageLocalizator : public Engine::Behaviour {
    SA_COMPONENT(UIImageLocalizator, "Framework.Localization.UIImageLocalizator", Engine::Behaviour)

public:
    UIImageLocalizator() = default;
    UIImageLocalizator(const UIImageLocalizator&) = default;

    Language defaultLanguage = Language::EN;  // kept for the scene data; not read
    std::vector<LanguageImagePair> localizedImages;

    void ChangeLanguage();
    void VisitRefs(Engine::RefRemapper& remapper) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Show(Engine::Sprite* sprite);

    Engine::Ref<Engine::Sprite> _defaultSprite;
    Engine::Ref<Engine::Image> _image;
    std::map<Language, Engine::Ref<Engine::Sprite>> _fastLookupSprites;
};

}  // namespace Framework::Localization
