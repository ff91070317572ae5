/*
 * Turns elapsed time into sprite indices and shows the chosen sprite. Awake finds the components
 * to draw on, Start brings the frame into range and may begin playback, and Update gathers time in
 * _accum, moves _currentFrame by whole frames and ends in ShowCurrent. That method checks the
 * index again, so the public sprite list may change between steps.
 */
#include "ui/SpritesAnimation.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace Framework::Graphics {

// The component refs are left out because Awake finds them on the copy's own object; listeners of
// onAnimationComplete are not carried over either.
SpritesAnimation::SpritesAnimation(const SpritesAnimation& other)
    : Behaviour(other),
      loop(other.loop),
      _playOnStart(other._playOnStart),
      fps(other.fps),
      direction(other.direction),
      sprites(other.sprites),
      _currentFrame(other._currentFrame),
      _accum(other._accum),
      _pingPongDirection(other._pingPongDirection),
      _playing(other._playing) {}

void SpritesAnimation::VisitRefs(Engine::RefRemapper& remapper) {
    Behaviour::VisitRefs(remapper);
    for (auto& s : sprites) remapper.Remap(s);
}

void SpritesAnimation::Awake() {
    _renderer = GetSceneObject()->GetComponent<Engine::SpriteRenderer>();
    _image = GetSceneObject()->GetComponent<Engine::Image>();
}

void SpritesAnimation::Start() {
    const int n = TotalFrames();
    _currentFrame = n > 0 ? std::clamp(_currentFrame, 0, n - 1) : 0;
    // A false _playOnStart does not stop anything: a Play() made before Start still counts.
    if (_playOnStart) _playing = true;
    if (n > 0) ShowCurrent();
}

void SpritesAnimation::Update() { UpdateAnimation(); }

void SpritesAnimation::SetCurrentFrame(int frame) {
    const int n = TotalFrames();
    _currentFrame = n > 0 ? std::clamp(frame, 0, n - 1) : frame;
}

void SpritesAnimation::SetSprite(Engine::Sprite* sprite) {
    if (Engine::SpriteRenderer* r = _renderer.Get()) {
        r->SetSprite(sprite);
    } else if (Engine::Image* image = _image.Get()) {
        image->SetSprite(sprite);
    }
}

void SpritesAnimation::ShowCurrent() {
    const int n = TotalFrames();
    if (n > 0 && _currentFrame >= 0 && _currentFrame < n) {
        SetSprite(sprites[static_cast<std::size_t>(_currentFrame)].Get());
    }
}

void SpritesAnimation::UpdateAnimation() { UpdateAnimation(Engine::Time::DeltaTime()); }

void SpritesAnimation::UpdateAnimation(float dt) {
    const int n = TotalFrames();
    // Without sprites there is nothing to count frames in (and no modulo by 0).
    if (!_playing || n == 0) return;
    // At 30 fps a dt of 0.05 adds 1.5: one frame is taken and 0.5 stays for the next step. The
    // negated test below also turns NaN into 0.
    _accum += dt * fps;
    // A runaway frame time or rate must not overflow the frame count.
    if (!(_accum < 1e6f)) _accum = _accum >= 1e6f ? 1e6f : 0.0f;
    if (_accum >= 1.0f) {
        const int k = static_cast<int>(_accum);
        _accum -= static_cast<float>(k);
        bool completed = false;
        switch (direction) {
            case AnimationDirection::Forward: {
                const int f = _currentFrame + k;
                if (f <= n - 1) {
                    _currentFrame = f;
                } else {
                    _currentFrame = f % n;
                    completed = true;
                }
                break;
            }
            case AnimationDirection::Reverse: {
                const int f = _currentFrame - k;
                if (f >= 0) {
                    _currentFrame = f;
                } else {
                    // In C++ % keeps the sign of f, so n is added before the second %: frame 1
                    // less 3 with 4 sprites is -2, which becomes 2.
                    _currentFrame = ((f % n) + n) % n;
                    completed = true;
                }
                break;
            }
            case AnimationDirection::PingPong: {
                const int f = _currentFrame + k * _pingPongDirection;
                if (f > n - 1) {
                    _currentFrame = n - 1 - (f % n);
                    _pingPongDirection = -1;
                } else if (f < 0) {
                    _currentFrame = (-f) % n;
                    _pingPongDirection = 1;
                    completed = true;
                } else {
                    _currentFrame = f;
                }
                break;
            }
        }
        // Fires at most once per step, however many passes a long dt covers. Listeners run before
        // loop is read, so a change they make to it counts at once.
        if (completed) {
            onAnimationComplete.Invoke();
            if (!loop) {
                _playing = false;
                _currentFrame = direction == AnimationDirection::PingPong ? 0 : n - 1;
            }
        }
    }
    ShowCurrent();
}

}  // namespace Framework::Graphics
