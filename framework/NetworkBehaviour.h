#pragma once
// NetworkBehaviour: the base of the managers that talk to the backend. It gives them the two tests every
// fetch makes first:
// - IsInternetAvailable(): false whenever the platform reports no network at all, even if the last
//   connectivity poll succeeded; otherwise the poll's last result (true before any poll has run).
// - IsLoggedIn(): the logged-in flag of LoginManager's shared instance. The loading scene provides that
//   instance; without one this reads false (and logs an error, since the scene is then misconfigured).
// Its start and destroy handlers are empty; subclasses may override them without calling these.
#include "platform/engine/ScriptBehaviour.h"

class NetworkBehaviour : public engine::ScriptBehaviour {
public:
    bool IsInternetAvailable() const;
    bool IsLoggedIn() const;

protected:
    NetworkBehaviour() = default;

    void Start() override {}
    void OnDestroy() override {}
};
