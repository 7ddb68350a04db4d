#pragma once
// UserDataManager: makes sure the backend user-data key `key` ("BookData") exists after every login of the
// story menu's backend connection: after each OnSuccessLogin it reads that one key and, when it is
// missing or empty, writes kEmptyBookData ({"root":{}}, eleven characters). A value that holds anything is
// never overwritten.
//
// - A Singleton on a scene object; subscribes to the PlayFabManager found when it wakes, or at its first
//   frame when none was found then (none at all: one error line, and it listens to nothing); keeps its
//   object across scene loads from its first frame, and unsubscribes when destroyed.
// - A failed read logs its report and writes nothing; the answer to the write is not looked at. The next
//   login checks again.
// - It uses the backend client's current session (whoever made it). Main thread only.
#include <string>

#include "framework/Singleton.h"
#include "platform/engine/Ref.h"

class PlayFabManager;

class UserDataManager : public Singleton<UserDataManager> {
public:
    static constexpr const char* kEmptyBookData = "{\"root\":{}}";

    std::string key = "BookData";
    std::string data;  // the value read at the last login

    UserDataManager();
    void Fields(engine::FieldVisitor& v) override;

    // The login handler: read `key`, create it when missing or empty.
    void OnLoginSuccess();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool Subscribe();
    engine::Ref<PlayFabManager> subscribedTo_;
};
