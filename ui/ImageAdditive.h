#pragma once
// A UI image drawn with additive (one-plus-one) blending on the UI blend
// shader. The material is chosen by the image itself: assigning one does
// nothing.
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace Framework::UI {

class ImageAdditive : public Engine::Image {
    SA_COMPONENT(ImageAdditive, "Framework.UI.ImageAdditive", Engine::Image)

public:
    ImageAdditive() = default;
    ImageAdditive(const ImageAdditive& other) : Image(other) {}

    // Ignored: the image always draws additively.
    void SetMaterial(Engine::Material* /*material*/) {}

    // The shared additive materials: plain, and for sprites with a split
    // alpha texture.
    static Engine::Material* NormalMaterial();
    static Engine::Material* Etc1Material();

protected:
    void OnEnable() override;
    void OnPopulateMesh(Engine::VertexHelper& vh) override;

private:
    void ChooseMaterial();
};

}  // namespace Framework::UI
