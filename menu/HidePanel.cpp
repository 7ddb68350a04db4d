/*
 * Chooses between two panels by the type of the current catalog bundle and opens a popup guarded
 * by a shared flag. Start makes the choice once, so a later change of the static catalogBundle
 * does not switch the panels. Hidepanel both tests and sets the flag in DataManager.
 */
#include "menu/HidePanel.h"

#include "catalog/BundleType.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/SoundsManager.h"
#include "platform/engine/MethodRegistry.h"

void HidePanel::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("Synopsispanel", Synopsispanel);
    visitor.Field("Audiopanel", Audiopanel);
    visitor.Field("popUpParent", popUpParent);
}

void HidePanel::Awake() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered = engine::MethodRegistry::Register<HidePanel>("Hidepanel", &HidePanel::Hidepanel);
    (void)registered;
}

void HidePanel::Start() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    // Without a bundle this is false, so the synopsis panel shows.
    const bool audio = bundle && bundle->ClassType() == BundleType::Audio;
    if (engine::GameObject* panel = Synopsispanel.Get()) panel->SetActive(!audio);
    if (engine::GameObject* panel = Audiopanel.Get()) panel->SetActive(audio);
}

void HidePanel::Hidepanel() {
    // The sound comes before the guard, so a press that opens nothing is still heard.
    SoundsManager::PlayTapSound();
    if (DataManager::HiideContentPage) return;
    if (engine::GameObject* popup = popUpParent.Get()) popup->SetActive(true);
    DataManager::HiideContentPage = true;
}
