// The remote configuration (the backend's title data: a text per key) as the title-data manager reads one
// fetched map, and the texts it keeps for others to read later (the in-app notifications, the intro
// animation order, the contact mail's settings). The first line of the input is the key, the rest its
// text; an input without a line break is the text of every key. A value that does not read is logged and
// kept out; none crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "backend/ContactUsEmailInfo.h"
#include "backend/InAppNotificationsManager.h"
#include "backend/TitleDataManager.h"
#include "fuzz/FuzzAppData.h"
#include "fuzz/FuzzSeeds.h"
#include "menu/IntroAnimationOrder.h"
#include "platform/engine/GameObject.h"

namespace {

constexpr std::string_view kKeys[] = {"FAQ",
                                      "den_unlock_data",
                                      "catalog_refresh_period",
                                      "PrivacyTerms",
                                      "TermsOfUse",
                                      "FeaturesHomePage",
                                      "addressable_version",
                                      "addressables_urls_data",
                                      "reviews_data",
                                      "RewardsUnlockCriteria",
                                      "tips_data",
                                      "AvatarUnlockCriteria",
                                      "RemoteData",
                                      "defaultCatalogVersion",
                                      "notifications_data",
                                      "intro_animations_priority",
                                      "appVersion",
                                      "contact_us_credentials_data",
                                      "default_download_limit",
                                      "default_profile_name",
                                      "DownloadChunkValues",
                                      "ShiftDownloadModule",
                                      "internet_time_out_seconds",
                                      "play_word_fun_select_language_sound",
                                      "close_update_popup_after_redirection",
                                      TitleDataManager::kMicMultKey,
                                      "min_toys_for_train_arrival",
                                      "train_cool_down_time",
                                      "den_vo_volume",
                                      "scratch_card_target_value",
                                      "target_content_count_for_rate_popup",
                                      "toys_re_earn_percentage",
                                      "audio_book_orientation_change_delay",
                                      "enable_button_delay",
                                      "similar_items_button_delay"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFuzzAppData();
    static TitleDataManager* manager = engine::GameObject::Create("TitleDataManager")->AddComponent<TitleDataManager>();

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TitleDataManager::TitleData titleData;
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd != std::string_view::npos) {
        titleData[std::string(input.substr(0, lineEnd))] = std::string(input.substr(lineEnd + 1));
    } else {
        for (const std::string_view key : kKeys) titleData[std::string(key)] = std::string(input);
    }
    manager->ReadTitleData(titleData);
    (void)InAppNotificationsManager::ReadLiveUnseen(manager->InAppNotificationsJson());
    (void)IntroAnimationOrder::Parse(manager->IntroAnimationOrder());
    (void)ContactUsEmailInfo::FromJsonText(manager->ContactUsCredentialsData());
    (void)TitleDataManager::WithoutPassword(manager->ContactUsCredentialsData());
    return 0;
}
