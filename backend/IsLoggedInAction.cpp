/*
 * Answers a login query with exactly one event per entry, testing for a missing manager first
 * because the query needs an object to ask.
 */
#include "backend/IsLoggedInAction.h"

#include "backend/PlayFabManager.h"

void IsLoggedInAction::Fields(engine::FieldVisitor& v) {
    v.Field("yesEvent", yesEvent.name);
    v.Field("noEvent", noEvent.name);
    v.Field("errorEvent", errorEvent.name);
}

void IsLoggedInAction::OnEnter() {
    PlayFabManager* connection = PlayFabManager::Instance();
    if (!connection) {
        SendEvent(errorEvent);
        return;
    }
    SendEvent(connection->IsUserLoggedIn() ? yesEvent : noEvent);
}
