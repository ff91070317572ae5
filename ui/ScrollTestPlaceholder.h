#pragma once
// The occlusion placeholder of tests and benchmarks (the game ships none): a
// component on a content child that, while not Visible, deactivates the
// child's own children (its graphics), never the child itself.
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui/ScrollRectEx.h"

namespace Framework::UI::Testing {

class TestItemPlaceholder : public Engine::Behaviour, public IScrollRectExItemPlaceholder {
    SA_COMPONENT(TestItemPlaceholder, "Tests.UI.TestItemPlaceholder", Engine::Behaviour, IScrollRectExItemPlaceholder)

public:
    TestItemPlaceholder() = default;
    TestItemPlaceholder(const TestItemPlaceholder&) = default;

    bool Visible() const override { return _visible; }
    void SetVisible(bool visible) override {
        ++sets;
        _visible = visible;
        Engine::Transform* t = GetTransform();
        for (std::size_t i = 0; i < t->ChildCount(); ++i) {
            Engine::SceneObject* o = t->GetChild(i)->GetSceneObject();
            if (o->ActiveSelf() != visible) o->SetActive(visible);
        }
    }

    int sets = 0;

private:
    bool _visible = true;
};

}  // namespace Framework::UI::Testing
