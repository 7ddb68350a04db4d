#pragma once
// AttributionMaster: the install-attribution hook. The desktop app has no attribution service, so every
// operation is empty; the story-menu login still calls SetUser after a login with a stored e-mail. It is a
// SelfCreationSingleton that nothing creates.
#include <string>

#include "framework/SelfCreationSingleton.h"

class AttributionMaster : public SelfCreationSingleton<AttributionMaster> {
public:
    AttributionMaster() { OptOutOfFrameCalls(); }

    // Does nothing.
    static void SetUser(const std::string& playerId, bool isNewUser);
};
