#pragma once
// ShineEffect: a band of light that sweeps across a UI graphic (a button's image), brightening it in the
// graphic's own colours and only where the graphic is opaque (a rounded button shines as a rounded one).
//
// - Settings: location (0..1, where the band is along its sweep: 0 before the graphic, 1 past it), width
//   (of the band, a fraction of the graphic), rotation (degrees; 0 sweeps left to right), softness (0 a
//   hard band .. 1 all fade), brightness (0..1 of the band's light), highlight (0..1 of extra light at the
//   band's core), effectMaterial (kept for scene data; the software renderer draws the band itself), play,
//   loop, duration (seconds of one sweep), loopDelay (seconds between sweeps).
// - With play on, a sweep runs from location 0 to 1 over duration whenever the effect is enabled, and
//   again after loopDelay while loop is on; Play() starts one now, Stop() ends it where it is. Only a
//   running sweep costs frames; the delay between sweeps is a timed wait (no frames).
// - The band is drawn by a child object "Shine" that the effect adds when it comes alive (it is drawn
//   over the graphic and takes no pointer hits). The graphic is the Image on the effect's object; without
//   one the band lights the rectangle plainly.
// - Setters request a redraw. Main thread only.
#include <memory>

#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/render/EffectMaterial.h"

namespace engine {

class Coroutine;
class ShineGraphic;

class ShineEffect : public ScriptBehaviour {
public:
    ShineEffect() { OptOutOfFrameCalls(); }

    float location = 0.0f;
    float width = 0.25f;
    float rotation = 20.0f;
    float softness = 0.6f;
    float brightness = 0.8f;
    float highlight = 0.4f;
    Ref<EffectMaterial> effectMaterial;
    bool play = true;
    bool loop = true;
    float duration = 1.2f;
    float loopDelay = 2.0f;

    void Play();
    void Stop();
    bool isPlaying() const;
    void SetLocation(float value);
    // The light of the band (0..1) at a point given in fractions of the graphic's rectangle.
    float LightAt(float u, float v) const;

    void Fields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Coroutine> sweep_;
};

}  // namespace engine
