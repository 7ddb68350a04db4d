#pragma once
// CategoryButton: a button that opens the stories page with one category alone. OnClick plays clickSfx,
// opens the page and sends "CategoryOnSelect" with "CategoryName" (queueable); a failure while sending is
// logged and swallowed. Main thread only.
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class Category;

namespace engine {
class AudioClip;
class Text;
}  // namespace engine

class CategoryButton : public engine::ScriptBehaviour {
public:
    CategoryButton() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Text> categoryNameText;
    engine::Ref<engine::AudioClip> clickSfx;
    std::shared_ptr<Category> category;

    virtual void Initialise(std::shared_ptr<Category> newCategory);
    void OnClick();

    void Fields(engine::FieldVisitor& visitor) override;
};
