#pragma once
// AnimationBindings: the properties clips can animate, by name. A clip curve names a property relative to
// the animated object ("localPosition.x", "SpriteRenderer.color.a", "Image.color.r", "active"); this
// registry turns the name into code that reads and writes it on a game object.
//
// - A float property has one channel and is named as registered ("active"). Vector properties have the
//   channels x, y, z and colour properties r, g, b, a, addressed as "<name>.<channel>". Sprite properties
//   take discrete keys naming a sprite (see SpriteReference).
// - A getter returns nullopt (nullptr for sprites) when the object lacks the property (no such
//   component); the animator then leaves that curve alone.
// - Discrete float properties (GameObject active, enabled flags) are not blended: a cross-fade switches
//   them at its midpoint, and their curves always hold each key (constant interpolation).
// - Other libraries add their properties at start-up (the UI registers "Image.color"); this library
//   registers the transform, SpriteRenderer and GameObject ones in RegisterAnimComponents. Registering a
//   name again replaces it. Main thread only.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/Math.h"

namespace engine {

class GameObject;
class Sprite;

struct AnimatedProperty {
    std::string name;
    int channels = 1;  // 1..4; 0 for a sprite property
    bool discrete = false;
    std::function<bool(GameObject&, std::array<float, 4>&)> read;
    std::function<void(GameObject&, const std::array<float, 4>&)> write;
    std::function<bool(GameObject&, Sprite*&)> readSprite;
    std::function<void(GameObject&, Sprite*)> writeSprite;

    bool IsSprite() const { return channels == 0; }
};

class AnimationBindings {
public:
    using FloatGetter = std::function<std::optional<float>(GameObject&)>;
    using FloatSetter = std::function<void(GameObject&, float)>;
    using VectorGetter = std::function<std::optional<Vector3>(GameObject&)>;
    using VectorSetter = std::function<void(GameObject&, Vector3)>;
    using ColorGetter = std::function<std::optional<Color>(GameObject&)>;
    using ColorSetter = std::function<void(GameObject&, Color)>;
    // Sprite getters return false when the object lacks the property; the sprite itself may be nullptr.
    using SpriteGetter = std::function<bool(GameObject&, Sprite*&)>;
    using SpriteSetter = std::function<void(GameObject&, Sprite*)>;

    static void Register(std::string name, ColorGetter get, ColorSetter set);
    static void Register(std::string name, VectorGetter get, VectorSetter set);
    static void Register(std::string name, FloatGetter get, FloatSetter set, bool discrete = false);
    static void RegisterSprite(std::string name, SpriteGetter get, SpriteSetter set);

    struct Resolved {
        const AnimatedProperty* property = nullptr;
        int channel = 0;
        explicit operator bool() const { return property != nullptr; }
    };
    // "localPosition.x" -> (localPosition, 0); "active" -> (active, 0); nothing for an unknown name.
    // Returned pointers stay valid until the property is registered again.
    static Resolved Resolve(std::string_view propertyPath);
    static bool Has(std::string_view name);

    // The transform, SpriteRenderer and GameObject properties (RegisterAnimComponents calls this).
    static void RegisterBuiltIns();
};

}  // namespace engine
