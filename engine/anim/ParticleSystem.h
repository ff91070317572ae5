#pragma once
// CPU particles for the menus' one-shot effects and world sparkles. The
// simulation (ParticleSystem) advances in the frame's animation phase on
// scaled time; ParticleSystemRenderer on the same object draws each particle
// as a sprite. Buffers are sized when the system is made or its maximum
// changes, so simulating allocates nothing. Each system draws its randomness
// from its own generator, seeded from the run seed and never from the game's,
// so effects cannot change a seeded run's world.
#include <cstdint>
#include <vector>

#include "engine/anim/Gradient.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace Engine {

class Sprite;

enum class ParticleSystemSimulationSpace : std::uint8_t { Local = 0, World = 1 };
enum class ParticleSystemShapeType : std::uint8_t { Point = 0, Circle = 1, Cone = 2 };
enum class ParticleSystemStopBehavior : std::uint8_t { StopEmittingAndClear = 0, StopEmitting = 1 };

struct ParticleBurst {
    float time = 0.0f;
    MinMaxCurve count = 30.0f;  // rounded per cycle
    int cycleCount = 1;          // 0: every interval while playing
    float repeatInterval = 0.01f;
};

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float lifetime = 1.0f;
    float age = 0.0f;
    float startSize = 1.0f;
    float rotation = 0.0f;  // degrees about z
    float angularVelocity = 0.0f;
    Color startColor = Color::White();
    float randomLerp = 0.0f;  // the pick between two curves, fixed per particle
};

class ParticleSystem : public Behaviour {
    SA_COMPONENT(ParticleSystem, "Engine.ParticleSystem", Behaviour)

public:
    ParticleSystem();
    // Settings are copied; particles and play state are not.
    ParticleSystem(const ParticleSystem& other);

    // The run seed all systems derive theirs from (--seed).
    static void SetGlobalSeed(std::uint64_t seed);

    // Main.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    MinMaxCurve startSize = 1.0f;
    MinMaxCurve startRotation = 0.0f;  // degrees
    MinMaxGradient startColor = Color::White();
    float gravityModifier = 0.0f;  // × (0, -9.81, 0)
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count);

    // Emission.
    bool emissionEnabled = true;
    MinMaxCurve rateOverTime = 10.0f;  // per second, over the duration
    std::vector<ParticleBurst> bursts;

    // Shape: particles start at the emitter (Point), on a disc in x-y
    // (Circle, moving outwards), or inside a cone around +y.
    ParticleSystemShapeType shape = ParticleSystemShapeType::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;  // cone half-angle, degrees

    // Over lifetime (time 0..1 of each particle's life).
    bool sizeOverLifetimeEnabled = false;
    MinMaxCurve sizeOverLifetime = 1.0f;  // multiplies the start size
    bool colorOverLifetimeEnabled = false;
    MinMaxGradient colorOverLifetime = Color::White();  // multiplies the start colour
    bool rotationOverLifetimeEnabled = false;
    MinMaxCurve rotationOverLifetime = 0.0f;  // degrees per second

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits count particles now (also while stopped).
    void Emit(int count);
    // Playing: started and not finished (a stopped system plays on until its
    // particles are gone).
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    // Playing or holding live particles (children too).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Seconds into the current cycle of the duration.
    float Time() const { return _time; }

    // Size and colour of a particle now, with the over-lifetime modules.
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;

    // One simulation step (the animation phase calls it).
    void Simulate(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <typename F>
    void ForTree(bool withChildren, F&& f);
    float Random01();
    void EmitOne();
    void EmitBursts(float from, float to);

    int _maxParticles = 1000;
    std::vector<Particle> _particles;
    float _time = 0.0f;
    float _emitCarry = 0.0f;
    bool _playing = false;
    bool _emitting = false;
    bool _started = false;  // first step of a play not done (bursts at 0)
    std::uint64_t _random = 0;
};

// Draws the particles of the ParticleSystem on its object, each a sprite of
// the particle's size, rotation and colour (additive with an additive material).
class ParticleSystemRenderer : public Renderer {
    SA_COMPONENT(ParticleSystemRenderer, "Engine.ParticleSystemRenderer", Renderer)

public:
    ParticleSystemRenderer() = default;
    ParticleSystemRenderer(const ParticleSystemRenderer&) = default;

    Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { _sprite = Ref<Sprite>(sprite); }

    Bounds GetBounds() const override;
    void SubmitTo(Render::FrameRenderer& frame) const override;

protected:
    bool HasContent() const override;

private:
    Ref<Sprite> _sprite;
};

namespace Detail {
void AdvanceParticleSystems(float deltaTime);
}  // namespace Detail

}  // namespace Engine
