/*
 * Draws the light band as an additive grid over the parent's rectangle. Draw finds the ShineEffect
 * on the parent, asks its LightAt for the light at each grid vertex and stores that in the vertex
 * alpha. The parent Image's active sprite, if it has a texture, supplies the texture coordinates,
 * so the band follows the sprite's shape and colours.
 */
#include "platform/ui/ShineGraphic.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShineEffect.h"

namespace engine {

namespace {
// The band's light is given per vertex: a grid fine enough for a soft band a tenth of the graphic wide.
constexpr int kColumns = 32;
constexpr int kRows = 8;
}  // namespace

ShineEffect* ShineGraphic::Effect() const {
    Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<ShineEffect>() : nullptr;
}

void ShineGraphic::Draw(Renderer2D& renderer, const UiDrawContext& context) {
    ShineEffect* shine = Effect();
    RectTransform* rect = rectTransform();
    if (!shine || !shine->isActiveAndEnabled() || !rect) return;
    const float alpha = DrawColor(context).a;
    if (alpha <= 0.0f) return;

    // The parent's sprite masks the band and gives it its colours.
    Texture* texture = nullptr;
    Rect texels;
    // The parent is known to exist here, because Effect() returned a shine found on it.
    if (auto* image = transform()->parent()->gameObject()->GetComponent<Image>()) {
        if (Sprite* sprite = image->activeSprite(); sprite && sprite->texture()) {
            texture = sprite->texture();
            texels = sprite->textureRect();
        }
    }
    const Rect local = rect->rect();
    std::vector<Vertex2D> vertices;
    vertices.reserve((kColumns + 1) * (kRows + 1));
    bool anyLight = false;
    for (int row = 0; row <= kRows; ++row) {
        for (int column = 0; column <= kColumns; ++column) {
            const float u = static_cast<float>(column) / kColumns, v = static_cast<float>(row) / kRows;
            const float light = shine->LightAt(u, v) * alpha;
            anyLight = anyLight || light > 0.0f;
            Vector2 uv(u, v);
            // The 0..1 grid position is mapped into the sprite's own part of the texture, which
            // may hold other sprites too.
            if (texture)
                uv = Vector2((texels.x + u * texels.width) / texture->width(),
                             (texels.y + v * texels.height) / texture->height());
            vertices.push_back(
                Vertex2D{{local.x + u * local.width, local.y + v * local.height}, Color(1, 1, 1, light), uv});
        }
    }
    // At either end of a sweep no vertex is lit, so nothing is submitted.
    if (!anyLight) return;
    std::vector<int> indices;
    indices.reserve(kColumns * kRows * 6);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            // Corners of one cell, with 33 vertices to a row. The first cell has a=0, b=1, c=33,
            // d=34 and gives triangles 0,1,34 and 0,34,33.
            const int a = row * (kColumns + 1) + column, b = a + 1, c = a + kColumns + 1, d = c + 1;
            for (int i : {a, b, d, a, d, c}) indices.push_back(i);
        }
    // The blend mode belongs to the shared renderer, so it is put back for whatever is drawn next.
    const BlendMode before = renderer.blendMode();
    renderer.SetBlendMode(BlendMode::Additive);
    context.DrawLocalGeometry(renderer, *rect, texture, vertices, indices);
    renderer.SetBlendMode(before);
}

}  // namespace engine
