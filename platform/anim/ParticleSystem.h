#pragma once
// ParticleSystem: emits, moves and draws sprite particles, configured by modules as in scene data:
// main (duration, loop, start values, gravity, simulation space, capacity, playOnAwake), emission (rate
// over time, bursts), shape (where particles start and which way they go), velocity, colour and size over
// their lifetime. A world renderer: particles are drawn by the cameras as sprite quads (a plain colour
// square without a sprite), sorted as one renderer.
//
// What a caller must know:
// - 2D: particles move in the x/y plane. Shapes emit along the local +y axis (Cone spreads by `angle`
//   from it, more towards its edges; Circle emits outwards; Box and Edge straight up). Gravity pulls
//   along world -y at 9.81 units/s² times gravityModifier. Sizes are world units; rotations degrees,
//   counter-clockwise.
// - simulationSpace Local keeps particles in the object's space (they move with it); World leaves them
//   where they were emitted. Emit(EmitParams) positions are in the simulation space.
// - States: Play starts emitting (resumes when paused; does nothing while already emitting). Emission
//   ends after `duration` unless loop, or on Stop; the system stays playing (isPlaying) while particles
//   live and turns stopped (isStopped) when the last one dies. Stop(StopEmittingAndClear) clears at once.
//   Pause freezes everything. Particles made by Emit while stopped move and die as usual.
// - Curves over a particle's life (size, colour, velocity) take its age 0..1; start values take the
//   system's time within its duration 0..1. Start values with two constants or curves pick at random.
// - Deterministic: each Play from the stopped state seeds the system's own generator, from engine::Random
//   when useAutoRandomSeed (so Random::InitState fixes the outcome) or from randomSeed.
// - Advanced by AnimationDriver while emitting or while particles live (paused: not at all). A stopped
//   system with no particles costs nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/FrameAnimated.h"
#include "platform/anim/Gradient.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Renderer.h"
#include "platform/store/Math.h"

namespace engine {

class Sprite;

enum class ParticleSystemCurveMode { Constant, TwoConstants, Curve, TwoCurves };
template <>
struct EnumNames<ParticleSystemCurveMode> {
    static constexpr std::string_view names[] = {"Constant", "TwoConstants", "Curve", "TwoCurves"};
};

enum class ParticleSystemGradientMode { Color, TwoColors, Gradient, TwoGradients };
template <>
struct EnumNames<ParticleSystemGradientMode> {
    static constexpr std::string_view names[] = {"Color", "TwoColors", "Gradient", "TwoGradients"};
};

enum class ParticleSystemSimulationSpace { Local, World };
template <>
struct EnumNames<ParticleSystemSimulationSpace> {
    static constexpr std::string_view names[] = {"Local", "World"};
};

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

enum class ParticleSystemShapeType { Circle, Cone, Box, Edge };
template <>
struct EnumNames<ParticleSystemShapeType> {
    static constexpr std::string_view names[] = {"Circle", "Cone", "Box", "Edge"};
};

class ParticleSystem : public Renderer, public FrameAnimated {
public:
    // A number: constant, random between two constants, a curve (times multiplier) or random between two.
    // In data, a record such as {"constant": 2} or {"constantMin": 1, "constantMax": 3}; without "mode" it
    // is inferred (curve keys: Curve; constantMin/Max: TwoConstants; else Constant).
    struct MinMaxCurve {
        ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
        float constant = 0;
        float constantMin = 0;
        float constantMax = 0;
        float curveMultiplier = 1;
        AnimationCurve curve;  // the maximum curve for TwoCurves
        AnimationCurve curveMin;

        MinMaxCurve() = default;
        MinMaxCurve(float value) : constant(value), constantMax(value) {}  // implicit: main.startSize = 2
        MinMaxCurve(float min, float max);
        MinMaxCurve(float multiplier, AnimationCurve curve);

        float Evaluate(float time01, float random01 = 0) const;
        void Fields(FieldVisitor& visitor);
    };

    // A colour: constant, random between two, a gradient, or random between two gradients. In data without
    // "mode": a gradient with keys means Gradient, else Color.
    struct MinMaxGradient {
        ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
        Color color = Color::White();
        Color colorMin = Color::White();
        Color colorMax = Color::White();
        engine::Gradient gradient;  // the maximum gradient for TwoGradients
        engine::Gradient gradientMin;

        MinMaxGradient() = default;
        MinMaxGradient(Color value) : color(value) {}
        MinMaxGradient(Color min, Color max);
        MinMaxGradient(engine::Gradient gradient);

        Color Evaluate(float time01, float random01 = 0) const;
        void Fields(FieldVisitor& visitor);
    };

    struct MainModule {
        float duration = 5;
        bool loop = true;
        MinMaxCurve startDelay = 0.0f;
        MinMaxCurve startLifetime = 5.0f;
        MinMaxCurve startSpeed = 5.0f;
        MinMaxCurve startSize = 1.0f;
        MinMaxCurve startRotation = 0.0f;  // degrees
        MinMaxGradient startColor = Color::White();
        float gravityModifier = 0;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
        bool playOnAwake = true;
        void Fields(FieldVisitor& visitor);
    };

    struct Burst {
        float time = 0;
        MinMaxCurve count = 30.0f;
        int cycleCount = 1;  // 0: repeat for the whole duration
        float repeatInterval = 0.01f;
        float probability = 1;

        Burst() = default;
        Burst(float time, float count) : time(time), count(count) {}
        Burst(float time, float count, int cycleCount, float repeatInterval)
            : time(time), count(count), cycleCount(cycleCount), repeatInterval(repeatInterval) {}
        void Fields(FieldVisitor& visitor);
    };

    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10.0f;  // particles per second
        std::vector<Burst> bursts;
        void SetBursts(std::vector<Burst> list) { bursts = std::move(list); }
        int burstCount() const { return static_cast<int>(bursts.size()); }
        void Fields(FieldVisitor& visitor);
    };

    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1;
        float radiusThickness = 1;  // Circle: 1 fills the disc, 0 emits from the rim only
        float angle = 25;           // Cone: spread either side of +y, degrees
        float arc = 360;            // Circle: degrees, from +x counter-clockwise
        Vector3 scale{1, 1, 1};     // Box: size
        Vector3 position;           // offset of the shape
        float rotation = 0;         // turns the shape about z, degrees
        void Fields(FieldVisitor& visitor);
    };

    struct VelocityOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve x, y, z;
        ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
        void Fields(FieldVisitor& visitor);
    };

    struct ColorOverLifetimeModule {
        bool enabled = false;
        MinMaxGradient color;  // multiplies the start colour
        void Fields(FieldVisitor& visitor);
    };

    struct SizeOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve size;  // multiplies the start size
        void Fields(FieldVisitor& visitor);
    };

    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float remainingLifetime = 0;
        float startLifetime = 0;
        float startSize = 1;
        Color startColor = Color::White();
        float rotation = 0;
        float angularVelocity = 0;
        std::uint32_t randomSeed = 0;

        // 0 when born, 1 at death.
        float NormalizedAge() const;
        float GetCurrentSize(const ParticleSystem& system) const;
        Color GetCurrentColor(const ParticleSystem& system) const;
    };

    // Overrides for Emit; unset members come from the modules.
    struct EmitParams {
        std::optional<Vector3> position;    // simulation space
        bool applyShapeToPosition = false;  // add the shape's position to `position`
        std::optional<Vector3> velocity;
        std::optional<float> startSize;
        std::optional<float> startLifetime;
        std::optional<Color> startColor;
        std::optional<float> rotation;
        std::optional<float> angularVelocity;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }
    EmissionModule& emission() { return emission_; }
    const EmissionModule& emission() const { return emission_; }
    ShapeModule& shape() { return shape_; }
    const ShapeModule& shape() const { return shape_; }
    VelocityOverLifetimeModule& velocityOverLifetime() { return velocityOverLifetime_; }
    ColorOverLifetimeModule& colorOverLifetime() { return colorOverLifetime_; }
    const ColorOverLifetimeModule& colorOverLifetime() const { return colorOverLifetime_; }
    SizeOverLifetimeModule& sizeOverLifetime() { return sizeOverLifetime_; }
    const SizeOverLifetimeModule& sizeOverLifetime() const { return sizeOverLifetime_; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    void Emit(const EmitParams& emitParams, int count);
    // Runs t seconds of simulation at once (restart: from a fresh start), then leaves the system paused.
    void Simulate(float t, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    // Live particles, or more to come.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current pass of the duration.
    float time() const { return static_cast<float>(time_); }

    // Copies the live particles; returns how many.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first `size` (all when negative), at most maxParticles;
    // particles with no lifetime left are dropped.
    void SetParticles(const std::vector<Particle>& particles, int size = -1);

    bool useAutoRandomSeed() const { return useAutoRandomSeed_; }
    void SetUseAutoRandomSeed(bool use) { useAutoRandomSeed_ = use; }
    std::uint32_t randomSeed() const { return randomSeed_; }
    void SetRandomSeed(std::uint32_t seed) { randomSeed_ = seed; }

    // The texture of each particle (nullptr: a plain square). A direct sprite wins over atlas + name.
    Sprite* sprite() const;
    void SetSprite(Sprite* sprite);
    void SetAtlasSprite(std::string atlasTag, std::string spriteName);
    bool additive() const { return additive_; }
    void SetAdditive(bool additive);

    Bounds bounds() const override;
    void Render(Renderer2D& renderer, const Camera& camera) override;
    bool AdvanceAnimation(float deltaTime, float unscaledDeltaTime) override;
    bool UsesUnscaledTime() const override { return main_.useUnscaledTime; }
    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };

    std::vector<ParticleSystem*> Family(bool withChildren);
    void PlaySelf();
    void Step(float seconds);
    void EmitOne(const EmitParams* overrides);
    void EmitOverRange(double from, double to);
    void Seed(std::uint32_t seed);
    std::uint32_t NextRandom();
    float RandomValue();
    void Wake();
    bool NeedsFrames() const;
    Vector3 Gravity(float seconds) const;

    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    VelocityOverLifetimeModule velocityOverLifetime_;
    ColorOverLifetimeModule colorOverLifetime_;
    SizeOverLifetimeModule sizeOverLifetime_;
    bool useAutoRandomSeed_ = true;
    std::uint32_t randomSeed_ = 0;
    Ref<Sprite> sprite_;
    std::string atlasTag_;
    std::string spriteName_;
    bool additive_ = false;

    State state_ = State::Stopped;
    State stateBeforePause_ = State::Stopped;
    bool emitting_ = false;
    bool seeded_ = false;
    double time_ = 0;
    double delayLeft_ = 0;
    double rateCarry_ = 0;
    std::vector<Particle> particles_;
    std::array<std::uint32_t, 4> random_{};
};

}  // namespace engine
