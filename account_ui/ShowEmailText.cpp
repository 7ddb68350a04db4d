/*
 * Joins Prefix and the stored e-mail at each enable, so an address changed while the object is
 * showing appears only after it is enabled again.
 */
#include "account_ui/ShowEmailText.h"

#include "backend/PlayFabManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/Text.h"

void ShowEmailText::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("Prefix", Prefix);
}

void ShowEmailText::OnEnable() {
    if (engine::Text* text = GetComponent<engine::Text>())
        text->SetText(Prefix + engine::Preferences::GetString(PlayFabManager::USER_EMAIL_KEY, ""));
}
