/*
 * Start takes the decision from the static catalogBundle, so a bundle assigned later has no effect
 * until CheckScroll, which is public, is called again.
 */
#include "menu/SynopsisScroll.h"

#include "catalog/BundleType.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "platform/ui/ScrollRect.h"

void SynopsisScroll::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("mainViewScroll", mainViewScroll);
    visitor.Field("BottomAnchor", BottomAnchor);
}

void SynopsisScroll::Start() {
    CheckScroll();
    if (engine::GameObject* anchor = BottomAnchor.Get()) {
        anchor->SetActive(false);
        anchor->SetActive(true);
    }
}

void SynopsisScroll::CheckScroll() {
    engine::GameObject* holder = mainViewScroll.Get();
    if (!holder) return;
    auto* scroll = holder->GetComponent<engine::ScrollRect>();
    if (!scroll) return;
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    // With no bundle the && yields false, so scrolling is switched off rather than left as it was.
    scroll->SetEnabled(bundle && bundle->ClassType() == BundleType::Audio);
}
