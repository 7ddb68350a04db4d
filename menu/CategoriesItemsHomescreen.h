#pragma once
// CategoriesItemsHomescreen: the search screen's strip of category filter buttons. On its first frame it
// makes one ZQD::CategoryButton per entry of `categories`, in list order, from `categoryButtonTemplate`
// under `categoriesButtonsParent`, active, each given its entry (CategoryButton::assignComponent): the
// button shows the entry's icon, and the icon sprite's name is both its caption and the filter name it
// adds to or removes from DataControllerSynopsisScene::catalogFilter when tapped.
//
// - Without a template, a parent or the categories asset nothing is made (one log line).
// - The buttons made are kept in `buttons`, in order. Main thread only.
#include <vector>

#include "menu/CategoryButton.h"
#include "menu/CategoryScriptable.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Transform;
}

class CategoriesItemsHomescreen : public engine::ScriptBehaviour {
public:
    CategoriesItemsHomescreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Transform> categoriesButtonsParent;
    engine::Ref<ZQD::CategoryButton> categoryButtonTemplate;
    engine::Ref<CategoryScriptable> categories;
    std::vector<engine::Ref<ZQD::CategoryButton>> buttons;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
};
