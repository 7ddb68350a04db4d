#pragma once
// PlayFabManager: the backend connection of the single-scene story menu (a Singleton of the menu scene).
// For now it holds only the login state its readers test; logins, caches and the story-catalog load come
// with the story menu's backend work.
// - loggedIn: a login of this manager succeeded in this process (never cleared).
// - isConnected(): loggedIn and the platform reports a reachable network.
// - Main thread only.
#include "framework/InternetChecker.h"
#include "framework/Singleton.h"

class PlayFabManager : public Singleton<PlayFabManager> {
public:
    bool loggedIn = false;

    bool isConnected() const { return loggedIn && InternetChecker::InternetReachability() != 0; }
};
