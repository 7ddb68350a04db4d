/*
 * Shows or hides a pair of developer objects together and registers both switches by name, so that
 * scene data can call them. The two references are tested separately, so a scene may fill in just
 * one.
 */
#include "devtools/DebugManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"

void DebugManager::EnableGO() {
    if (engine::GameObject* slider = DevSceneSlider.Get()) {
        slider->SetActive(true);
        engine::Object::DontDestroyOnLoad(slider);
    }
    if (engine::GameObject* settings = DevMenuSettings.Get()) settings->SetActive(true);
}

void DebugManager::DisableGO() {
    if (engine::GameObject* slider = DevSceneSlider.Get()) slider->SetActive(false);
    if (engine::GameObject* settings = DevMenuSettings.Get()) settings->SetActive(false);
}

void DebugManager::RegisterMethods() {
    // The static local makes registration run once, however many managers wake; a failed first
    // registration skips the second.
    static const bool registered =
        engine::MethodRegistry::Register<DebugManager>("EnableGO", &DebugManager::EnableGO) &&
        engine::MethodRegistry::Register<DebugManager>("DisableGO", &DebugManager::DisableGO);
    (void)registered;
}

void DebugManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<DebugManager>::Fields(visitor);
    visitor.Field("DevSceneSlider", DevSceneSlider);
    visitor.Field("DevMenuSettings", DevMenuSettings);
    visitor.Field("GO", GO);
}
