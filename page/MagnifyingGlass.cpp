/*
 * Feeds the lens material its per-slot values and draws the camera picture through it. Start
 * copies the configured radii and fills the slots through ResetData; from then on Update works out
 * the lens centre and ProcessImage writes it to the active slot just before the blit. The per-slot
 * arrays hold amounts and radii, while centres are passed straight to WriteSlot.
 */
#include "page/MagnifyingGlass.h"

#include <string>

#include "page/MagnifierModule.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Screen.h"

MagnifyingGlass::MagnifyingGlass() { OptIntoUpdate(); }

void MagnifyingGlass::Start() {
    // X, Y and the two radii are copied only here, so changing them later, for instance through
    // setX, does not alter the slots.
    m_InitialRadiusX = X;
    m_InitialRadiusY = Y;
    m_InitialComplicatedRadiusInner = innerRadius;
    m_InitialComplicatedRadiusOuter = outerRadius;
    if (!Supported()) {
        SetEnabled(false);
        return;
    }
    engine::RenderQuality::SetAntiAliasing(8);
    ResetData();
}

void MagnifyingGlass::UpdateMagnifyingGlassRatio() {
    m_InitialRadiusX = 0.18f;
    m_InitialRadiusY = 0.25f;
}

void MagnifyingGlass::ResetData() {
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(1, engine::Screen::height()));
    // 1024 x 768 gives 1.33 and takes the fixed radii; 1920 x 1080 gives 1.78 and keeps the copied
    // ones. The fixed values replace the copies, so they stay in force for later calls too.
    if (aspect >= 1.3f && aspect <= 1.5f) UpdateMagnifyingGlassRatio();
    for (int i = 0; i < kSlots; ++i) {
        m_Amount[i] = m_InitialAmount;
        m_RadiusX[i] = m_InitialRadiusX;
        m_RadiusY[i] = m_InitialRadiusY;
        m_RadiusInner[i] = m_InitialComplicatedRadiusInner;
        m_RadiusOuter[i] = m_InitialComplicatedRadiusOuter;
    }
    // Runs after the arrays are filled, because WriteSlot reads its radii and amounts from them.
    for (int i = 0; i < kSlots; ++i) WriteSlot(i, 0.3f, 0.2f);
}

void MagnifyingGlass::WriteSlot(int slot, float centreX, float centreY) {
    engine::EffectMaterial* material = m_Mat.Get();
    if (!material) return;
    // Slots count from 0 here but from 1 in the material's property names: slot 0 writes
    // "_SimpleCenterRadial1".
    const std::string n = std::to_string(slot + 1);
    const engine::Vector4 centreRadial(centreX, centreY, m_RadiusX[slot], m_RadiusY[slot]);
    material->SetVector("_SimpleCenterRadial" + n, centreRadial);
    material->SetFloat("_SimpleAmount" + n, m_Amount[slot]);
    // The simple and complicated properties are both written, so m_UseComplicated can change
    // without refilling the slots.
    material->SetVector("_ComplicatedCenterRadial" + n, centreRadial);
    material->SetFloat("_ComplicatedAmount" + n, m_Amount[slot]);
    material->SetFloat("_ComplicatedRadiusInner" + n, m_RadiusInner[slot]);
    material->SetFloat("_ComplicatedRadiusOuter" + n, m_RadiusOuter[slot]);
}

// The lens centre follows the lens object every frame (the picture is only drawn once a frame anyway).
void MagnifyingGlass::Update() {
    MagnifierModule* module = MagnifierModule::instance.Get();
    engine::GameObject* lens = module ? module->magniyingGlass.Get() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    // On this return the last centre is kept, and ProcessImage goes on drawing with it.
    if (!lens || !camera || lens->transform()->childCount() == 0) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(lens->transform()->GetChild(0)->position());
    // Pixels become a fraction of the screen: x = 960 on a width of 1920 gives 0.5. The lower
    // bound of 1 avoids dividing by zero.
    m_MouseX = screen.x / static_cast<float>(std::max(1, engine::Screen::width()));
    m_MouseY = screen.y / static_cast<float>(std::max(1, engine::Screen::height()));
}

void MagnifyingGlass::ProcessImage(const engine::EffectImage& source, engine::EffectImage& destination) {
    // An index outside the arrays is pulled to the nearest slot: -1 becomes 0 and 9 becomes 7.
    const int slot = std::clamp(m_GlassIndex, 0, kSlots - 1);
    if (engine::EffectMaterial* material = m_Mat.Get()) {
        WriteSlot(slot, m_MouseX, m_MouseY);
        material->SetFloat("_ActiveSlot", static_cast<float>(slot + 1));
    }
    Blit(source, destination, m_Mat.Get(), Pass());
}

void MagnifyingGlass::Fields(engine::FieldVisitor& visitor) {
    engine::ImageEffect::Fields(visitor);
    visitor.Field("m_Mat", m_Mat);
    visitor.Field("m_InitialAmount", m_InitialAmount);
    visitor.Field("X", X);
    visitor.Field("Y", Y);
    visitor.Field("innerRadius", innerRadius);
    visitor.Field("outerRadius", outerRadius);
    visitor.Field("m_UseComplicated", m_UseComplicated);
    visitor.Field("m_UseMultiple", m_UseMultiple);
    visitor.Field("m_GlassIndex", m_GlassIndex);
}
