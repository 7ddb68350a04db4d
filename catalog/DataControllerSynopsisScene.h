#pragma once
// DataControllerSynopsisScene: the shared browsing state of the catalog front end. Every member is static,
// so one scene hands values to the next without an owner object (a tile stores the tapped bundle, the
// synopsis scene shows it, the launched content reads it back).
//
// What a caller must know:
// - Nothing is saved: every launch starts from the initial values below, and they keep their last values
//   until the app ends. Scene changes, logout, and changing the account or profile reset nothing (the
//   login code overwrites email and playFabID; until then the old values stay).
// - catalogBundle is the selected title: the synopsis scene shows it and every launched content, player,
//   download and analytics event reads it to know which title it serves. Absent (nullptr) until a tile is
//   tapped. Bundles are the catalog's shared records: a later catalog load does not change the one held.
// - Absent texts are std::nullopt (not empty): "never set" and "set to empty" differ for the readers.
// - Several members are carried but read by nothing (noted below); they are kept so every writer has its
//   place.
// - Main thread only; nothing is locked. Download completions that read catalogBundle or
//   recommendationContent run after they have been posted back to the main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "backend/AvatarUnlockCriteria.h"
#include "backend/RewardsUnlockCriteria.h"
#include "catalog/CatalogBundle.h"
#include "catalog/CatalogItem.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/render/Sprite.h"
#include "story/StoryStepMaster.h"

class AvatarContentTypeItem;
class AwardContentTypeItem;

class DataControllerSynopsisScene {
public:
    DataControllerSynopsisScene() = delete;

    // ---- selected content ----
    // The bundle that the synopsis scene shows and that every launched content belongs to.
    static inline std::shared_ptr<QX::CatalogBundle> catalogBundle;
    // The selected audio-book episode (the audio player sets it).
    static inline std::shared_ptr<QX::CatalogItem> catalogitem;
    // Cleared by the episode list each time it is built; nothing adds to it.
    static inline std::vector<std::shared_ptr<QX::CatalogItem>> audioEpisodes;
    // An episode is to be played once its download completes.
    static inline bool playAudioEpisodeBool = false;

    // The bundle whose synopsis was opened last (set with catalogBundle when the synopsis scene starts);
    // SceneSwitcher records it in the back-stack entry it pushes.
    static const std::shared_ptr<QX::CatalogBundle>& LastLoadedBundle() { return lastLoadedBundle_; }
    static void SetLastLoadedBundle(std::shared_ptr<QX::CatalogBundle> bundle) {
        lastLoadedBundle_ = std::move(bundle);
    }

    // Sets catalogBundle (the tiles write the member directly).
    static void SynopsisButton(std::shared_ptr<QX::CatalogBundle> bundle) { catalogBundle = std::move(bundle); }

    // ---- navigation and screens ----
    // "Home" or "Categories": the "Content Source" analytics parameter of the next tile tap.
    static inline std::optional<std::string> contentSource;
    // A synopsis is open: tiles built now are recommendations.
    static inline bool isSynopsisPage = false;
    // The opened content came from a recommendation (each tile copies isSynopsisPage when built).
    static inline bool recommendationContent = false;
    // Horizontal scroll position of the home screen's catalog panel, restored within a run.
    static inline float HomesceneScrollPos = 0.0f;
    // Horizontal scroll position per subcategory page, keyed by the page's title text (pages with the
    // same title share one entry).
    static inline std::map<std::string, float> SubcategoryScrollPos;
    // Category names that filter the favourites on the home screen.
    static inline std::vector<std::string> catalogFilter;
    // Raised by a category filter button after each press; the favourites panel rebuilds.
    static inline engine::Event<> OnButtonTap;
    static inline bool FilterTap = false;  // read by nothing
    // Titles ticked in the current selection (display names on the hide-content screen, item ids on the
    // downloads screen).
    static inline std::vector<std::string> hideContentStaticList;
    // Bundles ticked for deletion on the downloads screen.
    static inline std::vector<std::shared_ptr<QX::CatalogBundle>> favoriteItemList;
    static inline std::vector<std::string> favoriteItemIdList;  // nothing adds to it
    // First use of the app in this run: the home panel sends "First Time Use" once and clears it.
    static inline bool firstTime = false;
    static inline bool sameSubcategory = false;                             // read by nothing
    static inline std::optional<std::string> CatalogTitle;                  // read by nothing
    static inline std::int32_t CatalogContainerIndexToRecommendations = 0;  // read by nothing
    static inline std::optional<std::string> catalogBundleName;             // never set

    // ---- account and registration ----
    // E-mail of the signed-in account.
    static inline std::optional<std::string> email;
    // Backend player id of the signed-in account.
    static inline std::optional<std::string> playFabID;
    // A day before the last e-mail login's entity token expires; absent when the login gave no expiry.
    static inline std::optional<std::chrono::system_clock::time_point> serverTimeValue;
    // Where the user entered the account flow: "onBoarding", "settings" or "OnBoarding" (sic, the story
    // menu's skipped onboarding).
    static inline std::optional<std::string> registrationType;
    // Region code matched against the bundles' country lists; absent: in no list. CatalogManager sets it
    // from the backend player profile's location (its country code) with each catalog request.
    static inline std::optional<std::string> CurrencyCode;

    // ---- story runtime and rewards ----
    static inline std::int32_t lastStep = 0;                   // the open panel-step story's highest step
    static inline engine::Ref<StoryStepMaster> gameScenes;     // read by nothing
    static inline engine::Ref<StoryStepMaster> lastGameScene;  // read by nothing
    // The profile screen opens on the award (awardpopup) or avatar (avatarpopup) just announced.
    static inline bool awardpopup = false;
    static inline bool avatarpopup = false;
    static inline engine::Ref<engine::Sprite> awardPopUpSprite;
    static inline engine::Ref<engine::Sprite> avatarPopUpSprite;
    static inline std::optional<::AvatarUnlockCriteriaObject> AvatarUnlockCriteriaObject;
    static inline std::shared_ptr<::AvatarContentTypeItem> AvatarContentTypeItem;
    // The award announced last (set by the award check after content; the profile screen's award card reads it).
    static inline std::shared_ptr<::AwardContentTypeItem> _awardDisplay;
    static inline std::optional<::RewardsUnlockCriteriaobject> RewardsUnlockCriteriaobject;

    // ---- what the writers do, in one place ----
    // A category filter button: pressed adds the name unless present, released removes it; then FilterTap
    // is set and OnButtonTap raised.
    static void SetCatalogFilter(const std::string& category, bool pressed);
    // The subcategory panel when destroyed: stores (or replaces) its title's position.
    static void StoreSubcategoryScrollPos(const std::string& title, float position);
    // The subcategory panel when it starts: its title's stored position, 0 when none.
    static float SubcategoryScrollPosFor(const std::string& title);

    // Every member back to its initial value, as at a new launch (tests).
    static void ResetForTests();

private:
    static inline std::shared_ptr<QX::CatalogBundle> lastLoadedBundle_;
};

inline const engine::ResetRegistration registerDataControllerSynopsisSceneReset{
    engine::ResetStage::AppManagers, "DataControllerSynopsisScene", &DataControllerSynopsisScene::ResetForTests};
