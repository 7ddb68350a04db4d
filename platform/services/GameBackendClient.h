#pragma once
// GameBackendClient: the one interface the app uses to talk to the game backend (logins, account data,
// per-player data, title data, catalog items, experiment assignments). HttpGameBackend speaks the
// backend's REST protocol; tests may substitute their own.
//
// What a caller must know:
// - Main thread only. Every call answers exactly once, through onSuccess or onError, on the main thread
//   in a later frame: never inside the call itself, even when the call is refused at once.
// - Either callback may be empty (the answer is then dropped).
// - Destroying the client drops calls still in flight: their callbacks never run. A callback must not
//   assume the object that made the call still exists; capture a Ref or a weak_ptr.
// - A successful login or registration keeps the session for later calls (IsClientLoggedIn);
//   ForgetAllCredentials drops it. Calls that need a session simply fail with the backend's
//   NotAuthenticated when there is none.
#include <functional>

#include "platform/services/BackendAccountRecords.h"
#include "platform/services/BackendDataRecords.h"
#include "platform/services/BackendError.h"

namespace engine {

template <class Reply>
using BackendSuccessCallback = std::function<void(const Reply&)>;
using BackendErrorCallback = std::function<void(const BackendError&)>;

class GameBackendClient {
public:
    virtual ~GameBackendClient() = default;

    // ---- logins (no session needed; each keeps the session it gets) ----
    virtual void LoginWithCustomID(const LoginWithCustomIDRequest& request,
                                   BackendSuccessCallback<LoginResult> onSuccess, BackendErrorCallback onError) = 0;
    virtual void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                          BackendSuccessCallback<LoginResult> onSuccess,
                                          BackendErrorCallback onError) = 0;
    virtual void LoginWithEmailAddress(const LoginWithEmailAddressRequest& request,
                                       BackendSuccessCallback<LoginResult> onSuccess, BackendErrorCallback onError) = 0;
    virtual void RegisterPlayFabUser(const RegisterPlayFabUserRequest& request,
                                     BackendSuccessCallback<RegisterPlayFabUserResult> onSuccess,
                                     BackendErrorCallback onError) = 0;

    // ---- linked ids and account changes (session) ----
    virtual void LinkCustomID(const LinkCustomIDRequest& request, BackendSuccessCallback<LinkCustomIDResult> onSuccess,
                              BackendErrorCallback onError) = 0;
    virtual void UnlinkCustomID(const UnlinkCustomIDRequest& request,
                                BackendSuccessCallback<UnlinkCustomIDResult> onSuccess,
                                BackendErrorCallback onError) = 0;
    virtual void LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest& request,
                                     BackendSuccessCallback<LinkAndroidDeviceIDResult> onSuccess,
                                     BackendErrorCallback onError) = 0;
    virtual void UnlinkAndroidDeviceID(const UnlinkAndroidDeviceIDRequest& request,
                                       BackendSuccessCallback<UnlinkAndroidDeviceIDResult> onSuccess,
                                       BackendErrorCallback onError) = 0;
    virtual void AddUsernamePassword(const AddUsernamePasswordRequest& request,
                                     BackendSuccessCallback<AddUsernamePasswordResult> onSuccess,
                                     BackendErrorCallback onError) = 0;
    // No session needed.
    virtual void SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& request,
                                          BackendSuccessCallback<SendAccountRecoveryEmailResult> onSuccess,
                                          BackendErrorCallback onError) = 0;
    virtual void AddOrUpdateContactEmail(const AddOrUpdateContactEmailRequest& request,
                                         BackendSuccessCallback<AddOrUpdateContactEmailResult> onSuccess,
                                         BackendErrorCallback onError) = 0;

    // ---- account and profile (session) ----
    virtual void GetAccountInfo(const GetAccountInfoRequest& request,
                                BackendSuccessCallback<GetAccountInfoResult> onSuccess,
                                BackendErrorCallback onError) = 0;
    virtual void GetPlayerProfile(const GetPlayerProfileRequest& request,
                                  BackendSuccessCallback<GetPlayerProfileResult> onSuccess,
                                  BackendErrorCallback onError) = 0;

    // ---- data (session) ----
    virtual void GetUserData(const GetUserDataRequest& request, BackendSuccessCallback<GetUserDataResult> onSuccess,
                             BackendErrorCallback onError) = 0;
    virtual void UpdateUserData(const UpdateUserDataRequest& request,
                                BackendSuccessCallback<UpdateUserDataResult> onSuccess,
                                BackendErrorCallback onError) = 0;
    virtual void GetTitleData(const GetTitleDataRequest& request, BackendSuccessCallback<GetTitleDataResult> onSuccess,
                              BackendErrorCallback onError) = 0;
    virtual void GetCatalogItems(const GetCatalogItemsRequest& request,
                                 BackendSuccessCallback<GetCatalogItemsResult> onSuccess,
                                 BackendErrorCallback onError) = 0;

    // ---- experiments (the entity token of the last login) ----
    virtual void GetTreatmentAssignment(const GetTreatmentAssignmentRequest& request,
                                        BackendSuccessCallback<GetTreatmentAssignmentResult> onSuccess,
                                        BackendErrorCallback onError) = 0;

    // ---- Admin (the secret key from the settings; refused unsent without one) ----
    virtual void DeletePlayer(const DeletePlayerRequest& request, BackendSuccessCallback<DeletePlayerResult> onSuccess,
                              BackendErrorCallback onError) = 0;
    virtual void AddPlayerTag(const AddPlayerTagRequest& request, BackendSuccessCallback<AddPlayerTagResult> onSuccess,
                              BackendErrorCallback onError) = 0;
    virtual void RemovePlayerTag(const RemovePlayerTagRequest& request,
                                 BackendSuccessCallback<RemovePlayerTagResult> onSuccess,
                                 BackendErrorCallback onError) = 0;

    // ---- the session, client side only ----
    // Drops the session ticket and entity token. A login still in flight when this is called does not
    // bring them back (its callback still runs).
    virtual void ForgetAllCredentials() = 0;
    virtual bool IsClientLoggedIn() const = 0;
};

}  // namespace engine
