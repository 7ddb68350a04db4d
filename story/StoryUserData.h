#pragma once
// StoryUserData: lets scene events and state machines read and write the signed-in player's backend user
// data by key, through PlayFabManager. Nothing in code calls it.
//
// - SetData logs the key and value, then sends one backend write of that key.
// - GetData answers from the user data fetched at the last login: the value, or empty text for a key that
//   is not there.
// - Without a PlayFabManager both log one warning and do nothing (GetData answers empty text).
// - Main thread only.
#include <string>

#include "platform/engine/ScriptBehaviour.h"

class StoryUserData : public engine::ScriptBehaviour {
public:
    StoryUserData() { OptOutOfFrameCalls(); }

    void SetData(const std::string& key, const std::string& value);
    std::string GetData(const std::string& key);
};
