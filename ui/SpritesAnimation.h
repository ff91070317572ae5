#pragma once
// Flips through sprites at a frame rate, forward, backward or back and
// forth, on the object's sprite renderer or, failing that, its UI image.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace Framework::Graphics {

class SpritesAnimation : public Engine::Behaviour {
    SA_COMPONENT(SpritesAnimation, "Framework.Graphics.SpritesAnimation", Engine::Behaviour)

public:
    enum class AnimationDirection : int { Forward = 0, Reverse = 1, PingPong = 2 };

    SpritesAnimation() = default;
    SpritesAnimation(const SpritesAnimation& other);

    Engine::SpriteRenderer* GetSpriteRenderer() const { return _renderer.Get(); }
    Engine::Image* GetImage() const { return _image.Get(); }
    bool IsPlaying() const { return _playing; }
    void Play() { _playing = true; }
    void Stop() { _playing = false; }
    int CurrentFrame() const { return _currentFrame; }
    // Clamped to the sprites there are; shows at the next step while playing.
    void SetCurrentFrame(int frame);
    int TotalFrames() const { return static_cast<int>(sprites.size()); }
    void SetSprite(Engine::Sprite* sprite);
    // One step by the frame's scaled time.
    void UpdateAnimation();
    // One step by dt seconds.
    void UpdateAnimation(float dt);

    void VisitRefs(Engine::RefRemapper& remapper) override;

    bool loop = true;
    bool _playOnStart = true;
    float fps = 30.0f;
    AnimationDirection direction = AnimationDirection::Forward;
    std::vector<Engine::Ref<Engine::Sprite>> sprites;
    Engine::Event<> onAnimationComplete;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowCurrent();

    int _currentFrame = 0;
    Engine::Ref<Engine::SpriteRenderer> _renderer;
    Engine::Ref<Engine::Image> _image;
    float _accum = 0.0f;
    int _pingPongDirection = 1;
    bool _playing = false;
};

}  // namespace Framework::Graphics
