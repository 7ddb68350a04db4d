/*
 * Builds the strip and the room from the toy table, the den rules, the current profile and the
 * saved layout. Start schedules PopulateData by name; that first settles a due donation reset,
 * then adds the strip items, then passes the layout to PopulateOnScreenToys. The strip has to come
 * before the room, because placing a toy searches the strip for the item to hide. Strip items and
 * room toys are copies of one template, tied to the table by ToyIndexHandler::Index.
 */
#include "rewards/ScrollIndexManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "backend/TitleDataManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/serial/Instantiate.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "rewards/DenFeatureUnlocking.h"
#include "rewards/DenManager.h"
#include "rewards/ToyIndexHandler.h"
#include "rewards/ToyPrefabData.h"
#include "rewards/ToysDragManager.h"

namespace {

// Start's Invoke names its method by text, so the name is registered here first. The
// function-local static makes this happen once, however many instances are constructed.
void RegisterDelayedCalls() {
    static const bool registered = engine::MethodRegistry::Register<ScrollIndexManager>(
        ScrollIndexManager::kPopulateMethod, &ScrollIndexManager::PopulateData);
    (void)registered;
}

// A null list counts as empty, so callers can pass on what a missing profile gives them.
bool Contains(const std::vector<int>* list, int index) {
    return list && std::find(list->begin(), list->end(), index) != list->end();
}

// Points into the profile instead of copying; nullptr when the profile, its rewards or the donated
// list is missing.
const std::vector<int>* DonatedOf(const PlayerProfile* profile) {
    if (!profile || !profile->collectedRewards || !profile->collectedRewards->donatedToys) return nullptr;
    return &*profile->collectedRewards->donatedToys;
}

}  // namespace

ScrollIndexManager::ScrollIndexManager() {
    RegisterDelayedCalls();
    OptOutOfFrameCalls();
}

void ScrollIndexManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<ScrollIndexManager>::Fields(visitor);
    visitor.Field("content", content);
    visitor.Field("onScreenParent", onScreenParent);
    visitor.Field("toyData", toyData);
    visitor.Field("toyPrefabData", toyPrefabData);
}

void ScrollIndexManager::Start() {
    std::error_code error;
    // The error_code overload reports a failure instead of throwing, so the strip is still filled
    // when the folder cannot be made.
    std::filesystem::create_directories(engine::Application::PersistentDataPath() / kScrollContentFolder, error);
    if (error) engine::Debug::LogWarning("ScrollIndexManager: cannot make the strip's folder: " + error.message());
    Invoke(kPopulateMethod, 0.1f);
}

// ---- counts ----

int ScrollIndexManager::GetFreeToysCount(const ToyData* toys) {
    if (!toys) return 0;
    return toys->GetToysListSize() - toys->GetEarnableToysCount();
}

int ScrollIndexManager::GetFreeNonDonatedToys(const ToyData* toys, const PlayerProfile* profile) {
    if (!toys) return 0;
    const std::vector<int>* donated = DonatedOf(profile);
    int count = 0;
    // Without a profile nothing counts as donated, so the result is then the number of free toys.
    for (int i = 0; i < toys->GetToysListSize(); ++i)
        if (toys->IsToyIsFree(i) && !Contains(donated, i)) ++count;
    return count;
}

int ScrollIndexManager::GetSpawnedToysCount() const {
    engine::GameObject* room = onScreenParent.Get();
    return room ? room->transform()->childCount() : 0;
}

std::vector<int>* ScrollIndexManager::GetUnlockedBackgrounds() {
    PlayerProfile* profile = PlayerDataManager::CurrentProfile().get();
    return profile ? profile->GetCollectedRewards("Background") : nullptr;
}

bool ScrollIndexManager::ShouldResetDonations(int donated, int owned, int toys, int freeToys, float share) {
    const int earnable = toys - freeToys;
    // Keeps the division below from dividing by zero. Example: 20 toys with 5 free leave 15
    // earnable; 4 donated and 8 owned give 12 / 15 = 0.8, which meets a share of 0.8, while 11 /
    // 15 does not. A toy in both lists counts twice.
    if (earnable <= 0) return false;
    return share <= static_cast<float>(donated + owned) / static_cast<float>(earnable);
}

engine::Vector2 ScrollIndexManager::ScrollSizeOf(const ToyData& toys, const std::vector<MyDenUnlockingMechanism>& rules,
                                                 int index) {
    // The first toy rule for this index decides. Its size (-1, -1) means "not set" and leads to
    // the table's size; later rules for the same toy are not consulted.
    for (const MyDenUnlockingMechanism& rule : rules) {
        if (rule.RewardType() != DenRewardType::Toy || rule.rewardId != index) continue;
        const auto [x, y] = rule.GetScrollIconSize();
        if (x != -1 || y != -1) return {x, y};
        break;
    }
    return toys.GetScrollToySize(index);
}

// ---- building the strip ----

void ScrollIndexManager::PopulateData() {
    ToyData* toys = toyData.Get();
    if (!toys) {
        engine::Debug::LogError("ScrollIndexManager: the den has no toy table; the strip stays empty");
        return;
    }
    PlayerProfile* profile = PlayerDataManager::CurrentProfile().get();
    std::vector<int>* owned = profile ? profile->GetCollectedRewards("Toy") : nullptr;
    const std::vector<MyDenUnlockingMechanism> rules = DenFeatureUnlocking::GetDenData();

    if (owned && profile->collectedRewards) {
        // A copy, with a missing list read as empty, so the values stay at hand while the
        // profile's own lists change.
        std::vector<int> donated = profile->collectedRewards->donatedToys.value_or(std::vector<int>{});
        const TitleDataManager* titleData = TitleDataManager::SharedManager();
        const float share = titleData ? titleData->ToysReEarnPercentage() : 0.8f;
        if (ShouldResetDonations(static_cast<int>(donated.size()), static_cast<int>(owned->size()),
                                 toys->GetToysListSize(), GetFreeToysCount(toys), share)) {
            engine::Debug::Log(fmt::format("ScrollIndexManager: {} donated toys can be earned again", donated.size()));
            // Both lists change before the save, so the stored profile does not have these toys
            // removed from one list and still present in the other.
            std::erase_if(*owned, [&](int index) { return Contains(&donated, index); });
            profile->collectedRewards->donatedToys = std::vector<int>{};
            PlayerDataManager::SetCurrentPlayerProfileData();
            // Fetched again after the save, so the loop below works from the list the profile
            // holds now.
            owned = profile->GetCollectedRewards("Toy");
        }
    }
    // Read after the reset: toys given back are no longer donated and, unless free, appear as
    // locked items.
    const std::vector<int>* donated = DonatedOf(profile);
    for (int i = 0; i < toys->GetToysListSize(); ++i) {
        const bool isFree = toys->IsToyIsFree(i);
        const bool unlocked = isFree || Contains(owned, i);
        // A donated toy is left out when it is free or not owned; a donated toy that is earnable
        // and owned again keeps its item.
        if (profile && Contains(donated, i) && (!unlocked || isFree)) continue;
        InstantiateToyOnScroll(toys->toysData[i], rules, i, unlocked, toys->toyBackground.Get());
    }
    DenDataManager* layout = DenDataManager::Instance();
    // Without a layout manager the list is empty and no toys are placed in the room.
    PopulateOnScreenToys(layout ? layout->ReadDataFromFile() : std::vector<DenDataManager::Entry>{}, rules, profile);
}

// Returns nullptr when the template or the strip is missing. toyData must be set, since the size
// lookup dereferences it; the callers here check it first.
engine::GameObject* ScrollIndexManager::InstantiateToyOnScroll(const ToyData::ToysPrefabData& toy,
                                                               const std::vector<MyDenUnlockingMechanism>& rules,
                                                               int index, bool unlocked,
                                                               engine::Sprite* toyBackground) {
    engine::GameObject* itemTemplate = toyPrefabData.Get();
    engine::GameObject* strip = content.Get();
    if (!itemTemplate || !strip) return nullptr;
    engine::GameObject* item = engine::Instantiate(itemTemplate, strip->transform(), false);
    item->SetActive(true);
    item->transform()->SetLocalScale({2, 2, 2});
    if (ToyPrefabData* data = item->GetComponent<ToyPrefabData>()) {
        data->SetToyData(toyBackground, toy.toyIcon.Get(), ScrollSizeOf(*toyData.Get(), rules, index));
        data->SetStatus(unlocked);
    }
    ToyIndexHandler* handler = item->GetComponent<ToyIndexHandler>();
    if (!handler) handler = item->AddComponent<ToyIndexHandler>();
    handler->Index = index;
    // Every item with a button gets the listener, but SetStatus turns the button off for unlocked
    // toys, so the popup serves the locked ones.
    if (engine::Button* button = item->GetComponent<engine::Button>()) {
        engine::Ref<ScrollIndexManager> self(this);
        button->onClick.AddListener([self, index] {
            if (ScrollIndexManager* alive = self.Get()) alive->ShowLockedToy(index);
        });
    }
    // Called in ascending index order, this puts each unlocked toy before the earlier ones. With 0
    // and 2 unlocked and 1 locked, the strip grows as 0, then 0 1, then 2 0 1.
    if (unlocked) item->transform()->SetAsFirstSibling();
    return item;
}

void ScrollIndexManager::ShowLockedToy(int index) {
    // A toy without a description still gets the popup, with an empty text.
    const auto [description, target] = DenFeatureUnlocking::GetDescription(index, DenRewardType::Toy);
    const int progress = DenFeatureUnlocking::GetContentProgress(index, DenRewardType::Toy);
    if (DenManager* den = DenManager::Instance())
        den->ShowLockedPopup(std::string(kLockedToyTitle), description.value_or(""), target, progress);
}

// ---- the room ----

void ScrollIndexManager::PopulateOnScreenToys(const std::vector<DenDataManager::Entry>& layout,
                                              const std::vector<MyDenUnlockingMechanism>& rules,
                                              PlayerProfile* profile) {
    ToyData* toys = toyData.Get();
    engine::GameObject* itemTemplate = toyPrefabData.Get();
    engine::GameObject* room = onScreenParent.Get();
    if (!toys || !itemTemplate || !room) return;
    // Looked up once for the whole layout; without a drag manager the saved positions are used
    // unclamped.
    const ToysDragManager* drag = engine::FindObjectOfType<ToysDragManager>(true);
    for (const auto& [index, position] : layout) {
        if (profile && profile->IsDonated(index)) continue;
        // Has to come before ToysVisibilityOnScroll, which indexes toysData without a check of its
        // own. One bad entry is skipped and the rest are still placed.
        if (index < 0 || index >= toys->GetToysListSize()) {
            engine::Debug::LogWarning(
                fmt::format("ScrollIndexManager: the layout names toy {}, which the den has not", index));
            continue;
        }
        const bool wasActive = itemTemplate->activeSelf();
        // With the template switched off, the copy starts inactive and is activated in
        // ToyPlacementAnim, once its picture, index and place are set. The template's own state is
        // restored right after copying.
        itemTemplate->SetActive(false);
        engine::GameObject* toy = engine::Instantiate(itemTemplate, room->transform(), false);
        itemTemplate->SetActive(wasActive);
        if (ToyPrefabData* data = toy->GetComponent<ToyPrefabData>()) {
            data->SetToyData(toys->toyBackground.Get(), toys->GetToySprite(index), ScrollSizeOf(*toys, rules, index));
            data->SetStatus(true);
        }
        ToyIndexHandler* handler = toy->GetComponent<ToyIndexHandler>();
        if (!handler) handler = toy->AddComponent<ToyIndexHandler>();
        handler->Index = index;
        engine::Vector3 place{position.xPosition, position.yPosition, 0};
        if (drag) place = drag->ClampToRoom(place);
        toy->transform()->SetPosition(place);
        ToyPlacementAnim(toy);
        ToysVisibilityOnScroll(index, rules, profile);
    }
}

void ScrollIndexManager::ToyPlacementAnim(engine::GameObject* toy) {
    engine::Debug::Log("Object spawned on screen");
    // Only the alpha of the toy's own image goes to 0; the visible part is the first child, which
    // is animated below.
    if (engine::Image* own = toy->GetComponent<engine::Image>()) {
        engine::Color clear = own->color();
        clear.a = 0;
        own->SetColor(clear);
    }
    toy->SetActive(true);
    toy->transform()->SetLocalScale({1, 1, 1});
    if (toy->transform()->childCount() > 0) {
        engine::Transform* child = toy->transform()->GetChild(0);
        child->SetLocalScale({0, 0, 0});
        // The child grows from 0 to full size; OutBack overshoots a little before settling at 1.
        engine::DOScale(child, 1.0f, 0.3f)->SetEase(engine::Ease::OutBack);
    }
}

void ScrollIndexManager::ToysVisibilityOnScroll(int index, const std::vector<MyDenUnlockingMechanism>& rules,
                                                PlayerProfile* profile) {
    engine::GameObject* strip = content.Get();
    if (!strip) return;
    bool found = false;
    // Runs through the whole strip without stopping at a match, so several items with the same
    // index are all hidden.
    for (int i = 0; i < strip->transform()->childCount(); ++i) {
        engine::GameObject* item = strip->transform()->GetChild(i)->gameObject();
        const ToyIndexHandler* handler = item->GetComponent<ToyIndexHandler>();
        if (!handler || handler->Index != index) continue;
        item->SetActive(false);
        found = true;
    }
    if (found || (profile && profile->IsDonated(index)) || !toyData.Get()) return;
    // Index must be a valid table entry here. The new item is hidden at once, because the toy
    // already stands in the room.
    if (engine::GameObject* item = InstantiateToyOnScroll(toyData.Get()->toysData[index], rules, index, true,
                                                          toyData.Get()->toyBackground.Get()))
        item->SetActive(false);
}
