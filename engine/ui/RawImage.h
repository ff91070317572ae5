#pragma once
// A UI image of a whole texture (a render texture a video or a camera draws
// into, or a Texture2D), stretched over the rect. Without a texture it
// draws its plain colour, as any graphic.
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class RawImage : public Graphic {
    SA_COMPONENT(RawImage, "Engine.UI.RawImage", Graphic)

public:
    RawImage() = default;
    RawImage(const RawImage&) = default;

    Texture* GetTexture() const { return _texture.Get(); }
    // Not owned: whoever made the texture destroys it (and sets null first).
    void SetTexture(Texture* texture);

    const Texture* MainTexture() const override { return _texture.Get(); }

private:
    Ref<Texture> _texture;
};

}  // namespace Engine
