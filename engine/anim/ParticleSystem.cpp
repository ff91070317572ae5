/*
 * Simulates particles on the CPU and turns the live ones into sprite draws. Enabling a system adds
 * it to a shared list, and AdvanceParticleSystems walks that list and steps the systems that are
 * active. A step first ages and moves the existing particles, then emits new ones from the rate
 * and the bursts. The renderer looks up the system on its own object and reads its particles for
 * bounds and drawing without changing them.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Geometry.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

constexpr float Gravity = -9.81f;
constexpr int MaxParticlesLimit = 100000;

std::uint64_t g_globalSeed = 0x5EEDu;
std::uint64_t g_systemCounter = 0;

// Advances the caller's state by a fixed step and returns a scrambled copy of it, so the same
// starting state gives the same sequence again.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// While walking is above zero, entries may be blanked or appended but not erased, since a loop is
// indexing into the vector. It is a count so that walks can nest.
struct SystemList {
    std::vector<Ref<ParticleSystem>> systems;
    int walking = 0;
};

SystemList& Systems() {
    static SystemList list;
    return list;
}

// The search keeps out duplicates; a system listed twice would be stepped twice per walk.
void Register(ParticleSystem* s) {
    auto& list = Systems();
    const Ref<ParticleSystem> ref(s);
    if (std::find(list.systems.begin(), list.systems.end(), ref) == list.systems.end()) list.systems.push_back(ref);
}

void Unregister(ParticleSystem* s) {
    auto& list = Systems();
    const auto it = std::find(list.systems.begin(), list.systems.end(), Ref<ParticleSystem>(s));
    if (it == list.systems.end()) return;
    if (list.walking > 0) {
        // Blanking leaves later entries at their index, so the running walk skips none of them.
        // The walk erases the blanks when it ends.
        it->Reset();
    } else {
        list.systems.erase(it);
    }
}

// Every system in the object's subtree, without building a list.
template <typename F>
void VisitSystems(SceneObject& o, F& f) {
    // Goes depth first, an object's own components before its children, and does not skip inactive
    // objects. The callback is passed by reference so that it can gather a result across the whole
    // subtree.
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        if (auto* s = dynamic_cast<ParticleSystem*>(o.ComponentAt(i))) f(*s);
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) VisitSystems(*o.ChildAt(i), f);
}

}  // namespace

// Restarting the counter matters as much as the seed: the nth system made after this call gets the
// same generator state again. The order of construction is thus part of what a seeded run repeats.
// Systems that already exist keep their state.
void ParticleSystem::SetGlobalSeed(std::uint64_t seed) {
    g_globalSeed = seed;
    g_systemCounter = 0;
}

ParticleSystem::ParticleSystem() {
    // The counter gives systems made under one seed different starting states.
    std::uint64_t s = g_globalSeed ^ (++g_systemCounter * 0xD1B54A32D192ED03ull);
    _random = SplitMix(s);
    _particles.reserve(static_cast<std::size_t>(_maxParticles));
}

// Settings are listed by hand, so a new one must be added here too or copies will silently get its
// default. The copy takes its own counter value and so draws other random numbers than its source.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other),
      duration(other.duration),
      looping(other.looping),
      playOnAwake(other.playOnAwake),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startRotation(other.startRotation),
      startColor(other.startColor),
      gravityModifier(other.gravityModifier),
      simulationSpace(other.simulationSpace),
      emissionEnabled(other.emissionEnabled),
      rateOverTime(other.rateOverTime),
      bursts(other.bursts),
      shape(other.shape),
      shapeRadius(other.shapeRadius),
      shapeAngle(other.shapeAngle),
      sizeOverLifetimeEnabled(other.sizeOverLifetimeEnabled),
      sizeOverLifetime(other.sizeOverLifetime),
      colorOverLifetimeEnabled(other.colorOverLifetimeEnabled),
      colorOverLifetime(other.colorOverLifetime),
      rotationOverLifetimeEnabled(other.rotationOverLifetimeEnabled),
      rotationOverLifetime(other.rotationOverLifetime),
      _maxParticles(other._maxParticles) {
    std::uint64_t s = g_globalSeed ^ (++g_systemCounter * 0xD1B54A32D192ED03ull);
    _random = SplitMix(s);
    _particles.reserve(static_cast<std::size_t>(_maxParticles));
}

// Lowering the limit drops particles from the end of the vector, which are not necessarily the
// newest because Simulate reorders them. A lower limit does not shrink the buffer.
void ParticleSystem::SetMaxParticles(int count) {
    _maxParticles = std::clamp(count, 0, MaxParticlesLimit);
    if (static_cast<int>(_particles.size()) > _maxParticles) {
        _particles.resize(static_cast<std::size_t>(_maxParticles));
    }
    _particles.reserve(static_cast<std::size_t>(_maxParticles));
}

float ParticleSystem::Random01() {
    // The shift keeps 24 bits, which a float holds exactly. The largest result is 16777215 /
    // 16777216; with more bits, rounding could produce 1.
    return static_cast<float>(SplitMix(_random) >> 40) / 16777216.0f;  // [0, 1)
}

template <typename F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    if (!withChildren || GetSceneObject() == nullptr) {
        f(*this);
        return;
    }
    VisitSystems(*GetSceneObject(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& s) {
        // Playing a system that is still emitting does not restart its clock. One that has stopped
        // emitting starts over, while its remaining particles live on.
        if (!s._emitting) {
            s._time = 0.0f;
            s._emitCarry = 0.0f;
            s._started = false;
        }
        s._playing = true;
        s._emitting = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& s) {
        s._emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            s._particles.clear();
            s._playing = false;
        } else if (s._particles.empty()) {
            s._playing = false;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // ForTree is not const, so its rule for handling just this system is repeated here.
    if (!withChildren || GetSceneObject() == nullptr) {
        return _playing || !_particles.empty();
    }
    bool alive = false;
    auto check = [&alive](ParticleSystem& s) { alive = alive || s._playing || !s._particles.empty(); };
    VisitSystems(*GetSceneObject(), check);
    return alive;
}

void ParticleSystem::Emit(int count) {
    // Attempts are counted, not particles: one refused for its lifetime still uses up a turn.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < _maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(_particles.size()) >= _maxParticles) return;
    // Start values are sampled at this fraction of the duration. A duration of zero would divide
    // by zero, so it samples at 0.
    const float t = duration > 0.0f ? Mathf::Clamp01(_time / duration) : 0.0f;
    Particle p;
    // The order of the random draws is part of a seeded result; adding or moving one changes the
    // values that follow.
    p.lifetime = startLifetime.Evaluate(t, Random01());
    // Written as a negation so that NaN is refused too. Simulate divides by the lifetime and
    // relies on this.
    if (!(p.lifetime > 0.0f)) return;
    p.startSize = startSize.Evaluate(t, Random01());
    p.rotation = startRotation.Evaluate(t, Random01());
    p.startColor = startColor.Evaluate(t, Random01());
    p.randomLerp = Random01();
    const float speed = startSpeed.Evaluate(t, Random01());

    Vector3 position = Vector3::Zero();
    Vector3 direction = Vector3::Up();
    switch (shape) {
        case ParticleSystemShapeType::Point:
            break;
        case ParticleSystemShapeType::Circle: {
            const float angle = Random01() * Mathf::TwoPI;
            // The square root spreads points evenly over the area. The inner half of the radius
            // covers a quarter of the disc and is hit when the draw is below 0.25.
            const float r = shapeRadius * Mathf::Sqrt(Random01());
            direction = {Mathf::Cos(angle), Mathf::Sin(angle), 0.0f};
            position = direction * r;
            break;
        }
        case ParticleSystemShapeType::Cone: {
            // A flat fan around +y: the start spreads over the base, the
            // direction leans out with it up to the half-angle.
            const float across = Random01() * 2.0f - 1.0f;
            const float lean = across * shapeAngle * Mathf::Deg2Rad;
            position = {across * shapeRadius, 0.0f, 0.0f};
            direction = {-Mathf::Sin(lean), Mathf::Cos(lean), 0.0f};
            break;
        }
    }
    p.velocity = direction * speed;
    p.position = position;
    // World particles are converted once, at birth, so moving the emitter later does not carry
    // them along. Local ones stay unconverted, and the renderer applies the transform.
    if (simulationSpace == ParticleSystemSimulationSpace::World && GetTransform() != nullptr) {
        p.position = GetTransform()->TransformPoint(position);
        p.velocity = GetTransform()->TransformDirection(direction) * speed;
    }
    _particles.push_back(p);
}

// Fires the cycles that fall after from and up to and including to, so adjoining steps neither
// repeat nor miss one: a burst at 0.1 belongs to the step 0 to 0.1, not to 0.1 to 0.2. Cycles are
// counted again from the burst's own time, so no progress is stored.
void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& b : bursts) {
        const int cycles = b.cycleCount <= 0 ? INT32_MAX : b.cycleCount;
        // The lower bound makes time advance from cycle to cycle; an endless burst with a zero
        // interval would otherwise not reach the break below.
        const float interval = Mathf::Max(b.repeatInterval, 0.0001f);
        for (int c = 0; c < cycles; ++c) {
            const float at = b.time + static_cast<float>(c) * interval;
            if (at > to) break;
            if (at > from) {
                const float t = duration > 0.0f ? Mathf::Clamp01(at / duration) : 0.0f;
                // Clamping before rounding turns negative counts into 0 and keeps large ones
                // within int range.
                Emit(Mathf::RoundToInt(Mathf::Clamp(b.count.Evaluate(t, Random01()), 0.0f, 1e6f)));
            }
        }
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    // The negated test also turns NaN into 0.
    if (!(deltaTime >= 0.0f)) deltaTime = 0.0f;
    const float gravity = Gravity * gravityModifier;
    // The index advances only when a particle survives. After a removal the slot holds the former
    // last particle, which has not been aged yet and must be handled in this same step.
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            // Order does not matter: swap the last one in.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        // Velocity changes before position, so gravity already affects the movement of this step.
        p.velocity.y += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        if (rotationOverLifetimeEnabled) {
            p.rotation += rotationOverLifetime.Evaluate(p.age / p.lifetime, p.randomLerp) * deltaTime;
        }
        ++i;
    }

    // Emission follows the movement loop, so new particles end their first step at age 0 and at
    // their starting point.
    if (_emitting && emissionEnabled) {
        // Bursts at time 0 go off on the first step of a play.
        const float from = _started ? _time : -1.0f;
        _started = true;
        const float before = _time;
        _time += deltaTime;
        const float end = Mathf::Min(_time, duration);
        const float rate = rateOverTime.Evaluate(duration > 0.0f ? Mathf::Clamp01(before / duration) : 0.0f, Random01());
        // Time past the duration does not count: at rate 10 and duration 1, a step from 0.95 to
        // 1.05 adds 0.5. The fraction carries over, so at 60 steps a second that rate yields a
        // particle about every sixth step.
        _emitCarry += Mathf::Max(rate, 0.0f) * (end - Mathf::Min(before, end));
        const int n = Mathf::TruncToIntClamped(_emitCarry, 0, _maxParticles);
        // The whole number is taken off even if the buffer is too full for Emit to place them, so
        // those particles are not made up later.
        _emitCarry -= static_cast<float>(n);
        Emit(n);
        EmitBursts(from, end);
        if (_time >= duration) {
            if (looping && duration > 0.0f) {
                // With duration 5, a time of 5.1 wraps to 0.1, and the second burst call covers
                // the new cycle from its start up to 0.1.
                _time = Mathf::Repeat(_time - duration, duration);
                EmitBursts(-1.0f, _time);
            } else {
                _emitting = false;
            }
        }
    } else if (_emitting) {
        // The clock runs on with emission disabled, so a play that does not loop still comes to
        // its end.
        _time += deltaTime;
        if (_time >= duration && !looping) _emitting = false;
    }
    if (!_emitting && _particles.empty()) _playing = false;
}

// The particle's fixed randomLerp keeps its place between two curves steady; a new draw here would
// make the size flicker.
float ParticleSystem::CurrentSize(const Particle& p) const {
    const float life = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    return p.startSize * (sizeOverLifetimeEnabled ? sizeOverLifetime.Evaluate(life, p.randomLerp) : 1.0f);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    const float life = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    return colorOverLifetimeEnabled ? p.startColor * colorOverLifetime.Evaluate(life, p.randomLerp) : p.startColor;
}

void ParticleSystem::Awake() { _particles.reserve(static_cast<std::size_t>(_maxParticles)); }

// Acts on each enable, not just the first. Children are left out because they start from their own
// OnEnable.
void ParticleSystem::OnEnable() {
    Register(this);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    Unregister(this);
}

// ---- renderer ---------------------------------------------------------------

bool ParticleSystemRenderer::HasContent() const {
    const SceneObject* o = GetSceneObject();
    const ParticleSystem* s = o != nullptr ? o->GetComponent<ParticleSystem>() : nullptr;
    return _sprite.Get() != nullptr && s != nullptr && s->ParticleCount() > 0;
}

Bounds ParticleSystemRenderer::GetBounds() const {
    const SceneObject* o = GetSceneObject();
    const ParticleSystem* s = o != nullptr ? o->GetComponent<ParticleSystem>() : nullptr;
    const Transform* t = GetTransform();
    const Vector3 origin = t != nullptr ? t->Position() : Vector3::Zero();
    if (s == nullptr || s->ParticleCount() == 0) return Bounds(origin, Vector3::Zero());
    const bool local = s->simulationSpace == ParticleSystemSimulationSpace::Local && t != nullptr;
    // Inverted infinities let the first particle set both corners. This needs the early return
    // above, or an empty system would give infinite bounds.
    Vector3 mn = Vector3::PositiveInfinity();
    Vector3 mx = Vector3::NegativeInfinity();
    for (const Particle& p : s->Particles()) {
        const Vector3 w = local ? t->TransformPoint(p.position) : p.position;
        const float r = s->CurrentSize(p) * 0.5f;
        mn = Vector3::Min(mn, w - Vector3{r, r, r});
        mx = Vector3::Max(mx, w + Vector3{r, r, r});
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

void ParticleSystemRenderer::SubmitTo(Render::FrameRenderer& frame) const {
    const SceneObject* o = GetSceneObject();
    const ParticleSystem* s = o != nullptr ? o->GetComponent<ParticleSystem>() : nullptr;
    const Sprite* sprite = _sprite.Get();
    if (s == nullptr || sprite == nullptr) return;
    const bool local = s->simulationSpace == ParticleSystemSimulationSpace::Local;
    // World particles already hold world positions, so they get the identity; applying the
    // transform again would move them twice.
    const Matrix4x4 parent = local ? LocalToWorldMatrix(GetTransform()) : Matrix4x4::Identity();
    // These fields are the same for the whole system; the loop replaces just the matrix and the
    // colour.
    Render::SpriteDraw d;
    d.sprite = sprite;
    d.material = _material.Get();
    d.sortingLayerId = _sortingLayerId;
    d.sortingOrder = _sortingOrder;
    d.sequence = Sequence();
    for (const Particle& p : s->Particles()) {
        const float size = s->CurrentSize(p);
        d.localToWorld =
            parent * Matrix4x4::TRS(p.position, Quaternion::Euler({0.0f, 0.0f, p.rotation}), {size, size, size});
        d.color = s->CurrentColor(p);
        frame.Submit(d);
    }
}

namespace Detail {

void AdvanceParticleSystems(float deltaTime) {
    auto& list = Systems();
    ++list.walking;
    // Taken before the loop, so a system enabled during the walk waits for the next call.
    // Indexing, unlike iterators, survives the vector growing meanwhile.
    const std::size_t count = list.systems.size();
    for (std::size_t i = 0; i < count; ++i) {
        ParticleSystem* s = list.systems[i].Get();
        if (s == nullptr || !s->IsActiveAndEnabled()) continue;
        s->Simulate(deltaTime);
    }
    --list.walking;
    // Blanks may go only after the outermost walk, when no index is in use.
    if (list.walking == 0) {
        std::erase_if(list.systems, [](const Ref<ParticleSystem>& r) { return r == nullptr; });
    }
}

}  // namespace Detail
}  // namespace Engine
