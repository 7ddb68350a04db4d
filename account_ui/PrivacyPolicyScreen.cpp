/*
 * Refreshes the page in OnEnable rather than at the first frame, so text fetched since the last
 * visit appears when the page is opened again.
 */
#include "account_ui/PrivacyPolicyScreen.h"

#include "backend/RemoteTextLoaderManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

void PrivacyPolicyScreen::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("textContent", textContent);
    visitor.Field("TMP", TMP);
}

void PrivacyPolicyScreen::OnEnable() {
    if (engine::RectTransform* content = textContent.Get()) {
        engine::Vector2 position = content->anchoredPosition();
        // Only y is reset; the content keeps its horizontal position.
        position.y = 0.0f;
        content->SetAnchoredPosition(position);
    }
    if (engine::RichTextLabel* text = TMP.Get()) text->SetText(RemoteTextLoaderManager::GetData().PrivacyPolicy);
}
