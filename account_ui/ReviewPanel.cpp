/*
 * Builds the reviews list in Start: each record of the title data becomes a copy of the row
 * template, which the copy's ReviewController then fills.
 */
#include "account_ui/ReviewPanel.h"

#include "account_ui/ReviewController.h"
#include "backend/TitleDataManager.h"
#include "platform/serial/Instantiate.h"

void ReviewPanel::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("rowTemplate", rowTemplate);
    visitor.Field("content", content);
}

void ReviewPanel::Start() {
    const TitleDataManager* titleData = TitleDataManager::SharedManager();
    engine::GameObject* row = rowTemplate.Get();
    engine::GameObject* parent = content.Get();
    if (!titleData || !row || !parent || !titleData->Reviews_Data_()) return;
    for (const reviews_data& record : *titleData->Reviews_Data_()) {
        engine::GameObject* made = engine::Instantiate(row, parent->transform());
        // A failed copy costs only its own row; the loop goes on with the next review.
        if (!made) continue;
        // Switched on explicitly, so the template itself may stay inactive.
        made->SetActive(true);
        if (auto* controller = made->GetComponentInChildren<ReviewController>(true)) controller->ShowReview(record);
    }
}
