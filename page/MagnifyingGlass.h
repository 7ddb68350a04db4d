#pragma once
// MagnifyingGlass: the picture-book lens, an image effect on the scene camera. Every drawn frame runs the camera's
// picture through the lens material (m_Mat; EffectPasses' lens: passes 0 simple/one slot, 1 simple/all slots,
// 2 complex/one slot, 3 complex/all slots, picked by m_UseComplicated and m_UseMultiple) with up to 8 lens slots.
//
// - On its first frame it copies X, Y, innerRadius and outerRadius into the starting radii, sets 8-sample
//   anti-aliasing and fills every slot (ResetData). On a screen of aspect 1.3 to 1.5 (4:3) the radii are 0.18
//   across and 0.25 up whatever X and Y say.
// - Slot m_GlassIndex follows the lens object (the first child of MagnifierModule::instance's lens), read every
//   frame as fractions of the screen from the bottom-left; the other slots sit at (0.3, 0.2).
// Main thread only.
#include <array>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/EffectMaterial.h"
#include "platform/render/ImageEffect.h"

class MagnifyingGlass : public engine::ImageEffect {
public:
    static constexpr int kSlots = 8;

    MagnifyingGlass();

    engine::Ref<engine::EffectMaterial> m_Mat;
    float m_InitialAmount = 0.5f;
    float m_InitialRadiusX = 0.1f;
    float m_InitialRadiusY = 0.1f;
    float m_InitialComplicatedRadiusInner = 0.3f;
    float m_InitialComplicatedRadiusOuter = 0.6f;
    float X = 0.1f;
    float Y = 0.3f;
    float innerRadius = 0.3f;
    float outerRadius = 1.0f;
    std::array<float, kSlots> m_Amount{};
    std::array<float, kSlots> m_RadiusX{};
    std::array<float, kSlots> m_RadiusY{};
    std::array<float, kSlots> m_RadiusInner{};
    std::array<float, kSlots> m_RadiusOuter{};
    float m_MouseX = 0.0f;
    float m_MouseY = 0.0f;
    bool m_UseComplicated = false;
    bool m_UseMultiple = false;
    int m_GlassIndex = 0;

    void ResetData();
    void UpdateMagnifyingGlassRatio();
    float getX() const { return X; }
    float getY() const { return Y; }
    void setX(float value) { X = value; }
    void setY(float value) { Y = value; }
    // The material pass this frame uses.
    int Pass() const { return 2 * (m_UseComplicated ? 1 : 0) + (m_UseMultiple ? 1 : 0); }

    void ProcessImage(const engine::EffectImage& source, engine::EffectImage& destination) override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    void WriteSlot(int slot, float centreX, float centreY);
};
