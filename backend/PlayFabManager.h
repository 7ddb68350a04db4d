#pragma once
// PlayFabManager: the backend connection of the single-scene story menu (a Singleton of the menu scene).
// For now it holds only the login state its readers test; logins, caches and the story-catalog load come
// with the story menu's backend work.
// - loggedIn: a login of this manager succeeded in this process (never cleared).
// - isConnected(): loggedIn and the platform reports a reachable network.
// - PlayFabId: the backend player id of the last processed login (empty until one).
// - IsUserLoggedIn(): an e-mail account is in use, i.e. the preference "user::email::key" exists (the
//   anonymous device login does not count).
// - Main thread only.
#include <string>

#include "framework/InternetChecker.h"
#include "framework/Singleton.h"
#include "platform/engine/PlayerPrefs.h"

class PlayFabManager : public Singleton<PlayFabManager> {
public:
    static constexpr const char* USER_EMAIL_KEY = "user::email::key";

    bool loggedIn = false;
    std::string PlayFabId;

    bool IsUserLoggedIn() const { return engine::PlayerPrefs::HasKey(USER_EMAIL_KEY); }

    bool isConnected() const { return loggedIn && InternetChecker::InternetReachability() != 0; }
};
