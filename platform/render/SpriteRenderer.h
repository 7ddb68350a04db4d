#pragma once
// SpriteRenderer: draws a sprite in world space at its transform (position, rotation, scale, parents).
//
// - The sprite is either a direct reference ("sprite": "@path" to a sprite or a plain image) or, when that
//   is empty, the sprite named spriteName in the atlas tagged atlasTag, looked up through SpriteAtlasManager
//   at draw time (so an atlas supplied later through atlasRequested shows up by itself).
// - color tints (and its alpha fades) the sprite. flipX/flipY mirror it about its pivot.
// - brightness (added to each colour channel, 0 leaves it) and contrast (the channels' distance from mid
//   grey scaled by it, 1 leaves it) change the picture before the tint; alpha is kept. Any other value
//   draws from a processed copy of the sprite's texture, made again only when the values or the texture's
//   pixels change.
// - drawMode Simple draws the sprite at its own world size (rect / pixelsPerUnit) times the transform's
//   scale. Sliced draws it 9-sliced to `size` (world units): borders keep their world size
//   (border / pixelsPerUnit), edges and centre stretch. Tiled is drawn as Sliced.
// - maskInteraction: VisibleInsideMask / VisibleOutsideMask limit the sprite to (or keep it out of) the
//   screen rectangles of the SpriteMasks that affect it (see SpriteMask for the limitation).
// - Setters request a redraw.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Renderer.h"
#include "platform/store/Math.h"

namespace engine {

class Sprite;
class Texture;
struct Vertex2D;

enum class SpriteDrawMode { Simple, Sliced, Tiled };
template <>
struct EnumNames<SpriteDrawMode> {
    static constexpr std::string_view names[] = {"Simple", "Sliced", "Tiled"};
};

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
template <>
struct EnumNames<SpriteMaskInteraction> {
    static constexpr std::string_view names[] = {"None", "VisibleInsideMask", "VisibleOutsideMask"};
};

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    // The sprite drawn: the direct reference, else the atlas sprite (may be nullptr).
    Sprite* sprite() const;
    void SetSprite(Sprite* sprite);
    const std::string& atlasTag() const { return atlasTag_; }
    const std::string& spriteName() const { return spriteName_; }
    // Switches to an atlas sprite by name (clears the direct reference).
    void SetAtlasSprite(std::string atlasTag, std::string spriteName);

    const Color& color() const { return color_; }
    void SetColor(Color color);
    float brightness() const { return brightness_; }
    void SetBrightness(float brightness);
    float contrast() const { return contrast_; }
    void SetContrast(float contrast);
    // One texel as the two values change it (channels clamped to 0..255, alpha kept).
    static Color32 Adjust(Color32 texel, float brightness, float contrast);
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip);
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip);
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode);
    // World size used by Sliced/Tiled.
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
    void SetMaskInteraction(SpriteMaskInteraction interaction);

    Bounds bounds() const override;
    // Corners of the drawn quad in world space (bottom-left, bottom-right, top-right, top-left of the
    // unflipped sprite); false when there is nothing to draw.
    bool WorldCorners(Vector3 corners[4]) const;
    void Render(Renderer2D& renderer, const Camera& camera) override;

    void Fields(FieldVisitor& visitor) override;

    SpriteRenderer(const SpriteRenderer&) = delete;
    SpriteRenderer& operator=(const SpriteRenderer&) = delete;
    ~SpriteRenderer() override;

private:
    // The texture to draw: the sprite's own, or the processed copy when brightness or contrast is set.
    Texture* DrawnTexture(Texture& source);
    bool DrawAsRectangle(Renderer2D& renderer, Texture& texture, const Vertex2D* corners, const float* us,
                         const float* vs) const;
    void DrawSprite(Renderer2D& renderer, const Camera& camera, Sprite& sprite);

    Ref<Sprite> sprite_;
    std::string atlasTag_;
    std::string spriteName_;
    Color color_ = Color::White();
    float brightness_ = 0.0f;
    float contrast_ = 1.0f;
    // The processed copy and what it was made from.
    std::unique_ptr<Texture> adjusted_;
    const Texture* adjustedFrom_ = nullptr;
    std::uint64_t adjustedVersion_ = 0;
    float adjustedBrightness_ = 0.0f;
    float adjustedContrast_ = 1.0f;
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_{1, 1};
    SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
};

}  // namespace engine
