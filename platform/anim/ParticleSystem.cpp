/*
 * Simulates and draws a list of particles, woken and put to sleep through AnimationDriver. Each
 * frame AdvanceAnimation calls Step, which ages and moves the living particles, then emits new
 * ones through EmitOverRange and EmitOne. Control calls such as Play, Stop and Pause change state_
 * and emitting_, and NeedsFrames derives from these and the particle list whether more frames are
 * wanted. Values that vary over a particle's life are recomputed from its own seed, while values
 * fixed at birth come from the system's generator. Render and bounds read the list without
 * changing it.
 */
#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/anim/AnimationDriver.h"
#include "platform/anim/SpriteQuad.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlasManager.h"

namespace engine {

namespace {

// Downward acceleration in units per second squared, scaled by gravityModifier in Gravity.
constexpr float kGravity = 9.81f;
// One frame never emits more than this many passes of a looping duration (after a stall).
constexpr int kMaxPasses = 100;

// A repeatable 0..1 value from a particle's seed, one per use (salt).
float SeedValue(std::uint32_t seed, std::uint32_t salt) {
    // Mixing the salt into the seed gives one particle unrelated values for size, colour and
    // velocity. Nothing is stored, so the same seed and salt give the same value in every frame
    // and a particle does not flicker between its two extremes.
    std::uint32_t x = seed ^ (salt * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

// Positive angles turn counter-clockwise: (1, 0) by 90 degrees becomes (0, 1). z passes through
// unchanged.
Vector3 RotateZ(Vector3 v, float degrees) {
    const float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

// ---------------------------------------------------------------- curves and gradients

ParticleSystem::MinMaxCurve::MinMaxCurve(float min, float max)
    : mode(ParticleSystemCurveMode::TwoConstants), constant(max), constantMin(min), constantMax(max) {}

// Inside the initialiser's parentheses, curve names the parameter, not the member, so the argument
// is what gets moved in.
ParticleSystem::MinMaxCurve::MinMaxCurve(float multiplier, AnimationCurve curve)
    : mode(ParticleSystemCurveMode::Curve), curveMultiplier(multiplier), curve(std::move(curve)) {}

// time01 drives the curve modes and random01 picks a point between the two ends in the Two modes.
// With constants 2 and 4, a random01 of 0.25 gives 2.5. Callers that need a steady result must
// pass the same random01 each time.
float ParticleSystem::MinMaxCurve::Evaluate(float time01, float random01) const {
    switch (mode) {
        case ParticleSystemCurveMode::Constant: return constant;
        case ParticleSystemCurveMode::TwoConstants: return Mathf::LerpUnclamped(constantMin, constantMax, random01);
        case ParticleSystemCurveMode::Curve: return curve.Evaluate(time01) * curveMultiplier;
        case ParticleSystemCurveMode::TwoCurves:
            return Mathf::LerpUnclamped(curveMin.Evaluate(time01), curve.Evaluate(time01), random01) * curveMultiplier;
    }
    // Reached when mode holds a value outside the four enumerators.
    return constant;
}

void ParticleSystem::MinMaxCurve::Fields(FieldVisitor& visitor) {
    const bool reading = visitor.IsReading();
    constexpr int kUnset = -1;
    // Absent members keep their values. While reading, NaN ends and empty curves mark "not in the data",
    // so the mode can be inferred from what the data gave rather than from the defaults.
    const float oldMin = constantMin, oldMax = constantMax;
    AnimationCurve oldCurve, oldCurveMin;
    // The old curves are moved aside so that an empty curve after the visit means the data had
    // none. The fields must be emptied before the first Field call and restored after the last.
    if (reading) {
        mode = static_cast<ParticleSystemCurveMode>(kUnset);
        constantMin = constantMax = std::numeric_limits<float>::quiet_NaN();
        oldCurve = std::exchange(curve, AnimationCurve());
        oldCurveMin = std::exchange(curveMin, AnimationCurve());
    }
    visitor.Field("mode", mode);
    visitor.Field("constant", constant);
    visitor.Field("constantMin", constantMin);
    visitor.Field("constantMax", constantMax);
    visitor.Field("curveMultiplier", curveMultiplier);
    visitor.Field("curve", curve);
    visitor.Field("curveMin", curveMin);
    if (!reading) return;
    // One end is enough to count as a range. Data with just constantMin 1 becomes TwoConstants
    // from 1 to the previous constantMax. This must be tested before the NaN marks are replaced
    // below.
    const bool rangeGiven = !std::isnan(constantMin) || !std::isnan(constantMax);
    const bool curveGiven = !curve.empty();
    if (std::isnan(constantMin)) constantMin = oldMin;
    if (std::isnan(constantMax)) constantMax = oldMax;
    if (curve.empty()) curve = std::move(oldCurve);
    if (curveMin.empty()) curveMin = std::move(oldCurveMin);
    if (static_cast<int>(mode) == kUnset) {
        // Curves outrank a range, and a range outranks a single constant, when the data names no
        // mode.
        if (curveGiven)
            mode = curveMin.empty() ? ParticleSystemCurveMode::Curve : ParticleSystemCurveMode::TwoCurves;
        else if (rangeGiven)
            mode = ParticleSystemCurveMode::TwoConstants;
        else
            mode = ParticleSystemCurveMode::Constant;
    }
}

ParticleSystem::MinMaxGradient::MinMaxGradient(Color min, Color max)
    : mode(ParticleSystemGradientMode::TwoColors), color(max), colorMin(min), colorMax(max) {}

ParticleSystem::MinMaxGradient::MinMaxGradient(engine::Gradient value)
    : mode(ParticleSystemGradientMode::Gradient), gradient(std::move(value)) {}

// As with MinMaxCurve, time01 feeds the gradients and random01 blends between the two colours or
// the two gradients' results.
Color ParticleSystem::MinMaxGradient::Evaluate(float time01, float random01) const {
    switch (mode) {
        case ParticleSystemGradientMode::Color: return color;
        case ParticleSystemGradientMode::TwoColors: return Color::LerpUnclamped(colorMin, colorMax, random01);
        case ParticleSystemGradientMode::Gradient: return gradient.Evaluate(time01);
        case ParticleSystemGradientMode::TwoGradients:
            return Color::LerpUnclamped(gradientMin.Evaluate(time01), gradient.Evaluate(time01), random01);
    }
    return color;
}

void ParticleSystem::MinMaxGradient::Fields(FieldVisitor& visitor) {
    const bool reading = visitor.IsReading();
    constexpr int kUnset = -1;
    if (reading) mode = static_cast<ParticleSystemGradientMode>(kUnset);
    visitor.Field("mode", mode);
    visitor.Field("color", color);
    visitor.Field("colorMin", colorMin);
    visitor.Field("colorMax", colorMax);
    visitor.Field("gradient", gradient);
    visitor.Field("gradientMin", gradientMin);
    // Without a mode in the data, a gradient that has keys wins over the plain colour. TwoColors
    // and TwoGradients are not inferred here, so the data has to name them.
    if (reading && static_cast<int>(mode) == kUnset)
        mode = gradient.keys().empty() ? ParticleSystemGradientMode::Color : ParticleSystemGradientMode::Gradient;
}

// ---------------------------------------------------------------- modules

void ParticleSystem::MainModule::Fields(FieldVisitor& v) {
    // The quoted names here and in the modules below are the keys of the saved data. Renaming one
    // makes existing data miss that member.
    v.Field("duration", duration);
    v.Field("loop", loop);
    v.Field("startDelay", startDelay);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("startRotation", startRotation);
    v.Field("startColor", startColor);
    v.Field("gravityModifier", gravityModifier);
    v.Field("simulationSpace", simulationSpace);
    v.Field("simulationSpeed", simulationSpeed);
    v.Field("useUnscaledTime", useUnscaledTime);
    v.Field("maxParticles", maxParticles);
    v.Field("playOnAwake", playOnAwake);
}

void ParticleSystem::Burst::Fields(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("count", count);
    v.Field("cycleCount", cycleCount);
    v.Field("repeatInterval", repeatInterval);
    v.Field("probability", probability);
}

void ParticleSystem::EmissionModule::Fields(FieldVisitor& v) {
    v.Field("enabled", enabled);
    v.Field("rateOverTime", rateOverTime);
    v.Field("bursts", bursts);
}

void ParticleSystem::ShapeModule::Fields(FieldVisitor& v) {
    v.Field("enabled", enabled);
    v.Field("shapeType", shapeType);
    v.Field("radius", radius);
    v.Field("radiusThickness", radiusThickness);
    v.Field("angle", angle);
    v.Field("arc", arc);
    v.Field("scale", scale);
    v.Field("position", position);
    v.Field("rotation", rotation);
}

void ParticleSystem::VelocityOverLifetimeModule::Fields(FieldVisitor& v) {
    v.Field("enabled", enabled);
    v.Field("x", x);
    v.Field("y", y);
    v.Field("z", z);
    v.Field("space", space);
}

void ParticleSystem::ColorOverLifetimeModule::Fields(FieldVisitor& v) {
    v.Field("enabled", enabled);
    v.Field("color", color);
}

void ParticleSystem::SizeOverLifetimeModule::Fields(FieldVisitor& v) {
    v.Field("enabled", enabled);
    v.Field("size", size);
}

// ---------------------------------------------------------------- particles

float ParticleSystem::Particle::NormalizedAge() const {
    // A particle without a lifetime counts as fully aged, which also avoids dividing by zero.
    // Otherwise a lifetime of 4 with 1 left gives 0.75. The clamp covers particles handed in
    // through SetParticles with more time left than they started with.
    if (startLifetime <= 0) return 1.0f;
    return Mathf::Clamp01(1.0f - remainingLifetime / startLifetime);
}

float ParticleSystem::Particle::GetCurrentSize(const ParticleSystem& system) const {
    // Salt 1 belongs to size, 2 to colour, and 3 to 5 to the velocity axes in Step. A new
    // per-particle random use needs a salt of its own, or it will move in lockstep with one of
    // these.
    float size = startSize;
    if (system.sizeOverLifetime_.enabled)
        size *= system.sizeOverLifetime_.size.Evaluate(NormalizedAge(), SeedValue(randomSeed, 1));
    return size;
}

Color ParticleSystem::Particle::GetCurrentColor(const ParticleSystem& system) const {
    Color color = startColor;
    if (system.colorOverLifetime_.enabled)
        color = color * system.colorOverLifetime_.color.Evaluate(NormalizedAge(), SeedValue(randomSeed, 2));
    return color;
}

// ---------------------------------------------------------------- life cycle

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    // IfExists rather than Instance: with no driver there is nothing to leave.
    if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(this);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (main_.playOnAwake) {
        // A system that is already playing and emitting carries on with its particles after being
        // disabled and enabled again. In other states it is emptied and set to Stopped first, so
        // that PlaySelf takes its fresh-start path instead of resuming a pause.
        if (state_ != State::Playing || !emitting_) {
            particles_.clear();
            state_ = State::Stopped;
            PlaySelf();
        }
    }
    Wake();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(this);
}

void ParticleSystem::OnDestroy() {
    if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(this);
}

void ParticleSystem::Wake() {
    // Registers with the driver only when there is work to do, so callers may call this after any
    // change. The redraw is requested regardless, since the change itself may need showing.
    if (NeedsFrames() && isActiveAndEnabled()) AnimationDriver::Instance().Wake(this);
    Redraw::Request();
}

bool ParticleSystem::NeedsFrames() const {
    if (state_ == State::Paused) return false;
    // Living particles keep the system awake after emission has ended, and also when Emit was
    // called on a stopped system.
    return (state_ == State::Playing && emitting_) || !particles_.empty();
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    // Without a game object there is no hierarchy to search, so the family is this system alone.
    if (!withChildren || !gameObject()) return {this};
    std::vector<ParticleSystem*> all = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
    // Self first, even when inactive.
    std::erase(all, this);
    all.insert(all.begin(), this);
    return all;
}

// ---------------------------------------------------------------- control

void ParticleSystem::Seed(std::uint32_t seed) {
    // splitmix32 spreads a small seed over the whole state; an all-zero state cannot happen.
    std::uint32_t x = seed;
    for (auto& word : random_) {
        x += 0x9E3779B9u;
        std::uint32_t z = x;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        word = z ^ (z >> 16);
    }
    // Xorshift started from four zero words would yield zero forever.
    if (random_[0] == 0 && random_[1] == 0 && random_[2] == 0 && random_[3] == 0) random_[0] = 1;
    seeded_ = true;
}

std::uint32_t ParticleSystem::NextRandom() {
    // Covers draws made before the first Play, for instance by Emit on a system that was never
    // started.
    if (!seeded_)
        Seed(useAutoRandomSeed_ ? static_cast<std::uint32_t>(Random::Range(0, std::numeric_limits<int>::max()))
                                : randomSeed_);
    // xorshift128
    std::uint32_t t = random_[3];
    // The four words act as a queue: the oldest, at index 3, is consumed, the others move up one
    // place, and the new word goes in at index 0.
    const std::uint32_t s = random_[0];
    random_[3] = random_[2];
    random_[2] = random_[1];
    random_[1] = s;
    t ^= t << 11;
    t ^= t >> 8;
    random_[0] = t ^ s ^ (s >> 19);
    return random_[0];
}

float ParticleSystem::RandomValue() {
    // Dividing by 2^24 - 1 makes both 0 and 1 reachable, unlike SeedValue, which stops short of 1.
    return static_cast<float>(NextRandom() >> 8) / static_cast<float>((1u << 24) - 1);
}

void ParticleSystem::PlaySelf() {
    // Resuming keeps the particles, the pass time, the rate carry and the remaining delay. Nothing
    // is reseeded, so the random sequence goes on where it was.
    if (state_ == State::Paused) {
        state_ = stateBeforePause_ == State::Paused ? State::Playing : stateBeforePause_;
        if (state_ == State::Stopped) state_ = State::Playing;
        Wake();
        return;
    }
    if (state_ == State::Playing && emitting_) return;
    // Reseeding on a start from Stopped makes a fixed randomSeed repeat the same sequence. A
    // system that is still Playing but no longer emitting keeps its living particles and its
    // current sequence, and just begins a new pass.
    if (state_ == State::Stopped)
        Seed(useAutoRandomSeed_ ? static_cast<std::uint32_t>(Random::Range(0, std::numeric_limits<int>::max()))
                                : randomSeed_);
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
    // The delay is drawn once per start, after seeding, so it is part of the repeatable sequence.
    // Looping passes do not wait for it again.
    delayLeft_ = std::max(0.0f, main_.startDelay.Evaluate(0.0f, RandomValue()));
    Wake();
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) system->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    // Particles left alive play out their lives: the state stays Playing until Step sees the list
    // empty. With no particles left there is nothing to wait for, so the state becomes Stopped
    // here. A paused system that still has particles stays paused.
    for (ParticleSystem* system : Family(withChildren)) {
        system->emitting_ = false;
        if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) system->particles_.clear();
        if (system->state_ == State::Paused && system->particles_.empty()) system->state_ = State::Stopped;
        if (system->state_ == State::Playing && system->particles_.empty()) system->state_ = State::Stopped;
        system->time_ = 0;
        Redraw::Request();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        // A second Pause must not overwrite the remembered state with Paused, or resuming would
        // lose what the system was doing.
        if (system->state_ == State::Paused) continue;
        system->stateBeforePause_ = system->state_;
        system->state_ = State::Paused;
        if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(system);
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        system->particles_.clear();
        // A system that is still emitting stays Playing and fills up again; one that was only
        // waiting for its last particles is finished.
        if (system->state_ == State::Playing && !system->emitting_) system->state_ = State::Stopped;
        Redraw::Request();
    }
}

void ParticleSystem::Emit(int count) {
    // Works in any state and leaves that state alone. Counts of zero or less emit nothing, and
    // maxParticles still applies.
    for (int i = 0; i < count; ++i) EmitOne(nullptr);
    Wake();
}

void ParticleSystem::Emit(const EmitParams& emitParams, int count) {
    for (int i = 0; i < count; ++i) EmitOne(&emitParams);
    Wake();
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (ParticleSystem* system : Family(withChildren)) {
        // PlaySelf returns early for a playing system and resumes a paused one, so the state is
        // set to Stopped first to force reseeding and a new pass.
        if (restart) {
            system->particles_.clear();
            system->state_ = State::Stopped;
            system->PlaySelf();
        } else if (system->state_ == State::Paused) {
            // Step returns at once while Paused, so the earlier state is put back for the duration
            // of the run.
            system->state_ = system->stateBeforePause_ == State::Paused ? State::Playing : system->stateBeforePause_;
        }
        // Small steps, so particles born along the way move as they would have frame by frame.
        float left = std::max(0.0f, t);
        // A t of 0.05 runs as one step of 1/30 and one of 1/60 second. Step then applies
        // simulationSpeed to each.
        while (left > 0) {
            const float step = std::min(left, 1.0f / 30.0f);
            system->Step(step);
            left -= step;
        }
        // The result is left frozen. The state reached is remembered so that a later Play or
        // Simulate can continue from it, and the driver is told to sleep because PlaySelf may have
        // woken it.
        system->stateBeforePause_ = system->state_;
        system->state_ = State::Paused;
        if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(system);
        Redraw::Request();
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!particles_.empty() || (state_ == State::Playing && emitting_)) return true;
    if (!withChildren || !gameObject()) return false;
    // The search is asked of each child with false, since this list already covers the
    // descendants.
    for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (child != this && child->IsAlive(false)) return true;
    return false;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return static_cast<int>(particles_.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int size) {
    // A negative size means the whole vector; a larger size than the vector holds is cut to fit.
    const std::size_t count = size < 0 ? particles.size() : std::min(particles.size(), static_cast<std::size_t>(size));
    particles_.clear();
    // The limit is checked against the particles kept so far, so dead entries are skipped without
    // using up room.
    for (std::size_t i = 0; i < count && static_cast<int>(particles_.size()) < std::max(0, main_.maxParticles); ++i)
        if (particles[i].remainingLifetime > 0) particles_.push_back(particles[i]);
    Wake();
}

// ---------------------------------------------------------------- simulation

Vector3 ParticleSystem::Gravity(float seconds) const {
    // Returns a change in velocity for the step, not an acceleration. In Local space the world's
    // down is turned into the object's frame, so particles still fall downwards when the object is
    // rotated.
    if (main_.gravityModifier == 0.0f) return {};
    Vector3 g(0, -kGravity * main_.gravityModifier * seconds, 0);
    if (main_.simulationSpace == ParticleSystemSimulationSpace::Local) g = transform()->InverseTransformDirection(g);
    return g;
}

void ParticleSystem::EmitOne(const EmitParams* overrides) {
    // At the limit the request is dropped before any random number is drawn. A negative
    // maxParticles counts as 0.
    if (static_cast<int>(particles_.size()) >= std::max(0, main_.maxParticles)) return;
    const float duration = std::max(main_.duration, 1e-4f);
    // Start values are sampled at the system's position within its pass, not at a particle's age.
    // The floor on duration keeps the division valid when it is 0.
    const float t01 = Mathf::Clamp01(static_cast<float>(time_) / duration);
    Particle p;
    p.startLifetime = std::max(0.0f, main_.startLifetime.Evaluate(t01, RandomValue()));
    const float speed = main_.startSpeed.Evaluate(t01, RandomValue());
    p.startSize = main_.startSize.Evaluate(t01, RandomValue());
    p.rotation = main_.startRotation.Evaluate(t01, RandomValue());
    p.startColor = main_.startColor.Evaluate(t01, RandomValue());
    p.randomSeed = NextRandom();

    // With the shape disabled, particles start at the local origin and head along local up.
    Vector3 position, direction(0, 1, 0);
    if (shape_.enabled) {
        switch (shape_.shapeType) {
            case ParticleSystemShapeType::Circle: {
                // A thickness of 0 puts particles on the rim; with radius 2 and thickness 0.5 they
                // start between 1 and 2 units out. The square root offsets the growth of area with
                // radius: at full thickness, a draw of 0.25 lands at half the radius, which
                // encloses a quarter of the disc.
                const float inner = 1.0f - Mathf::Clamp01(shape_.radiusThickness);
                const float r = shape_.radius * Mathf::Lerp(inner, 1.0f, std::sqrt(RandomValue()));
                const float a = RandomValue() * shape_.arc * Mathf::Deg2Rad;
                direction = Vector3(std::cos(a), std::sin(a), 0);
                position = direction * r;
                break;
            }
            case ParticleSystemShapeType::Cone: {
                // u runs from -1 at the left edge to 1 at the right. At u = 1 and angle 30 the
                // direction turns 30 degrees clockwise, leaning right.
                const float u = RandomValue() * 2.0f - 1.0f;
                position = Vector3(u * shape_.radius, 0, 0);
                // Out towards the edges: the spread follows where on the base the particle starts.
                direction = RotateZ(Vector3(0, 1, 0), -u * shape_.angle);
                break;
            }
            case ParticleSystemShapeType::Box:
                // Scale is the full width and height, centred on the origin; the direction stays
                // up.
                position = Vector3((RandomValue() - 0.5f) * shape_.scale.x, (RandomValue() - 0.5f) * shape_.scale.y, 0);
                break;
            case ParticleSystemShapeType::Edge:
                position = Vector3((RandomValue() * 2.0f - 1.0f) * shape_.radius, 0, 0);
                break;
        }
        // The offset is added after the rotation, so shape rotation turns the shape about its own
        // centre and does not swing its position around.
        position = RotateZ(position, shape_.rotation) + shape_.position;
        direction = RotateZ(direction, shape_.rotation);
    }
    p.velocity = direction * speed;
    // World particles are converted once, at birth, and then no longer follow the object. Local
    // ones stay in its frame and are converted when drawn.
    if (main_.simulationSpace == ParticleSystemSimulationSpace::World) {
        position = transform()->TransformPoint(position);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    p.position = position;

    // Overrides come after the shape and the space conversion, so their position and velocity are
    // taken as simulation-space values. The normal values have been drawn by then, so an override
    // does not shift the random sequence.
    if (overrides) {
        if (overrides->position)
            p.position = overrides->applyShapeToPosition ? *overrides->position + position : *overrides->position;
        if (overrides->velocity) p.velocity = *overrides->velocity;
        if (overrides->startSize) p.startSize = *overrides->startSize;
        if (overrides->startLifetime) p.startLifetime = std::max(0.0f, *overrides->startLifetime);
        if (overrides->startColor) p.startColor = *overrides->startColor;
        if (overrides->rotation) p.rotation = *overrides->rotation;
        if (overrides->angularVelocity) p.angularVelocity = *overrides->angularVelocity;
    }
    // Set after the overrides so that an overridden lifetime counts. A particle with no life is
    // not added.
    p.remainingLifetime = p.startLifetime;
    if (p.remainingLifetime <= 0) return;
    particles_.push_back(p);
}

// Rate and bursts for the system time range [from, to) within one pass of the duration.
void ParticleSystem::EmitOverRange(double from, double to) {
    if (!emission_.enabled || to <= from) return;
    const float duration = std::max(main_.duration, 1e-4f);
    // The rate is sampled once, at the start of the range, with a fresh random draw per call.
    const float rate =
        std::max(0.0f, emission_.rateOverTime.Evaluate(static_cast<float>(from / duration), RandomValue()));
    // The fraction of a particle left over is carried to the next step. At rate 10 and steps of
    // 0.03 seconds each step adds 0.3, so the fourth reaches 1.2, emits one and keeps 0.2. Without
    // the carry, low rates would emit nothing at short steps.
    rateCarry_ += rate * (to - from);
    const int byRate = static_cast<int>(std::floor(rateCarry_));
    rateCarry_ -= byRate;
    for (int i = 0; i < byRate; ++i) EmitOne(nullptr);

    for (const Burst& burst : emission_.bursts) {
        // A cycleCount of 0 or less repeats until the pass ends. The minimum interval keeps such a
        // burst advancing, so the loop reaches its break.
        const int cycles = burst.cycleCount > 0 ? burst.cycleCount : std::numeric_limits<int>::max();
        const double interval = std::max(1e-4f, burst.repeatInterval);
        for (int k = 0; k < cycles; ++k) {
            const double at = burst.time + k * interval;
            // The range is half-open, so a burst exactly on a step boundary fires in the later
            // step and not twice. In a pass of 1 second, a burst at 0.5 repeating every 0.25 fires
            // at 0.5 and 0.75; the one at 1.0 falls outside.
            if (at >= to || at >= duration) break;
            if (at < from) continue;
            if (burst.probability < 1.0f && RandomValue() > burst.probability) continue;
            const int count = std::max(
                0,
                static_cast<int>(std::lround(burst.count.Evaluate(static_cast<float>(at / duration), RandomValue()))));
            for (int i = 0; i < count; ++i) EmitOne(nullptr);
        }
    }
}

void ParticleSystem::Step(float seconds) {
    if (state_ == State::Paused) return;
    const float dt = seconds * main_.simulationSpeed;
    // A zero time step or simulationSpeed holds everything still.
    if (dt <= 0) return;

    // Existing particles move first; those born in this step start where they are emitted.
    const Vector3 gravity = Gravity(dt);
    const float duration = std::max(main_.duration, 1e-4f);
    // Ages change before motion, so a particle that expires in this step is removed without
    // moving, and the curves below read its new age.
    for (Particle& p : particles_) p.remainingLifetime -= dt;
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    const bool velocityLocal = velocityOverLifetime_.space == ParticleSystemSimulationSpace::Local;
    const bool simulationLocal = main_.simulationSpace == ParticleSystemSimulationSpace::Local;
    for (Particle& p : particles_) {
        p.velocity += gravity;
        // This velocity shifts the position but is not added to p.velocity, so it follows its
        // curve instead of building up from step to step.
        Vector3 extra;
        if (velocityOverLifetime_.enabled) {
            const float age = p.NormalizedAge();
            extra = Vector3(velocityOverLifetime_.x.Evaluate(age, SeedValue(p.randomSeed, 3)),
                            velocityOverLifetime_.y.Evaluate(age, SeedValue(p.randomSeed, 4)),
                            velocityOverLifetime_.z.Evaluate(age, SeedValue(p.randomSeed, 5)));
            // Converts only when the module's space differs from the one the particles live in.
            if (velocityLocal != simulationLocal)
                extra = velocityLocal ? transform()->TransformDirection(extra)
                                      : transform()->InverseTransformDirection(extra);
        }
        p.position += (p.velocity + extra) * dt;
        p.rotation += p.angularVelocity * dt;
    }

    if (state_ == State::Playing && emitting_) {
        double left = dt;
        // Time beyond the end of the delay goes to emission: 0.1 of delay left and a step of 0.25
        // leave 0.15 to emit over.
        if (delayLeft_ > 0) {
            delayLeft_ -= left;
            left = delayLeft_ < 0 ? -delayLeft_ : 0.0;
            if (delayLeft_ < 0) delayLeft_ = 0;
        }
        // Splits the step at the end of the pass. With duration 1, time_ at 0.9 and 0.3 to spend,
        // it emits over 0.9 to 1.0, wraps, then emits over 0 to 0.2. Bursts at the start of the
        // new pass are thereby included. Time left after the pass limit is dropped.
        for (int pass = 0; left > 0 && pass < kMaxPasses; ++pass) {
            if (time_ >= duration) {
                // The duration was shortened under a running pass: that pass is over.
                if (!main_.loop) {
                    emitting_ = false;
                    break;
                }
                time_ = 0;
            }
            const double from = time_;
            const double to = std::min<double>(duration, time_ + left);
            EmitOverRange(from, to);
            left -= to - from;
            time_ = to;
            if (time_ < duration) break;
            if (!main_.loop) {
                emitting_ = false;
                break;
            }
            time_ = 0;
        }
    }
    // A finished system becomes Stopped only after its last particle has died, which lets the next
    // Play reseed.
    if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
}

bool ParticleSystem::AdvanceAnimation(float deltaTime, float unscaledDeltaTime) {
    if (!isActiveAndEnabled()) return false;
    // Returning false below puts the system to sleep, so changes that create new work have to go
    // through Wake.
    Step(main_.useUnscaledTime ? unscaledDeltaTime : deltaTime);
    return NeedsFrames();
}

// ---------------------------------------------------------------- drawing

Sprite* ParticleSystem::sprite() const {
    // A directly assigned sprite wins over the atlas names, which are looked up on each call.
    if (Sprite* direct = sprite_.Get()) return direct;
    if (atlasTag_.empty() || spriteName_.empty()) return nullptr;
    return SpriteAtlasManager::GetSprite(atlasTag_, spriteName_);
}

void ParticleSystem::SetSprite(Sprite* sprite) {
    sprite_ = Ref<Sprite>(sprite);
    // The two ways of naming a sprite exclude each other. A leftover atlas tag would make Render
    // draw nothing after the direct sprite is set to null.
    atlasTag_.clear();
    spriteName_.clear();
    Redraw::Request();
}

void ParticleSystem::SetAtlasSprite(std::string atlasTag, std::string spriteName) {
    sprite_.Reset();
    atlasTag_ = std::move(atlasTag);
    spriteName_ = std::move(spriteName);
    Redraw::Request();
}

void ParticleSystem::SetAdditive(bool additive) {
    additive_ = additive;
    Redraw::Request();
}

Bounds ParticleSystem::bounds() const {
    const bool local = main_.simulationSpace == ParticleSystemSimulationSpace::Local;
    // With no particles this is a box of zero size at the object's position.
    if (particles_.empty()) return Bounds(transform()->position(), Vector3());
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    Bounds b;
    bool first = true;
    for (const Particle& p : particles_) {
        const Vector3 at = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        const float half = std::fabs(p.GetCurrentSize(*this)) * 0.5f;
        const Bounds one(at, Vector3(half * 2, half * 2, 0));
        // The first box replaces the default one, which would otherwise stretch the result towards
        // the origin.
        if (first) {
            b = one;
            first = false;
        } else {
            b.Encapsulate(one);
        }
    }
    return b;
}

void ParticleSystem::Render(Renderer2D& renderer, const Camera& camera) {
    if (particles_.empty()) return;
    Sprite* s = sprite();
    // A sprite named but not (yet) there draws nothing rather than plain squares.
    if (!s && (sprite_.WasDestroyed() || !atlasTag_.empty())) return;
    // Size sets the longer side. A sprite of 2 by 1 gets aspect (1, 0.5), so size 3 draws 3 by
    // 1.5. Without a sprite the quad is square.
    Vector2 aspect(1, 1);
    if (s) {
        const Vector2 natural = SpriteQuad::NaturalSize(s);
        const float longest = std::max(natural.x, natural.y);
        if (longest > 0) aspect = natural / longest;
    }
    const bool local = main_.simulationSpace == ParticleSystemSimulationSpace::Local;
    // The blend mode belongs to the shared renderer, so it is put back after the loop for whatever
    // is drawn next.
    const BlendMode previous = renderer.blendMode();
    if (additive_) renderer.SetBlendMode(BlendMode::Additive);
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    for (const Particle& p : particles_) {
        const Color color = p.GetCurrentColor(*this);
        if (color.a <= 0) continue;
        const float size = p.GetCurrentSize(*this);
        // The object's matrix moves only the particle's centre. Its rotation and scale do not
        // affect the quad, which takes its angle and size from the particle.
        const Vector3 at = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        const Matrix4x4 quad = Matrix4x4::TRS(at, Quaternion::Euler(0, 0, p.rotation), Vector3(1, 1, 1));
        SpriteQuad::Draw(renderer, camera, s, quad, aspect * size, color);
    }
    renderer.SetBlendMode(previous);
}

void ParticleSystem::Fields(FieldVisitor& visitor) {
    Renderer::Fields(visitor);
    // Saves settings only. Particles, play state and pass time are left out.
    visitor.Field("main", main_);
    visitor.Field("emission", emission_);
    visitor.Field("shape", shape_);
    visitor.Field("velocityOverLifetime", velocityOverLifetime_);
    visitor.Field("colorOverLifetime", colorOverLifetime_);
    visitor.Field("sizeOverLifetime", sizeOverLifetime_);
    visitor.Field("useAutoRandomSeed", useAutoRandomSeed_);
    visitor.Field("randomSeed", randomSeed_);
    SpriteRefAccess::Visit(visitor, "sprite", sprite_);
    visitor.Field("atlas", atlasTag_);
    visitor.Field("spriteName", spriteName_);
    visitor.Field("additive", additive_);
}

}  // namespace engine
