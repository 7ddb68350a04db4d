#pragma once
// TitleDataManager: the remote configuration of the catalog front end. The backend's title data is one
// flat map of key to text, fetched whole; the manager reads the keys it knows into typed settings (with
// built-in defaults) and records, keeps a copy as "cache_title_data.json" in the app data folder, and
// raises OnDataFetched after every load, from the backend or from that copy.
//
// What a caller must know:
// - It lives on an object of the loading scene. The first one to wake is the shared instance
//   (SharedManager()) and keeps its object across scene loads; a later copy destroys its own object.
// - It fetches once both have happened: its cache file is in place (the base seeds it from the shipped
//   copy at the first frame) and Initializor::OnInitialized was raised. From then on a repeating delayed
//   call refetches every CatalogRefreshPeriod minutes (the period known when the timer starts; one below
//   a minute counts as 30, like an unreadable one).
// - Offline, not logged in, on a backend error, on an answer with no data and when the backend does not
//   answer within 5 s (scaled time), the cache file is loaded instead; an answer that comes after its
//   time-out, or belongs to an older fetch, is dropped. A backend error or an empty answer ends the
//   request (its time-out is cancelled) and loads the cache after 0.5 s: one data event per fetch.
// - A key the answer lacks leaves its target as it was. A value that cannot be read logs one line and
//   leaves its target as it was (its built-in default until a good value arrived); every other key is
//   still read, the cache is written and the data event raised. "catalog_refresh_period" that is not an
//   integer sets 30 minutes. The two guarded groups (the three class-wide settings with MicMult, and the
//   den and delay settings) stop at their first unreadable value and leave the rest of that group as it was.
// - Records are absent (std::nullopt) until the first load. The cache holds no class-wide setting and not
//   MicMult, AudioBookOrientationChangeDelay, EnableButtonDelay, SimilarItemsButtonDelay: a cache load
//   leaves them alone. A cache file that lacks a member leaves that target as it was.
// - NOTE: ContactUsCredentialsData holds the contact mail's SMTP login, password included, in memory
//   only: the cache file keeps that member with "password" emptied (and nothing for text that is not a
//   JSON object). A cache load keeps the password fetched in this run when the file holds the same
//   account; after a start that only loaded the cache there is no password and contact mail cannot be
//   sent. Nothing here logs a value of the cache or of that key; callers must not either.
// - AddressablesURL(): the content base URL for the installed app version (Application::Version()).
// - Main thread only.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/AddressableURLDataGroup.h"
#include "backend/AvatarUnlockCriteria.h"
#include "backend/Bundle_VersionDataGroup.h"
#include "backend/DownloadChunkValues.h"
#include "backend/FAQData.h"
#include "backend/FeaturesHomePageDataGroup.h"
#include "backend/Policydata.h"
#include "backend/RemoteData.h"
#include "backend/RewardsUnlockCriteria.h"
#include "backend/ShiftDownloadModule.h"
#include "backend/Termsofuse.h"
#include "backend/TipsDataArray.h"
#include "backend/reviews_dataGroup.h"
#include "framework/CachedNetworkBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {
struct BackendError;
}

class TitleDataManager : public CachedNetworkBehaviour {
public:
    using AddressableURLData = ::AddressableURLData;
    using AddressableURLDataGroup = ::AddressableURLDataGroup;
    using TitleData = std::map<std::string, std::string>;

    // The content of "cache_title_data.json". Member names are the file format: they stay as they are,
    // letter case and wording included, even where they differ from the properties they mirror.
    struct TitleDataCache {
        Policydata policyData;
        FAQData faqData;
        Termsofuse termsofuse;
        std::vector<FeaturesHomePageData> featuresHomePageData;
        std::vector<Bundle_Version> bundleVersions;
        ::AvatarUnlockCriteria AvatarUnlockCriteria;
        ::RewardsUnlockCriteria RewardsUnlockCriteria;
        ::TipsDataArray TipsDataArray;
        std::vector<::reviews_data> reviews_data;
        ::RemoteData remoteData;
        std::string defaultCatalogVersion;
        std::string inAppNotificationsJson;
        int defaultDownloadLimit = 0;
        std::string appVersion;
        std::string contact_us_credentials_data;
        std::string introAnimationOrder;
        std::string defaultProfileName;
        ::DownloadChunkValues DownloadChunkValues;
        ::ShiftDownloadModule ShiftDownloadModule;
        std::vector<AddressableURLData> addressablesURLsData;
        std::string denUnlockDataJson;
        int catalogRefreshPeriod = 0;
        int minToysForTrainArrival = 0;
        int trainCoolDownTime = 0;
        int targetContentCountForRatePopup = 0;
        float denVOVolume = 0.0f;
        float toysReEarnPercentage = 0.0f;
        float scratchCardTargetValue = 0.0f;

        void Fields(engine::FieldVisitor& v);
    };

    // Seconds the backend may take to answer a fetch.
    static constexpr float kFetchTimeOutSeconds = 5.0f;
    // Delay of the cache load after an error or an empty answer.
    static constexpr float kCacheFallbackDelaySeconds = 0.5f;
    // The refresh period used when "catalog_refresh_period" is not an integer.
    static constexpr int kFallbackRefreshPeriodMinutes = 30;
    // The title-data key of MicMult: "mic_mult_" and the platform word.
    static constexpr const char* kMicMultKey = "mic_mult_android";

    // ---- class-wide settings ----
    static inline float InternetTimeOutSeconds = 3.0f;  // one connectivity probe (InternetChecker)
    static inline bool PlayWordFunSelectLanguageSound = true;
    static inline bool CloseUpdatePopupAfterRedirection = false;

    static TitleDataManager* SharedManager() { return sharedInstance.Get(); }

    // The content base URL for the installed app version: the url of the last entry of
    // addressablesURLsData (in list order, not the highest version) whose version is at most the app's;
    // else the first entry without a version; else, and on any failure (no shared instance, a version that
    // does not parse), DefaultAddressablesURL().
    static std::string AddressablesURL();
    // The deployment's built-in content base URL.
    static const std::string& DefaultAddressablesURL() { return defaultAddressablesURL_; }
    static void SetDefaultAddressablesURL(std::string url) { defaultAddressablesURL_ = std::move(url); }

    // ---- settings (defaults as built) ----
    int CatalogRefreshPeriod() const { return catalogRefreshPeriod_; }  // minutes
    void SetCatalogRefreshPeriod(int minutes) { catalogRefreshPeriod_ = minutes; }
    float MicMult() const { return micMult_; }
    void SetMicMult(float value) { micMult_ = value; }
    int MinToysForTrainArrival() const { return minToysForTrainArrival_; }
    void SetMinToysForTrainArrival(int value) { minToysForTrainArrival_ = value; }
    int TrainCoolDownTime() const { return trainCoolDownTime_; }  // hours
    void SetTrainCoolDownTime(int hours) { trainCoolDownTime_ = hours; }
    float DenVOVolume() const { return denVOVolume_; }
    void SetDenVOVolume(float value) { denVOVolume_ = value; }
    float ScratchCardTargetValue() const { return scratchCardTargetValue_; }
    void SetScratchCardTargetValue(float value) { scratchCardTargetValue_ = value; }
    float ToysReEarnPercentage() const { return toysReEarnPercentage_; }
    void SetToysReEarnPercentage(float value) { toysReEarnPercentage_ = value; }
    int TargetContentForRatePopup() const { return targetContentForRatePopup_; }
    void SetTargetContentForRatePopup(int value) { targetContentForRatePopup_ = value; }
    int AudioBookOrientationChangeDelay() const { return audioBookOrientationChangeDelay_; }  // frames
    void SetAudioBookOrientationChangeDelay(int frames) { audioBookOrientationChangeDelay_ = frames; }
    float EnableButtonDelay() const { return enableButtonDelay_; }  // seconds; not above 0: each button's own
    void SetEnableButtonDelay(float seconds) { enableButtonDelay_ = seconds; }
    float SimilarItemsButtonDelay() const { return similarItemsButtonDelay_; }  // seconds
    void SetSimilarItemsButtonDelay(float seconds) { similarItemsButtonDelay_ = seconds; }
    const std::string& DefaultCatalogVersion() const { return defaultCatalogVersion_; }
    void SetDefaultCatalogVersion(std::string value) { defaultCatalogVersion_ = std::move(value); }
    const std::string& InAppNotificationsJson() const { return inAppNotificationsJson_; }
    void SetInAppNotificationsJson(std::string value) { inAppNotificationsJson_ = std::move(value); }
    const std::string& DefaultProfileName() const { return defaultProfileName_; }
    void SetDefaultProfileName(std::string value) { defaultProfileName_ = std::move(value); }
    const std::string& IntroAnimationOrder() const { return introAnimationOrder_; }
    void SetIntroAnimationOrder(std::string value) { introAnimationOrder_ = std::move(value); }
    const std::string& AppVersion() const { return appVersion_; }
    void SetAppVersion(std::string value) { appVersion_ = std::move(value); }
    // NOTE: holds the contact mail's SMTP password. Never log it.
    const std::string& ContactUsCredentialsData() const { return contactUsCredentialsData_; }
    void SetContactUsCredentialsData(std::string value) { contactUsCredentialsData_ = std::move(value); }
    const std::string& DenUnlockDataJson() const { return denUnlockDataJson_; }
    void SetDenUnlockDataJson(std::string value) { denUnlockDataJson_ = std::move(value); }
    int DefaultDownloadLimit() const { return defaultDownloadLimit_; }

    // ---- records, absent until the first load ----
    const std::optional<FAQData>& FaqData_() const { return faqData_; }
    const std::optional<Policydata>& PolicyData_() const { return policyData_; }
    const std::optional<Termsofuse>& Termsofuse_() const { return termsofuse_; }
    const std::optional<std::vector<FeaturesHomePageData>>& FeaturesData() const { return featuresData_; }
    const std::optional<std::vector<Bundle_Version>>& BundleVersions() const { return bundleVersions_; }
    const std::optional<std::vector<::reviews_data>>& Reviews_Data_() const { return reviewsData_; }
    void SetReviews_Data_(std::optional<std::vector<::reviews_data>> value) { reviewsData_ = std::move(value); }
    const std::optional<::RewardsUnlockCriteria>& RewardsUnlockCriteria() const { return rewardsUnlockCriteria_; }
    void SetRewardsUnlockCriteria(std::optional<::RewardsUnlockCriteria> value) {
        rewardsUnlockCriteria_ = std::move(value);
    }
    const std::optional<::AvatarUnlockCriteria>& AvatarUnlockCriteria() const { return avatarUnlockCriteria_; }
    void SetAvatarUnlockCriteria(std::optional<::AvatarUnlockCriteria> value) {
        avatarUnlockCriteria_ = std::move(value);
    }
    const std::optional<::TipsDataArray>& TipsDataArray() const { return tipsDataArray_; }
    void SetTipsDataArray(std::optional<::TipsDataArray> value) { tipsDataArray_ = std::move(value); }
    const std::optional<::RemoteData>& RemoteData() const { return remoteData_; }
    const std::optional<::DownloadChunkValues>& DownloadChunkValues() const { return downloadChunkValues_; }
    const std::optional<::ShiftDownloadModule>& ShiftDownloadModule() const { return shiftDownloadModule_; }

    // ---- CachedNetworkBehaviour ----
    std::string GetCacheFileName() const override { return "cache_title_data.json"; }
    void OnReadyToFetchData() override { CheckAndFetchData(); }
    // Loads the cache file into the targets, then raises OnDataFetched (also when the file is missing or
    // unreadable: the targets then stay as they were). Ends a fetch in flight.
    void LoadDataFromCache() override;
    void OnTimedOut() override { LoadDataFromCache(); }

    // Fetches, and (re)starts the refresh timer, once the cache is ready and the app initialised.
    void CheckAndFetchData();
    // One fetch from the backend, or the cache at once when offline or not logged in. Does nothing while
    // a fetch is in flight.
    void FetchData();
    // What the refresh timer calls.
    void RefreshTitleData();
    // Writes the targets to the cache file (crash-safely).
    void SaveInCache();
    // Reads the microphone multiplier key into MicMult; an error (nothing changed) when it is not a number.
    engine::Status ReadMicMult(const TitleData& data);
    // Reads one fetched map into the targets, in the fixed key order (no cache write, no event).
    void ReadTitleData(const TitleData& data);

    // The refresh period a timer runs on: `minutes`, or kFallbackRefreshPeriodMinutes (logged, naming
    // `owner`) when it is below one minute.
    static int RefreshPeriodMinutes(int minutes, std::string_view owner);
    // The contact-mail credentials as the cache file keeps them: the same JSON with "password" emptied;
    // empty for text that is not a JSON object.
    static std::string WithoutPassword(const std::string& credentials);

    // The class-wide settings and the default content URL back to their built-in values (tests).
    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnInitialized();
    void OnTitleData(unsigned fetchId, const TitleData& data);
    void OnTitleDataError(unsigned fetchId, const engine::BackendError& error);
    bool IsCurrentFetch(unsigned fetchId) const { return fetchId == fetchId_ && isProcessingData; }
    TitleDataCache MakeCache() const;
    void ApplyCache(const TitleDataCache& cache);
    static void RegisterMethods();

    static inline engine::Ref<TitleDataManager> sharedInstance;
    static inline std::string defaultAddressablesURL_ = "https://zorla-content.s3.amazonaws.com/Zorla/Testing";

    int catalogRefreshPeriod_ = 1;
    float micMult_ = 2.0f;
    int minToysForTrainArrival_ = 6;
    int trainCoolDownTime_ = 336;
    float denVOVolume_ = 0.85f;
    float scratchCardTargetValue_ = 0.95f;
    float toysReEarnPercentage_ = 0.8f;
    int targetContentForRatePopup_ = 9;
    int audioBookOrientationChangeDelay_ = 20;
    float enableButtonDelay_ = -1.0f;
    float similarItemsButtonDelay_ = 2.5f;
    std::string defaultCatalogVersion_;
    std::string inAppNotificationsJson_;
    std::string defaultProfileName_;
    std::string introAnimationOrder_;
    std::string appVersion_;
    std::string contactUsCredentialsData_;
    std::string denUnlockDataJson_;
    int defaultDownloadLimit_ = 0;

    std::optional<FAQData> faqData_;
    std::optional<Policydata> policyData_;
    std::optional<Termsofuse> termsofuse_;
    std::optional<std::vector<FeaturesHomePageData>> featuresData_;
    std::optional<std::vector<Bundle_Version>> bundleVersions_;
    std::optional<std::vector<::reviews_data>> reviewsData_;
    std::optional<::RewardsUnlockCriteria> rewardsUnlockCriteria_;
    std::optional<::AvatarUnlockCriteria> avatarUnlockCriteria_;
    std::optional<::TipsDataArray> tipsDataArray_;
    std::optional<::RemoteData> remoteData_;
    std::optional<::DownloadChunkValues> downloadChunkValues_;
    std::optional<::ShiftDownloadModule> shiftDownloadModule_;
    // Read only by AddressablesURL.
    std::vector<AddressableURLData> addressablesURLsData;

    // Numbers the fetches, so an answer to an older one (timed out, or superseded) is recognised.
    unsigned fetchId_ = 0;
};

inline const engine::ResetRegistration registerTitleDataManagerReset{
    engine::ResetStage::AppManagers, "TitleDataManager", &TitleDataManager::ResetForTests};
