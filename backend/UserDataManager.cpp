/*
 * Fills in a starter value for one user-data key after a login, as a chain of callbacks: the login
 * event starts a read, and the read's answer decides whether a write follows. Awake tries to
 * subscribe and Start tries once more if that found no connection. subscribedTo_ records the
 * outcome, and OnDestroy uses it to undo the binding.
 */
#include "backend/UserDataManager.h"

#include <cstdint>

#include "backend/BackendClient.h"
#include "backend/PlayFabManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/services/BackendDataRecords.h"
#include "platform/services/BackendError.h"

namespace {
constexpr std::uintptr_t kLoginTag = 1;
}  // namespace

UserDataManager::UserDataManager() { OptOutOfFrameCalls(); }

void UserDataManager::Fields(engine::FieldVisitor& v) {
    Singleton<UserDataManager>::Fields(v);
    v.Field("key", key);
}

void UserDataManager::Awake() { Subscribe(); }

void UserDataManager::Start() {
    // A connection that woke after this manager in the same scene load is found now.
    if (!subscribedTo_ && Subscribe())
        engine::Debug::Log("UserDataManager: found the PlayFabManager at the first frame");
    if (!subscribedTo_) engine::Debug::LogError("UserDataManager: no PlayFabManager to hear logins from");
    engine::Object::DontDestroyOnLoad(gameObject());
}

// Leaves everything untouched and returns false when there is no connection. subscribedTo_ is set
// only together with the binding, so Start can test it to avoid binding twice.
bool UserDataManager::Subscribe() {
    PlayFabManager* connection = PlayFabManager::Instance();
    if (!connection) return false;
    connection->OnSuccessLogin.AddBound(this, kLoginTag, [this] { OnLoginSuccess(); });
    subscribedTo_ = engine::Ref<PlayFabManager>(connection);
    return true;
}

void UserDataManager::OnDestroy() {
    if (PlayFabManager* connection = subscribedTo_.Get()) connection->OnSuccessLogin.RemoveAllBound(this);
    subscribedTo_ = {};
}

void UserDataManager::OnLoginSuccess() {
    // Emptied first so that a key absent from the answer leaves `data` empty, which is what the
    // check after the read relies on.
    data.clear();
    engine::GetUserDataRequest request;
    request.keys = {key};
    // The answer may arrive after this object is destroyed, hence the reference tested in each
    // callback. `asked` keeps lookup and write on the requested key even if `key` changes
    // meanwhile.
    const engine::Ref<UserDataManager> self(this);
    const std::string asked = key;
    BackendClient::Get().GetUserData(
        request,
        [self, asked](const engine::GetUserDataResult& result) {
            if (!self) return;
            if (auto found = result.data.find(asked); found != result.data.end()) self->data = found->second.value;
            // An absent key and a stored empty string both go on to the write; a stored "{}" has
            // two characters and is kept.
            if (!self->data.empty()) return;
            engine::UpdateUserDataRequest update;
            update.data[asked] = kEmptyBookData;
            BackendClient::Get().UpdateUserData(update, {}, {});
        },
        [self](const engine::BackendError& error) {
            if (!self) return;
            engine::Debug::LogError("UserDataManager: could not read the user data: " + error.GenerateErrorReport());
        });
}
