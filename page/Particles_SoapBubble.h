#pragma once
// Particles_SoapBubble: soap bubbles from the child's finger. EmitParticle blows one bubble at the pointer (a slow
// random drift, size 0.5 to 1, 35 to 54 whole seconds of life, opaque white); every frame about half the bubbles
// get a little lift (m_Drift upwards), so they rise slowly and unevenly. Popping is the base's kill pass.
// Main thread only.
#include "page/ParticlesControllerBase.h"

class Particles_SoapBubble : public ParticlesControllerBase {
public:
    void EmitParticle() override;

protected:
    void ParticlesUpdate() override;
};
