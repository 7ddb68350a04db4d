#pragma once
// HttpGameBackend: GameBackendClient over the backend's REST protocol, one JSON POST per call to
// <baseUrl>/<Api>/<Operation> through WebRequest (see GameBackendClient.h for what every call promises).
//
// - Headers: X-PlayFabSDK on every call; X-Authorization (the session ticket) on Client calls once logged
//   in; X-EntityToken on Experimentation calls; X-SecretKey on Admin calls. An Admin call with no secret
//   key configured is refused as NotAuthorized (403) without being sent.
// - Errors: see BackendError.h for how replies, non-backend replies and transport failures map.
// - Logging: one line per failed call, naming the call and the error. Session tickets, entity tokens,
//   the secret key, passwords and bodies are never logged.
// - The settings are fixed for the client's life; make a new client to change them.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/services/BackendSettings.h"
#include "platform/services/GameBackendClient.h"

namespace engine {

class JsonValue;

class HttpGameBackend final : public GameBackendClient {
public:
    explicit HttpGameBackend(BackendSettings settings);
    ~HttpGameBackend() override;
    HttpGameBackend(const HttpGameBackend&) = delete;
    HttpGameBackend& operator=(const HttpGameBackend&) = delete;

    void LoginWithCustomID(const LoginWithCustomIDRequest& request, BackendSuccessCallback<LoginResult> onSuccess,
                           BackendErrorCallback onError) override;
    void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                  BackendSuccessCallback<LoginResult> onSuccess, BackendErrorCallback onError) override;
    void LoginWithEmailAddress(const LoginWithEmailAddressRequest& request,
                               BackendSuccessCallback<LoginResult> onSuccess, BackendErrorCallback onError) override;
    void RegisterPlayFabUser(const RegisterPlayFabUserRequest& request,
                             BackendSuccessCallback<RegisterPlayFabUserResult> onSuccess,
                             BackendErrorCallback onError) override;
    void LinkCustomID(const LinkCustomIDRequest& request, BackendSuccessCallback<LinkCustomIDResult> onSuccess,
                      BackendErrorCallback onError) override;
    void UnlinkCustomID(const UnlinkCustomIDRequest& request, BackendSuccessCallback<UnlinkCustomIDResult> onSuccess,
                        BackendErrorCallback onError) override;
    void LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest& request,
                             BackendSuccessCallback<LinkAndroidDeviceIDResult> onSuccess,
                             BackendErrorCallback onError) override;
    void UnlinkAndroidDeviceID(const UnlinkAndroidDeviceIDRequest& request,
                               BackendSuccessCallback<UnlinkAndroidDeviceIDResult> onSuccess,
                               BackendErrorCallback onError) override;
    void AddUsernamePassword(const AddUsernamePasswordRequest& request,
                             BackendSuccessCallback<AddUsernamePasswordResult> onSuccess,
                             BackendErrorCallback onError) override;
    void SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& request,
                                  BackendSuccessCallback<SendAccountRecoveryEmailResult> onSuccess,
                                  BackendErrorCallback onError) override;
    void AddOrUpdateContactEmail(const AddOrUpdateContactEmailRequest& request,
                                 BackendSuccessCallback<AddOrUpdateContactEmailResult> onSuccess,
                                 BackendErrorCallback onError) override;
    void GetAccountInfo(const GetAccountInfoRequest& request, BackendSuccessCallback<GetAccountInfoResult> onSuccess,
                        BackendErrorCallback onError) override;
    void GetPlayerProfile(const GetPlayerProfileRequest& request,
                          BackendSuccessCallback<GetPlayerProfileResult> onSuccess,
                          BackendErrorCallback onError) override;
    void GetUserData(const GetUserDataRequest& request, BackendSuccessCallback<GetUserDataResult> onSuccess,
                     BackendErrorCallback onError) override;
    void UpdateUserData(const UpdateUserDataRequest& request, BackendSuccessCallback<UpdateUserDataResult> onSuccess,
                        BackendErrorCallback onError) override;
    void GetTitleData(const GetTitleDataRequest& request, BackendSuccessCallback<GetTitleDataResult> onSuccess,
                      BackendErrorCallback onError) override;
    void GetCatalogItems(const GetCatalogItemsRequest& request, BackendSuccessCallback<GetCatalogItemsResult> onSuccess,
                         BackendErrorCallback onError) override;
    void GetTreatmentAssignment(const GetTreatmentAssignmentRequest& request,
                                BackendSuccessCallback<GetTreatmentAssignmentResult> onSuccess,
                                BackendErrorCallback onError) override;
    void DeletePlayer(const DeletePlayerRequest& request, BackendSuccessCallback<DeletePlayerResult> onSuccess,
                      BackendErrorCallback onError) override;
    void AddPlayerTag(const AddPlayerTagRequest& request, BackendSuccessCallback<AddPlayerTagResult> onSuccess,
                      BackendErrorCallback onError) override;
    void RemovePlayerTag(const RemovePlayerTagRequest& request, BackendSuccessCallback<RemovePlayerTagResult> onSuccess,
                         BackendErrorCallback onError) override;

    void ForgetAllCredentials() override;
    bool IsClientLoggedIn() const override;

    // "https://<titleId>.playfabapi.com" or the configured base URL, without a trailing '/'.
    const std::string& baseUrl() const;
    const std::string& titleId() const;
    // The player of the current session; empty when logged out.
    const std::string& playFabId() const;
    // Calls sent and not answered yet.
    std::size_t PendingCallCount() const;

private:
    enum class Auth { None, Session, Entity, Admin };
    struct State;

    // Posts `body` to /<api>/<operation>; onData gets the reply's "data" on success.
    void Send(std::string_view api, std::string_view operation, Auth auth, const nlohmann::json& body,
              std::function<void(const JsonValue& data)> onData, BackendErrorCallback onError);
    // A login-shaped call: keeps the session from the reply's data before onData runs.
    void SendLogin(std::string_view operation, const nlohmann::json& body,
                   std::function<void(const JsonValue& data)> onData, BackendErrorCallback onError);
    // Answers onError in a later frame without sending anything.
    void Refuse(std::string_view path, BackendError error, BackendErrorCallback onError);

    std::shared_ptr<State> state_;
};

}  // namespace engine
