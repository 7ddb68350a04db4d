#include "framework/NetworkBehaviour.h"

#include "backend/LoginManager.h"
#include "framework/InternetChecker.h"
#include "platform/engine/Debug.h"

bool NetworkBehaviour::IsInternetAvailable() const {
    // The platform's quick answer wins: a device without a network is offline whatever the last poll said.
    if (InternetChecker::InternetReachability() == 0) return false;
    return InternetChecker::IsInternetAvailable();
}

bool NetworkBehaviour::IsLoggedIn() const {
    LoginManager* login = LoginManager::SharedManager();
    if (!login) {
        engine::Debug::LogError("NetworkBehaviour: no LoginManager in the scene, so the app counts as logged out");
        return false;
    }
    return login->IsLoggedIn();
}
