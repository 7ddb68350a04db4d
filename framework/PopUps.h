#pragma once
// PopUps: the popup kinds of the catalog front end's popup factory (PopUpManagerScript). The numbers are
// fixed; 2, 14, 16, 23 and 27 are not kinds. Each kind has a template field of the same name on the
// factory.
#include <cstdint>
#include <string_view>

enum class PopUps : std::int32_t {
    RewardPopUp = 0,
    CheckYourEmailPopUp = 1,
    PermissionPopUp = 3,
    BackgroundLockedPopUp = 4,
    NoInternetPopUp = 5,
    PreferencesPopUp = 6,
    ContinuePopUp = 7,
    ContentHidePopUp = 8,
    ConfirmationPopUp = 9,
    EnjoyingZorlaPopUP = 10,
    RatingPopUp = 11,
    FeedbackPopUp = 12,
    ContactUsPopUp = 13,
    HiddenContentPopUp = 15,
    LoadingPopUp = 17,
    UpdateRequiredPopUp = 18,
    VerificationEmailPopUp = 19,
    TermsOfUse = 20,
    PolicyPopUp = 21,
    AlreadyHiddenPopup = 22,
    CreateProfilePopUp = 24,
    RecommendationPopUp = 25,
    RecommendationPopUpVertical = 26,
    UserReviewPopUP = 28,
    UserReviewPoUpTwo = 29,
    UserReviewPopUpThree = 30,
};
