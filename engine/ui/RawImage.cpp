/*
 * Marks the material dirty only when a different texture is set.
 */
#include "engine/ui/RawImage.h"

namespace Engine {

void RawImage::SetTexture(Texture* texture) {
    if (_texture.Get() == texture) return;
    _texture = texture;
    SetMaterialDirty();
}

}  // namespace Engine
