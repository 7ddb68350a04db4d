/*
 * Builds a strip of small avatar items and links each one to the table entry it came from.
 * avatarSpawner makes the items and hangs a listener on each button; the listener, like the
 * delayed call from DoSomething, ends in ShowAvatar, which looks the entry up again by index.
 * lastCreated_ is the only state passed from the building step to DoSomething.
 */
#include "rewards/AvatarSpawner.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/Button.h"

namespace {
// Used both to register the method and to invoke it, so the two names cannot drift apart.
constexpr const char* kShowLastMethod = "ShowLastCreated";
}

AvatarSpawner::AvatarSpawner() {
    OptOutOfFrameCalls();
    static const bool registered =
        engine::MethodRegistry::Register<AvatarSpawner>("avatarSpawner", &AvatarSpawner::avatarSpawner) &&
        engine::MethodRegistry::Register<AvatarSpawner>("DoSomething", &AvatarSpawner::DoSomething) &&
        engine::MethodRegistry::Register<AvatarSpawner>(kShowLastMethod, &AvatarSpawner::ShowLastCreated);
    (void)registered;
}

void AvatarSpawner::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("avatarDisplay", avatarDisplay);
    visitor.Field("avatarTemplate", avatarTemplate);
    visitor.Field("parent", parent);
    visitor.Field("display", display);
    visitor.Field("displayAnimation", displayAnimation);
}

void AvatarSpawner::Start() {
    if (engine::Behaviour* animation = displayAnimation.Get()) animation->SetEnabled(false);
}

void AvatarSpawner::avatarSpawner() {
    const AvatarDisplay* table = avatarDisplay.Get();
    engine::GameObject* templateObject = avatarTemplate.Get();
    if (!table || !templateObject) return;
    // The shorter of strip and table wins: 20 entries give 12 items, 5 entries give 5.
    const int count = std::min(kStripLength, static_cast<int>(table->contents.size()));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* made = engine::Instantiate(templateObject, parent.Get());
        if (!made) continue;
        made->SetActive(true);
        if (auto* image = made->GetComponent<engine::Image>())
            image->SetSprite(table->contents[static_cast<std::size_t>(i)].smallContentIcon.Get());
        if (auto* button = made->GetComponent<engine::Button>()) {
            // The listener holds a Ref instead of a bare this, and checks it on every tap, because
            // the button may outlive the strip. The index is captured by value, so each item keeps
            // its own.
            button->onClick.AddListener([self = engine::Ref<AvatarSpawner>(this), i] {
                if (AvatarSpawner* strip = self.Get()) strip->ShowAvatar(i);
            });
        }
        lastCreated_ = i;
    }
}

// Invoke finds its target by name, which is why the private ShowLastCreated is registered in the
// constructor.
void AvatarSpawner::DoSomething() { Invoke(kShowLastMethod, 1.0f); }

void AvatarSpawner::ShowAvatar(int index) {
    const AvatarDisplay* table = avatarDisplay.Get();
    const AvatarContentTypeItem* entry = table ? table->Get(index) : nullptr;
    if (!entry) return;
    if (engine::Image* image = display.Get()) image->SetSprite(entry->largeContentIcon.Get());
    if (engine::Behaviour* animation = displayAnimation.Get()) animation->SetEnabled(true);
    engine::Debug::LogError("Working fine");
}
