/*
 * Clones a template button for each entry of a shared asset, once, when Start runs. Fields exposes
 * the three references that Start tests, so they have to be filled in before the first frame.
 */
#include "menu/CategoriesItemsHomescreen.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/serial/Instantiate.h"

void CategoriesItemsHomescreen::Start() {
    ZQD::CategoryButton* original = categoryButtonTemplate.Get();
    engine::Transform* into = categoriesButtonsParent.Get();
    const CategoryScriptable* entries = categories.Get();
    if (!original || !into || !entries) {
        engine::Debug::LogWarning("CategoriesItemsHomescreen: no button template, parent or categories; no filters");
        return;
    }
    for (const CategoryContent& entry : entries->contents) {
        ZQD::CategoryButton* button = engine::Instantiate(original, into);
        // A failed clone drops only its own entry, so buttons can be shorter than contents and an
        // index into one need not fit the other.
        if (!button) continue;
        button->gameObject()->SetActive(true);
        button->assignComponent(entry);
        buttons.emplace_back(button);
    }
}

void CategoriesItemsHomescreen::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("categoriesButtonsParent", categoriesButtonsParent);
    v.Field("categoryButtonTemplate", categoryButtonTemplate);
    v.Field("categories", categories);
}
