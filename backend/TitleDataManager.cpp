#include "backend/TitleDataManager.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "backend/BackendClient.h"
#include "backend/RemoteConfigRecord.h"
#include "framework/Initializor.h"
#include "platform/engine/FirstInstance.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/services/BackendDataRecords.h"
#include "platform/services/BackendError.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/JsonText.h"

namespace {

constexpr std::uintptr_t kOnInitializedTag = 0x5444;  // this manager's entry on the start-up event
constexpr const char* kRefreshMethod = "RefreshTitleData";
constexpr const char* kCacheLoadMethod = "LoadDataFromCache";

std::string_view Trim(std::string_view text) {
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A decimal integer with an optional sign and blanks around it, within int.
engine::Result<int> ParseInteger(std::string_view key, std::string_view text) {
    std::string_view digits = Trim(text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return engine::Error(fmt::format("TitleDataManager: \"{}\" is not an integer: \"{}\"", key, text));
    return value;
}

// A finite decimal number such as 0.85 (invariant digits, blanks around it allowed).
engine::Result<float> ParseDecimal(std::string_view key, std::string_view text) {
    std::string_view digits = Trim(text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return engine::Error(fmt::format("TitleDataManager: \"{}\" is not a decimal number: \"{}\"", key, text));
    return value;
}

// "True" or "False" in any letter case.
engine::Result<bool> ParseTrueFalse(std::string_view key, std::string_view text) {
    const std::string_view word = Trim(text);
    const auto equalsIgnoringCase = [word](std::string_view expected) {
        if (word.size() != expected.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(word[i])) != expected[i]) return false;
        return true;
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return engine::Error(fmt::format("TitleDataManager: \"{}\" is neither True nor False: \"{}\"", key, text));
}

const std::string* Find(const TitleDataManager::TitleData& data, std::string_view key) {
    auto it = data.find(std::string(key));
    return it == data.end() ? nullptr : &it->second;
}

// Reads a record key; a value that cannot be read keeps the target (RemoteConfigRecord logs it once).
template <class T>
void ReadRecord(const TitleDataManager::TitleData& data, std::string_view key, std::optional<T>& target) {
    const std::string* text = Find(data, key);
    if (!text) return;
    if (auto record = RemoteConfigRecord::Read<T>(key, *text)) target = std::move(*record);
}

// Reads a record key that wraps one list and keeps only the list.
template <class Group, class List>
void ReadGroupList(const TitleDataManager::TitleData& data, std::string_view key, List Group::*list,
                   std::optional<List>& target) {
    const std::string* text = Find(data, key);
    if (!text) return;
    if (auto group = RemoteConfigRecord::Read<Group>(key, *text)) target = std::move((*group).*list);
}

void ReadText(const TitleDataManager::TitleData& data, std::string_view key, std::string& target) {
    if (const std::string* text = Find(data, key)) target = *text;
}

// One step of a guarded group: reads one key (absent: nothing to do) or gives the reason it could not.
using GuardedStep = std::function<engine::Status()>;

template <class T, class Parse, class Apply>
GuardedStep Step(const TitleDataManager::TitleData& data, std::string_view key, Parse parse, Apply apply) {
    return [&data, key, parse, apply]() -> engine::Status {
        const std::string* text = Find(data, key);
        if (!text) return engine::Ok();
        engine::Result<T> value = parse(key, *text);
        if (!value) return engine::Error(value.error());
        apply(*value);
        return engine::Ok();
    };
}

// A group stops at its first unreadable value: that value and the ones after it in the group stay as
// they were. The server sends each group as one unit, so a broken one is not half applied further.
void ReadGuardedGroup(const std::vector<GuardedStep>& steps) {
    for (const GuardedStep& step : steps) {
        if (engine::Status read = step(); !read) {
            engine::Debug::LogError(read.error());
            return;
        }
    }
}

// The cache's own error without what nlohmann quotes of the text around a parse error, or the value a
// type error names: the cache holds credentials, and log lines may leave the device.
std::string WithoutQuotedText(const std::string& error) {
    if (const std::size_t byte = error.find("(byte "); byte != std::string::npos) {
        const std::size_t close = error.find(')', byte);
        if (close != std::string::npos) return error.substr(0, close + 1);
    }
    if (const std::size_t got = error.find(", got "); got != std::string::npos) return error.substr(0, got);
    return error;
}

}  // namespace

int TitleDataManager::RefreshPeriodMinutes(int minutes, std::string_view owner) {
    if (minutes >= 1) return minutes;
    // NOTE: a cache file without catalogRefreshPeriod reads 0; a repeating call with no period would
    // refresh without pause. Such a period counts as an unreadable one.
    engine::Debug::LogWarningFormat("{}: refresh period of {} minutes is too short; refreshing every {} minutes", owner,
                                    minutes, kFallbackRefreshPeriodMinutes);
    return kFallbackRefreshPeriodMinutes;
}

std::string TitleDataManager::WithoutPassword(const std::string& credentials) {
    if (credentials.empty()) return {};
    // Member order kept, so the cached text is the fetched one with only the password changed.
    engine::Result<nlohmann::ordered_json> parsed = engine::JsonText::ParseOrdered(credentials);
    if (!parsed) {
        engine::Debug::LogWarning("TitleDataManager: the contact-mail credentials do not read and are left out: " +
                                  WithoutQuotedText(parsed.error()));
        return {};
    }
    // Text that is no JSON object cannot be cleaned member by member, and may hold the password anyhow.
    if (!parsed->is_object()) return {};
    if (parsed->contains("password")) (*parsed)["password"] = "";
    return parsed->dump();
}

// ---- the cache record ----

void TitleDataManager::TitleDataCache::Fields(engine::FieldVisitor& v) {
    v.Field("policyData", policyData);
    v.Field("faqData", faqData);
    v.Field("termsofuse", termsofuse);
    v.Field("featuresHomePageData", featuresHomePageData);
    v.Field("bundleVersions", bundleVersions);
    v.Field("AvatarUnlockCriteria", AvatarUnlockCriteria);
    v.Field("RewardsUnlockCriteria", RewardsUnlockCriteria);
    v.Field("TipsDataArray", TipsDataArray);
    v.Field("reviews_data", reviews_data);
    v.Field("remoteData", remoteData);
    v.Field("defaultCatalogVersion", defaultCatalogVersion);
    v.Field("inAppNotificationsJson", inAppNotificationsJson);
    v.Field("defaultDownloadLimit", defaultDownloadLimit);
    v.Field("appVersion", appVersion);
    v.Field("contact_us_credentials_data", contact_us_credentials_data);
    v.Field("introAnimationOrder", introAnimationOrder);
    v.Field("defaultProfileName", defaultProfileName);
    v.Field("DownloadChunkValues", DownloadChunkValues);
    v.Field("ShiftDownloadModule", ShiftDownloadModule);
    v.Field("addressablesURLsData", addressablesURLsData);
    v.Field("denUnlockDataJson", denUnlockDataJson);
    v.Field("catalogRefreshPeriod", catalogRefreshPeriod);
    v.Field("minToysForTrainArrival", minToysForTrainArrival);
    v.Field("trainCoolDownTime", trainCoolDownTime);
    v.Field("targetContentCountForRatePopup", targetContentCountForRatePopup);
    v.Field("denVOVolume", denVOVolume);
    v.Field("toysReEarnPercentage", toysReEarnPercentage);
    v.Field("scratchCardTargetValue", scratchCardTargetValue);
}

TitleDataManager::TitleDataCache TitleDataManager::MakeCache() const {
    TitleDataCache cache;
    cache.policyData = policyData_.value_or(Policydata{});
    cache.faqData = faqData_.value_or(FAQData{});
    cache.termsofuse = termsofuse_.value_or(Termsofuse{});
    cache.featuresHomePageData = featuresData_.value_or(std::vector<FeaturesHomePageData>{});
    cache.bundleVersions = bundleVersions_.value_or(std::vector<Bundle_Version>{});
    cache.AvatarUnlockCriteria = avatarUnlockCriteria_.value_or(::AvatarUnlockCriteria{});
    cache.RewardsUnlockCriteria = rewardsUnlockCriteria_.value_or(::RewardsUnlockCriteria{});
    cache.TipsDataArray = tipsDataArray_.value_or(::TipsDataArray{});
    cache.reviews_data = reviewsData_.value_or(std::vector<::reviews_data>{});
    cache.remoteData = remoteData_.value_or(::RemoteData{});
    cache.defaultCatalogVersion = defaultCatalogVersion_;
    cache.inAppNotificationsJson = inAppNotificationsJson_;
    cache.defaultDownloadLimit = defaultDownloadLimit_;
    cache.appVersion = appVersion_;
    cache.contact_us_credentials_data = WithoutPassword(contactUsCredentialsData_);
    cache.introAnimationOrder = introAnimationOrder_;
    cache.defaultProfileName = defaultProfileName_;
    cache.DownloadChunkValues = downloadChunkValues_.value_or(::DownloadChunkValues{});
    cache.ShiftDownloadModule = shiftDownloadModule_.value_or(::ShiftDownloadModule{});
    cache.addressablesURLsData = addressablesURLsData;
    cache.denUnlockDataJson = denUnlockDataJson_;
    cache.catalogRefreshPeriod = catalogRefreshPeriod_;
    cache.minToysForTrainArrival = minToysForTrainArrival_;
    cache.trainCoolDownTime = trainCoolDownTime_;
    cache.targetContentCountForRatePopup = targetContentForRatePopup_;
    cache.denVOVolume = denVOVolume_;
    cache.toysReEarnPercentage = toysReEarnPercentage_;
    cache.scratchCardTargetValue = scratchCardTargetValue_;
    return cache;
}

void TitleDataManager::ApplyCache(const TitleDataCache& cache) {
    policyData_ = cache.policyData;
    faqData_ = cache.faqData;
    termsofuse_ = cache.termsofuse;
    featuresData_ = cache.featuresHomePageData;
    bundleVersions_ = cache.bundleVersions;
    avatarUnlockCriteria_ = cache.AvatarUnlockCriteria;
    rewardsUnlockCriteria_ = cache.RewardsUnlockCriteria;
    tipsDataArray_ = cache.TipsDataArray;
    reviewsData_ = cache.reviews_data;
    remoteData_ = cache.remoteData;
    defaultCatalogVersion_ = cache.defaultCatalogVersion;
    inAppNotificationsJson_ = cache.inAppNotificationsJson;
    defaultDownloadLimit_ = cache.defaultDownloadLimit;
    appVersion_ = cache.appVersion;
    // The file never holds the password: a load of the same account's data keeps the one fetched in this
    // run, so contact mail still works after an offline refresh.
    // Cached credentials that do not read as an object are not taken: what this run holds stays.
    const std::string cached = WithoutPassword(cache.contact_us_credentials_data);
    const bool readable = cache.contact_us_credentials_data.empty() || !cached.empty();
    if (readable && cached != WithoutPassword(contactUsCredentialsData_))
        contactUsCredentialsData_ = cache.contact_us_credentials_data;
    introAnimationOrder_ = cache.introAnimationOrder;
    defaultProfileName_ = cache.defaultProfileName;
    downloadChunkValues_ = cache.DownloadChunkValues;
    shiftDownloadModule_ = cache.ShiftDownloadModule;
    addressablesURLsData = cache.addressablesURLsData;
    denUnlockDataJson_ = cache.denUnlockDataJson;
    catalogRefreshPeriod_ = cache.catalogRefreshPeriod;
    minToysForTrainArrival_ = cache.minToysForTrainArrival;
    trainCoolDownTime_ = cache.trainCoolDownTime;
    targetContentForRatePopup_ = cache.targetContentCountForRatePopup;
    denVOVolume_ = cache.denVOVolume;
    toysReEarnPercentage_ = cache.toysReEarnPercentage;
    scratchCardTargetValue_ = cache.scratchCardTargetValue;
}

// ---- life cycle ----

void TitleDataManager::RegisterMethods() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered =
        engine::MethodRegistry::Register<TitleDataManager>(kRefreshMethod, &TitleDataManager::RefreshTitleData) &&
        engine::MethodRegistry::Register<TitleDataManager>(kCacheLoadMethod, &TitleDataManager::LoadDataFromCache);
    (void)registered;
}

void TitleDataManager::Awake() {
    CachedNetworkBehaviour::Awake();
    engine::KeepFirstInstance(sharedInstance, this, engine::DuplicateRemoval::Object);
}

void TitleDataManager::Start() {
    // A copy that is on its way out neither seeds nor listens: the shared instance does both.
    if (sharedInstance.Get() != this) return;
    CachedNetworkBehaviour::Start();
    Initializor::OnInitialized.AddBound(this, kOnInitializedTag, [self = engine::Ref<TitleDataManager>(this)] {
        if (TitleDataManager* alive = self.Get()) alive->OnInitialized();
    });
}

void TitleDataManager::OnDestroy() {
    Initializor::OnInitialized.RemoveBound(this, kOnInitializedTag);
    if (sharedInstance.Get() == this) sharedInstance.Reset();
    CachedNetworkBehaviour::OnDestroy();
}

void TitleDataManager::OnInitialized() {
    Initializor::OnInitialized.RemoveBound(this, kOnInitializedTag);
    hasInitialized = true;
    CheckAndFetchData();
}

void TitleDataManager::ResetForTests() {
    InternetTimeOutSeconds = 3.0f;
    PlayWordFunSelectLanguageSound = true;
    CloseUpdatePopupAfterRedirection = false;
    defaultAddressablesURL_ = "https://zorla-content.s3.amazonaws.com/Zorla/Testing";
}

// ---- fetching ----

void TitleDataManager::CheckAndFetchData() {
    if (!isReadyToFetchData || !hasInitialized) return;
    RegisterMethods();
    FetchData();
    CancelInvoke(kRefreshMethod);
    // NOTE: the period is the one known now; when online the fetch has only been sent. A period below a
    // minute (a cache file without catalogRefreshPeriod reads 0) would refresh without pause.
    const float seconds = static_cast<float>(RefreshPeriodMinutes(catalogRefreshPeriod_, "TitleDataManager")) * 60.0f;
    InvokeRepeating(kRefreshMethod, seconds, seconds);
}

void TitleDataManager::RefreshTitleData() {
    engine::Debug::Log("Refresh Title Data");
    FetchData();
}

void TitleDataManager::FetchData() {
    if (isProcessingData) return;
    if (!IsInternetAvailable() || !IsLoggedIn()) {
        engine::Debug::Log("Android internet not available, Title Fetched from cache");
        LoadDataFromCache();
        return;
    }
    RegisterMethods();
    isProcessingData = true;
    const unsigned fetchId = ++fetchId_;
    // A time-out left over from an earlier fetch (an error answer does not cancel its own) must not cut
    // this one short.
    CancelTimeOut();
    SetupTimeOut(kFetchTimeOutSeconds);
    const engine::Ref<TitleDataManager> self(this);
    BackendClient::Get().GetTitleData(
        engine::GetTitleDataRequest{},
        [self, fetchId](const engine::GetTitleDataResult& result) {
            if (TitleDataManager* alive = self.Get()) alive->OnTitleData(fetchId, result.data);
        },
        [self, fetchId](const engine::BackendError& error) {
            if (TitleDataManager* alive = self.Get()) alive->OnTitleDataError(fetchId, error);
        });
}

void TitleDataManager::OnTitleData(unsigned fetchId, const TitleData& data) {
    // Answered after its time-out (the cache was loaded then) or after a newer fetch started: dropped.
    if (hasTimedOut || !IsCurrentFetch(fetchId)) return;
    CancelTimeOut();
    isProcessingData = false;
    if (data.empty()) {
        engine::Debug::Log("QX Playfab Title Data Got null");
        Invoke(kCacheLoadMethod, kCacheFallbackDelaySeconds);
        return;
    }
    ReadTitleData(data);
    SaveInCache();
    OnDataFetched.Invoke();
}

void TitleDataManager::OnTitleDataError(unsigned fetchId, const engine::BackendError& error) {
    if (hasTimedOut || !IsCurrentFetch(fetchId)) return;
    engine::Debug::LogWarning("QX Playfab Title Data Got error= " + error.GenerateErrorReport());
    // The error ends the request: its time-out would load the cache a second time (two data events, so
    // the catalog would be fetched twice).
    CancelTimeOut();
    Invoke(kCacheLoadMethod, kCacheFallbackDelaySeconds);
}

void TitleDataManager::ReadTitleData(const TitleData& data) {
    ReadRecord(data, "FAQ", faqData_);
    ReadText(data, "den_unlock_data", denUnlockDataJson_);

    if (const std::string* text = Find(data, "catalog_refresh_period")) {
        if (auto minutes = ParseInteger("catalog_refresh_period", *text)) {
            catalogRefreshPeriod_ = *minutes;
        } else {
            catalogRefreshPeriod_ = kFallbackRefreshPeriodMinutes;
            engine::Debug::LogError(minutes.error());
        }
    }

    ReadRecord(data, "PrivacyTerms", policyData_);
    ReadRecord(data, "TermsOfUse", termsofuse_);
    ReadGroupList(data, "FeaturesHomePage", &FeaturesHomePageDataGroup::features, featuresData_);
    ReadGroupList(data, "addressable_version", &Bundle_VersionDataGroup::bundles, bundleVersions_);
    if (const std::string* text = Find(data, "addressables_urls_data")) {
        if (auto group = RemoteConfigRecord::Read<AddressableURLDataGroup>("addressables_urls_data", *text))
            addressablesURLsData = std::move(group->data);
    }
    ReadGroupList(data, "reviews_data", &reviews_dataGroup::reviews, reviewsData_);
    ReadRecord(data, "RewardsUnlockCriteria", rewardsUnlockCriteria_);
    ReadRecord(data, "tips_data", tipsDataArray_);
    ReadRecord(data, "AvatarUnlockCriteria", avatarUnlockCriteria_);
    ReadRecord(data, "RemoteData", remoteData_);
    ReadText(data, "defaultCatalogVersion", defaultCatalogVersion_);
    ReadText(data, "notifications_data", inAppNotificationsJson_);
    ReadText(data, "intro_animations_priority", introAnimationOrder_);
    ReadText(data, "appVersion", appVersion_);
    ReadText(data, "contact_us_credentials_data", contactUsCredentialsData_);
    if (const std::string* text = Find(data, "default_download_limit")) {
        if (auto limit = ParseInteger("default_download_limit", *text))
            defaultDownloadLimit_ = *limit;
        else
            engine::Debug::LogWarning(limit.error());
    }
    ReadText(data, "default_profile_name", defaultProfileName_);
    ReadRecord(data, "DownloadChunkValues", downloadChunkValues_);
    ReadRecord(data, "ShiftDownloadModule", shiftDownloadModule_);

    ReadGuardedGroup({
        Step<float>(data, "internet_time_out_seconds", ParseDecimal, [](float v) { InternetTimeOutSeconds = v; }),
        Step<bool>(data, "play_word_fun_select_language_sound", ParseTrueFalse,
                   [](bool v) { PlayWordFunSelectLanguageSound = v; }),
        Step<bool>(data, "close_update_popup_after_redirection", ParseTrueFalse,
                   [](bool v) { CloseUpdatePopupAfterRedirection = v; }),
        [this, &data] { return ReadMicMult(data); },
    });
    ReadGuardedGroup({
        Step<int>(data, "min_toys_for_train_arrival", ParseInteger, [this](int v) { minToysForTrainArrival_ = v; }),
        Step<int>(data, "train_cool_down_time", ParseInteger, [this](int v) { trainCoolDownTime_ = v; }),
        Step<float>(data, "den_vo_volume", ParseDecimal, [this](float v) { denVOVolume_ = v; }),
        Step<float>(data, "scratch_card_target_value", ParseDecimal, [this](float v) { scratchCardTargetValue_ = v; }),
        Step<int>(data, "target_content_count_for_rate_popup", ParseInteger,
                  [this](int v) { targetContentForRatePopup_ = v; }),
        Step<float>(data, "toys_re_earn_percentage", ParseDecimal, [this](float v) { toysReEarnPercentage_ = v; }),
        Step<int>(data, "audio_book_orientation_change_delay", ParseInteger,
                  [this](int v) { audioBookOrientationChangeDelay_ = v; }),
        Step<float>(data, "enable_button_delay", ParseDecimal, [this](float v) { enableButtonDelay_ = v; }),
        Step<float>(data, "similar_items_button_delay", ParseDecimal,
                    [this](float v) { similarItemsButtonDelay_ = v; }),
    });
}

engine::Status TitleDataManager::ReadMicMult(const TitleData& data) {
    const std::string* text = Find(data, kMicMultKey);
    if (!text) return engine::Ok();
    engine::Result<float> value = ParseDecimal(kMicMultKey, *text);
    if (!value) return engine::Error(value.error());
    micMult_ = *value;
    return engine::Ok();
}

// ---- the cache ----

void TitleDataManager::LoadDataFromCache() {
    // Whatever asked for this load, a fetch in flight ends with it.
    isProcessingData = false;
    engine::Result<std::string> text = GetCachedJson();
    if (!text) {
        engine::Debug::LogWarning("Android fetch exception " + text.error());
    } else {
        // Members the file lacks keep what the targets hold, so an older or hand-made cache cannot zero a
        // setting (a refresh period of 0 minutes, no download limit).
        TitleDataCache cache = MakeCache();
        if (engine::Status read = engine::JsonRecord::FromJson(*text, cache); !read)
            engine::Debug::LogWarning("Android fetch exception " + WithoutQuotedText(read.error()));
        else
            ApplyCache(cache);
    }
    const std::size_t listeners = OnDataFetched.Count();
    if (listeners == 0) engine::Debug::Log("Android on data fetch invoked is null");
    engine::Debug::Log(listeners == 0 ? std::string("Android on data fetch invoked")
                                      : fmt::format("Android on data fetch invoked Event<>({} listeners)", listeners));
    if (listeners > 0) OnDataFetched.Invoke();
}

void TitleDataManager::SaveInCache() {
    const std::string json = engine::JsonRecord::ToText(MakeCache());
    if (engine::Status saved = SaveCache(json); !saved)
        engine::Debug::LogWarning("TitleDataManager: could not write the title-data cache: " + saved.error());
}

// ---- content URL ----

std::string TitleDataManager::AddressablesURL() {
    TitleDataManager* manager = SharedManager();
    if (!manager) return defaultAddressablesURL_;
    engine::Result<DottedVersion> appVersion = DottedVersion::Parse(engine::Application::Version());
    if (!appVersion) return defaultAddressablesURL_;

    const AddressableURLData* chosen = nullptr;
    for (const AddressableURLData& entry : manager->addressablesURLsData) {
        engine::Result<DottedVersion> version = entry.GetVersion();
        if (!version) return defaultAddressablesURL_;
        // NOTE: the last match in list order wins, not the highest version: the list is kept in the order
        // the content team wants it read.
        if (*version <= *appVersion) chosen = &entry;
    }
    if (chosen) return chosen->url;
    for (const AddressableURLData& entry : manager->addressablesURLsData)
        if (entry.androidVersion.empty()) return entry.url;
    return defaultAddressablesURL_;
}
