/*
 * Applies one of two stored layouts to the object's RectTransform, following the static events of
 * OrientationManager. ChangeOrientation leads to UpdateData, which hides the object and moves it;
 * OnOrientationChanged later shows it again. Start does both steps itself for the current posture,
 * so the layout is right before the first turn.
 */
#include "framework/ManageAnchors.h"

#include "framework/OrientationManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/ui/RectTransform.h"

namespace ZQD::GameOrientaion {

void ManageAnchors::ContentDataAccordingToOrientation::Fields(engine::FieldVisitor& v) {
    v.Field("myPosition", myPosition);
    v.Field("anchorsMin", anchorsMin);
    v.Field("anchorsMax", anchorsMax);
    v.Field("myPivot", myPivot);
    v.Field("width", width);
    v.Field("height", height);
}

void ManageAnchors::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("landScapedata", landScapedata);
    visitor.Field("portraitdata", portraitdata);
}

void ManageAnchors::Start() {
    if (!OrientationManager::IsAudioBookSelected()) return;
    // The callbacks hold a Ref instead of this, so a call that comes after the component is gone
    // finds null and does nothing.
    const engine::Ref<ManageAnchors> self(this);
    OrientationManager::ChangeOrientation.RemoveBound(this, kTag);
    OrientationManager::ChangeOrientation.AddBound(this, kTag, [self](bool isPortrait) {
        if (ManageAnchors* alive = self.Get()) alive->UpdateData(isPortrait);
    });
    OrientationManager::OnOrientationChanged.AddBound(this, kTag, [self] {
        if (ManageAnchors* alive = self.Get()) alive->gameObject()->SetActive(true);
    });
    OrientationManager* manager = OrientationManager::Instance();
    // Without a manager the landscape layout is used. UpdateData leaves the object hidden, hence
    // the SetActive(true) after it.
    UpdateData(manager && manager->IsPortrait());
    gameObject()->SetActive(true);
}

// The events are static and outlive this component, so its entries must be taken out here.
void ManageAnchors::OnDestroy() {
    OrientationManager::ChangeOrientation.RemoveAllBound(this);
    OrientationManager::OnOrientationChanged.RemoveAllBound(this);
}

// Whoever calls this must show the object again afterwards, also when there is no RectTransform
// and the layout is skipped.
void ManageAnchors::UpdateData(bool isPortrait) {
    gameObject()->SetActive(false);
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    const ContentDataAccordingToOrientation& data = isPortrait ? portraitdata : landScapedata;
    rect->SetPivot(data.myPivot);
    rect->SetAnchorMin(data.anchorsMin);
    rect->SetAnchorMax(data.anchorsMax);
    rect->SetSizeDelta({data.width, data.height});
    rect->SetAnchoredPosition(data.myPosition);
}

void ManageAnchors::ShowAnchorePosition() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Vector2 position = rect->anchoredPosition();
    const engine::Vector2 size = rect->sizeDelta();
    engine::Debug::LogFormat("My position= ({}, {})", position.x, position.y);
    engine::Debug::LogFormat("My w/h= {} , {}", size.x, size.y);
}

}  // namespace ZQD::GameOrientaion
