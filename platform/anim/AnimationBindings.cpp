/*
 * Keeps one process-wide table of animatable properties and turns a curve's property path into the
 * table entry and channel it drives. The Register overloads wrap typed getters and setters in
 * lambdas that share one four-float shape, so calling code can treat colours, vectors and floats
 * alike, while sprites keep their own pair of functions. Each overload ends in Add, which stores
 * the entry on the heap, and Resolve hands out plain pointers to those entries. A property must be
 * registered before a path that names it can resolve.
 */
#include "platform/anim/AnimationBindings.h"

#include <map>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {

// std::less<> lets Resolve and Has look up a string_view without building a std::string first.
struct Registry {
    // unique_ptr: Resolve hands out stable pointers. A replaced property is kept alive (retired) so a
    // clip's cached pointer never dangles; registering is rare and happens at start-up.
    std::map<std::string, std::unique_ptr<AnimatedProperty>, std::less<>> properties;
    std::vector<std::unique_ptr<AnimatedProperty>> retired;
};

// Built on first use, so registering works even while other globals are still being constructed.
// Nothing here locks.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

void Add(AnimatedProperty property) {
    Registry& registry = TheRegistry();
    // The key is copied from property.name, so this must come before property is moved from below.
    // A new name yields an empty slot, and then there is nothing to retire.
    auto& slot = registry.properties[property.name];
    if (slot) registry.retired.push_back(std::move(slot));
    slot = std::make_unique<AnimatedProperty>(std::move(property));
}

// Both letter sets are accepted for any property, so "SpriteRenderer.color.x" means the same as
// ".r". The channel count bounds the search: "w" on a three-channel vector gives -1.
int ChannelIndex(std::string_view channel, int channels) {
    static constexpr std::string_view vector[] = {"x", "y", "z", "w"};
    static constexpr std::string_view color[] = {"r", "g", "b", "a"};
    for (int i = 0; i < channels && i < 4; ++i)
        if (channel == vector[i] || channel == color[i]) return i;
    return -1;
}

}  // namespace

void AnimationBindings::Register(std::string name, ColorGetter get, ColorSetter set) {
    AnimatedProperty p;
    p.name = std::move(name);
    p.channels = 4;
    p.read = [get = std::move(get)](GameObject& go, std::array<float, 4>& v) {
        std::optional<Color> c = get(go);
        // On false, v is left as it was and holds no value of this property.
        if (!c) return false;
        v = {c->r, c->g, c->b, c->a};
        return true;
    };
    // The setter takes the whole colour, so a caller animating only alpha must already have the
    // other three slots filled, for example from read.
    p.write = [set = std::move(set)](GameObject& go, const std::array<float, 4>& v) {
        set(go, Color(v[0], v[1], v[2], v[3]));
    };
    Add(std::move(p));
}

void AnimationBindings::Register(std::string name, VectorGetter get, VectorSetter set) {
    AnimatedProperty p;
    p.name = std::move(name);
    p.channels = 3;
    p.read = [get = std::move(get)](GameObject& go, std::array<float, 4>& v) {
        std::optional<Vector3> value = get(go);
        if (!value) return false;
        // The fourth slot is padding; write ignores it.
        v = {value->x, value->y, value->z, 0.0f};
        return true;
    };
    p.write = [set = std::move(set)](GameObject& go, const std::array<float, 4>& v) {
        set(go, Vector3(v[0], v[1], v[2]));
    };
    Add(std::move(p));
}

void AnimationBindings::Register(std::string name, FloatGetter get, FloatSetter set, bool discrete) {
    AnimatedProperty p;
    p.name = std::move(name);
    p.channels = 1;
    p.discrete = discrete;
    p.read = [get = std::move(get)](GameObject& go, std::array<float, 4>& v) {
        std::optional<float> value = get(go);
        if (!value) return false;
        v = {*value, 0.0f, 0.0f, 0.0f};
        return true;
    };
    p.write = [set = std::move(set)](GameObject& go, const std::array<float, 4>& v) { set(go, v[0]); };
    Add(std::move(p));
}

void AnimationBindings::RegisterSprite(std::string name, SpriteGetter get, SpriteSetter set) {
    AnimatedProperty p;
    p.name = std::move(name);
    // Zero channels is what IsSprite tests. read and write stay empty for such an entry, and
    // calling an empty std::function throws, so check IsSprite first.
    p.channels = 0;
    p.discrete = true;
    p.readSprite = std::move(get);
    p.writeSprite = std::move(set);
    Add(std::move(p));
}

AnimationBindings::Resolved AnimationBindings::Resolve(std::string_view path) {
    Registry& registry = TheRegistry();
    // The whole path is tried first because registered names may contain dots themselves:
    // "GameObject.active" matches here and is never split. A multi-channel property found by its
    // bare name falls through, since no channel was chosen.
    if (auto it = registry.properties.find(path); it != registry.properties.end()) {
        const AnimatedProperty& p = *it->second;
        if (p.channels <= 1) return Resolved{&p, 0};
    }
    // Splitting at the last dot keeps dotted names whole: "SpriteRenderer.color.a" becomes
    // "SpriteRenderer.color" and "a", which is channel 3.
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return {};
    auto it = registry.properties.find(path.substr(0, dot));
    if (it == registry.properties.end()) return {};
    const AnimatedProperty& p = *it->second;
    const int channel = ChannelIndex(path.substr(dot + 1), p.channels);
    // The channel count is tested too because "active.x" would otherwise pass: ChannelIndex finds
    // "x" at 0 even for a single-channel property.
    if (p.channels < 2 || channel < 0) return {};
    return Resolved{&p, channel};
}

// Matches registered names only, without splitting off a channel: with the built-ins in place,
// "localPosition" is found and "localPosition.x" is not, the reverse of Resolve.
bool AnimationBindings::Has(std::string_view name) { return TheRegistry().properties.contains(name); }

void AnimationBindings::RegisterBuiltIns() {
    // Once: registering again would retire (and leak) the previous entries for nothing.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Naming VectorGetter and VectorSetter selects the Register overload outright instead of
    // leaving it to conversions from the lambdas.
    Register("localPosition",
             VectorGetter([](GameObject& go) -> std::optional<Vector3> { return go.transform()->localPosition(); }),
             VectorSetter([](GameObject& go, Vector3 v) { go.transform()->SetLocalPosition(v); }));
    Register("localEulerAngles",
             VectorGetter([](GameObject& go) -> std::optional<Vector3> { return go.transform()->localEulerAngles(); }),
             VectorSetter([](GameObject& go, Vector3 v) { go.transform()->SetLocalEulerAngles(v); }));
    Register("localScale",
             VectorGetter([](GameObject& go) -> std::optional<Vector3> { return go.transform()->localScale(); }),
             VectorSetter([](GameObject& go, Vector3 v) { go.transform()->SetLocalScale(v); }));

    // Flags travel as 0 or 1 and are read back with a 0.5 threshold; exactly 0.5 counts as off.
    auto activeGet = FloatGetter([](GameObject& go) -> std::optional<float> { return go.activeSelf() ? 1.0f : 0.0f; });
    auto activeSet = FloatSetter([](GameObject& go, float v) {
        if (go.activeSelf() != (v > 0.5f)) go.SetActive(v > 0.5f);
    });
    // Two separate entries share this behaviour, so Resolve returns different property pointers
    // for the two names.
    Register("active", activeGet, activeSet, true);
    Register("GameObject.active", activeGet, activeSet, true);

    Register("SpriteRenderer.color", ColorGetter([](GameObject& go) -> std::optional<Color> {
                 auto* r = go.GetComponent<SpriteRenderer>();
                 return r ? std::optional<Color>(r->color()) : std::nullopt;
             }),
             ColorSetter([](GameObject& go, Color c) {
                 if (auto* r = go.GetComponent<SpriteRenderer>()) r->SetColor(c);
             }));
    Register("SpriteRenderer.enabled", FloatGetter([](GameObject& go) -> std::optional<float> {
                 auto* r = go.GetComponent<SpriteRenderer>();
                 return r ? std::optional<float>(r->enabled() ? 1.0f : 0.0f) : std::nullopt;
             }),
             FloatSetter([](GameObject& go, float v) {
                 if (auto* r = go.GetComponent<SpriteRenderer>(); r && r->enabled() != (v > 0.5f))
                     r->SetEnabled(v > 0.5f);
             }),
             true);
    Register("SpriteRenderer.flipX", FloatGetter([](GameObject& go) -> std::optional<float> {
                 auto* r = go.GetComponent<SpriteRenderer>();
                 return r ? std::optional<float>(r->flipX() ? 1.0f : 0.0f) : std::nullopt;
             }),
             FloatSetter([](GameObject& go, float v) {
                 if (auto* r = go.GetComponent<SpriteRenderer>()) r->SetFlipX(v > 0.5f);
             }),
             true);
    // The bool result separates "no renderer" from "a renderer showing no sprite", which a null
    // pointer alone could not do.
    RegisterSprite(
        "SpriteRenderer.sprite",
        [](GameObject& go, Sprite*& sprite) {
            auto* r = go.GetComponent<SpriteRenderer>();
            if (!r) return false;
            sprite = r->sprite();
            return true;
        },
        [](GameObject& go, Sprite* sprite) {
            if (auto* r = go.GetComponent<SpriteRenderer>(); r && r->sprite() != sprite) r->SetSprite(sprite);
        });
}

}  // namespace engine
