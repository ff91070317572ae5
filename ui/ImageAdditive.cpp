#include "ui/ImageAdditive.h"

#include "engine/render/Sprite.h"

namespace Framework::UI {

namespace {
Engine::Material* MakeAdditive(const char* name, bool externalAlpha) {
    // Made once per process and kept for its lifetime, like the default UI material.
    auto* m = new Engine::Material("UI/Blend Universal", name);
    m->SetInt("_BlendSrc", 1);
    m->SetInt("_BlendDst", 1);
    if (externalAlpha) {
        m->SetFloat("_EnableExternalAlpha", 1.0f);
        m->EnableKeyword("ETC1_EXTERNAL_ALPHA");
    }
    return m;
}
}  // namespace

Engine::Material* ImageAdditive::NormalMaterial() {
    static Engine::Material* material = MakeAdditive("UI Additive", false);
    return material;
}

Engine::Material* ImageAdditive::Etc1Material() {
    static Engine::Material* material = MakeAdditive("UI Additive External Alpha", true);
    return material;
}

void ImageAdditive::ChooseMaterial() {
    const Engine::Sprite* s = GetSprite();
    Engine::Material* wanted =
        s != nullptr && s->AssociatedAlphaTexture() != nullptr ? Etc1Material() : NormalMaterial();
    if (GetMaterial() != wanted) Image::SetMaterial(wanted);
}

void ImageAdditive::OnEnable() {
    ChooseMaterial();
    Image::OnEnable();
}

void ImageAdditive::OnPopulateMesh(Engine::VertexHelper& vh) {
    // A new sprite rebuilds the mesh: its alpha split decides the material.
    ChooseMaterial();
    Image::OnPopulateMesh(vh);
}

}  // namespace Framework::UI
