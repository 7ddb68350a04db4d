/*
 * Accepts a player id and new-user flag, and discards both.
 */
#include "backend/AttributionMaster.h"

void AttributionMaster::SetUser(const std::string& /*playerId*/, bool /*isNewUser*/) {}
