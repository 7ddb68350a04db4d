#pragma once
// ScrollIndexManager: fills the den's toy strip and puts the placed toys back into the room, once per
// visit, 0.1 s after the den starts (a ZQD::Singleton of the den scene).
//
// What a caller must know:
// - Donation reset first: once (donated + owned) / (toys - free toys) reaches "toys_re_earn_percentage"
//   (0.8 by default, single precision), the donated toys go back: they leave the owned list, the donated
//   list empties and the profile is saved. With no earnable toy at all (every toy free) nothing resets.
// - Strip order: unlocked toys (free or owned) in descending index order, then the locked ones ascending.
//   With a current profile a donated toy has no item (unless owned again).
// - Room: each layout entry (DenDataManager) of a toy that is not donated becomes a toy under
//   onScreenParent and hides its strip item (an owned toy without an item gets a hidden unlocked one). A
//   position outside the room's limits (a layout saved on a wider window) is drawn clamped to them; the
//   stored text keeps the position until the child moves that toy.
// - Main thread only.
#include <optional>
#include <string_view>
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "rewards/DenDataManager.h"
#include "rewards/MyDenUnlockingMechanism.h"
#include "rewards/ToyData.h"

class PlayerProfile;

class ScrollIndexManager : public ZQD::Singleton<ScrollIndexManager> {
public:
    static constexpr std::string_view kPopulateMethod = "PopulateData";
    static constexpr std::string_view kScrollContentFolder = "ScrollContent";
    static constexpr std::string_view kLockedToyTitle = "This toy is not unlocked yet";

    ScrollIndexManager();

    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> onScreenParent;
    engine::Ref<ToyData> toyData;
    engine::Ref<engine::GameObject> toyPrefabData;

    void Fields(engine::FieldVisitor& visitor) override;

    void PopulateData();
    engine::GameObject* InstantiateToyOnScroll(const ToyData::ToysPrefabData& toy,
                                               const std::vector<MyDenUnlockingMechanism>& rules, int index,
                                               bool unlocked, engine::Sprite* toyBackground);
    void PopulateOnScreenToys(const std::vector<DenDataManager::Entry>& layout,
                              const std::vector<MyDenUnlockingMechanism>& rules, PlayerProfile* profile);
    void ToyPlacementAnim(engine::GameObject* toy);
    void ToysVisibilityOnScroll(int index, const std::vector<MyDenUnlockingMechanism>& rules, PlayerProfile* profile);

    static int GetFreeToysCount(const ToyData* toys);
    // Free toys the current child has not given away; 0 without toy data.
    static int GetFreeNonDonatedToys(const ToyData* toys, const PlayerProfile* profile);
    int GetSpawnedToysCount() const;
    static std::vector<int>* GetUnlockedBackgrounds();
    // Whether the donated toys come back: false when no toy can be earned (every toy free).
    static bool ShouldResetDonations(int donated, int owned, int toys, int freeToys, float share);

    // A strip item's or room toy's size from its rule when the rule sets one, else from the toy table.
    static engine::Vector2 ScrollSizeOf(const ToyData& toys, const std::vector<MyDenUnlockingMechanism>& rules,
                                        int index);

protected:
    void Start() override;
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void ShowLockedToy(int index);
};
