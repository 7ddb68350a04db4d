#pragma once
// EffectPasses: ready-made passes for EffectMaterial, and the blur the UI's translucent panels share.
//
// - Tint(): destination = source × the vector "_Color" (r, g, b, a; default white).
// - Vignette(): darkens towards the corners by "_Vignette" (0 none .. 1 black corners; default 0.5), with
//   the darkening colour "_VignetteColor" (default black).
// - Blur(): a box blur of radius "_BlurRadius" pixels (default 4), repeated "_BlurIterations" times
//   (default 2; three passes come close to a gaussian).
// - Lens(kind, slots): magnifying lenses. Slot n (1..8) reads "<prefix>CenterRadial" + n (centre x, centre
//   y as fractions of the image from its bottom-left, radius x, radius y as fractions of its width and
//   height) and "<prefix>Amount" + n (0 none .. 1 the strongest; the centre is enlarged 1 / (1 - amount)
//   times). The simple lens ("_Simple") enlarges most at the centre and not at all at the rim; the complex
//   one ("_Complicated") enlarges evenly inside "_ComplicatedRadiusInner" + n and eases off to nothing at
//   "_ComplicatedRadiusOuter" + n (fractions of the radius). LensSlots::One uses the slot "_ActiveSlot"
//   (default 1), LensSlots::All every slot with a centre set.
// - MakeLensMaterial(): a material whose passes are 0 simple one slot, 1 simple all slots, 2 complex one
//   slot, 3 complex all slots.
#include "platform/render/EffectMaterial.h"

namespace engine {

enum class LensKind { Simple, Complex };
enum class LensSlots { One, All };

class EffectPasses {
public:
    static EffectMaterial::Pass Tint();
    static EffectMaterial::Pass Vignette();
    static EffectMaterial::Pass Blur();
    static EffectMaterial::Pass Lens(LensKind kind, LensSlots slots);
    static EffectMaterial* MakeLensMaterial(std::string name = "Lens");

    // In place: `iterations` box blurs of `radius` pixels, each horizontal then vertical; edges clamp.
    static void BoxBlur(EffectImage& image, int radius, int iterations);
};

}  // namespace engine
