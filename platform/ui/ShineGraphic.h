#pragma once
// ShineGraphic: draws the band of the ShineEffect on its parent object, over the parent's Image (see
// ShineEffect). Added by the effect; nothing else needs to make one.
#include "platform/ui/Graphic.h"

namespace engine {

class ShineEffect;

class ShineGraphic : public Graphic {
public:
    void Draw(Renderer2D& renderer, const UiDrawContext& context) override;
    bool Raycast(Vector2, const Camera*) const override { return false; }

private:
    ShineEffect* Effect() const;
};

}  // namespace engine
