// The account's and children's records as the backend's user data, the app data folder's JSON files and
// the offline profile copy hand them back: a profile, a profile list, the account information and the
// nested progress records. Each reads or is refused with a message naming the member, and a record that
// reads writes back as text that reads back the same.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/AwardDateList.h"
#include "backend/BookMark.h"
#include "backend/CollectedRewards.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerAchievements.h"
#include "backend/PlayerProfile.h"
#include "backend/UserState.h"
#include "fuzz/FuzzAppData.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzSeeds.h"

namespace {

constexpr std::string_view kLoaders[] = {"PlayerProfile", "PlayerProfiles",    "PlayerAccountInfo",
                                         "UserState",     "BookMark",          "CollectedRewards",
                                         "AwardDateList", "PlayerAchievements"};

// A record of type R (read by R::FromJson into an optional or a shared pointer) that reads writes back as
// text that reads back to the same text.
template <class R>
void RoundTrip(std::string_view text, const char* what) {
    auto read = R::FromJson(text);
    if (!read || !*read) return;
    const std::string written = R::ToJson(**read);
    auto again = R::FromJson(written);
    FuzzCheck(again.ok() && *again, what);
    FuzzCheck(R::ToJson(**again) == written, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFuzzAppData();
    const FuzzInput input = FuzzInput::Split(data, size, kLoaders);
    if (input.Runs("PlayerProfile")) RoundTrip<PlayerProfile>(input.text, "a written profile reads back the same");
    if (input.Runs("PlayerProfiles")) {
        if (auto list = PlayerProfile::ListFromJson(input.text)) {
            const std::string written = PlayerProfile::ListToJson(*list);
            auto again = PlayerProfile::ListFromJson(written);
            FuzzCheck(again.ok() && PlayerProfile::ListToJson(*again) == written,
                      "a written profile list reads back the same");
        }
    }
    if (input.Runs("PlayerAccountInfo"))
        RoundTrip<PlayerAccountInfo>(input.text, "written account information reads back the same");
    if (input.Runs("UserState")) RoundTrip<UserState>(input.text, "a written user state reads back the same");
    if (input.Runs("BookMark")) RoundTrip<BookMark>(input.text, "a written bookmark reads back the same");
    if (input.Runs("CollectedRewards")) RoundTrip<CollectedRewards>(input.text, "written rewards read back the same");
    if (input.Runs("AwardDateList"))
        RoundTrip<AwardDateList>(input.text, "a written award date list reads back the same");
    if (input.Runs("PlayerAchievements"))
        RoundTrip<PlayerAchievements>(input.text, "written achievements read back the same");
    return 0;
}
