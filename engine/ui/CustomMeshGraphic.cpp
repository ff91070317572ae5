#include "engine/ui/CustomMeshGraphic.h"

namespace Engine {

CustomMeshGraphic::CustomMeshGraphic() { SupplyOwnMesh(); }

CustomMeshGraphic::CustomMeshGraphic(const CustomMeshGraphic& other)
    : Graphic(other),
      _rendererMaterial(other._rendererMaterial),
      _texture(other._texture),
      _alphaTexture(other._alphaTexture) {
    SupplyOwnMesh();
}

void CustomMeshGraphic::SetMesh(const VertexHelper& mesh) {
    if (&mesh == &Mesh()) return;
    // Vector assignment reuses the kept storage when it is large enough.
    KeptMesh() = mesh;
}

void CustomMeshGraphic::ClearMesh() { KeptMesh().Clear(); }

void CustomMeshGraphic::SetRendererMaterial(Material* material) { _rendererMaterial = Ref<Material>(material); }

void CustomMeshGraphic::SetRendererTexture(const Texture* texture, const Texture* alphaTexture) {
    // Held as handles: a texture destroyed later reads as none, never dangles.
    _texture = Ref<Texture>(const_cast<Texture*>(texture));
    _alphaTexture = Ref<Texture>(const_cast<Texture*>(alphaTexture));
}

Material* CustomMeshGraphic::MaterialForRendering() {
    Material* m = _rendererMaterial.Get();
    return m != nullptr ? ApplyMaterialModifiers(m) : Graphic::MaterialForRendering();
}

}  // namespace Engine
