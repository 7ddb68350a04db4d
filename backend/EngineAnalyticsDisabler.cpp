/*
 * Gives the start-up hook an empty body that changes no state.
 */
#include "backend/EngineAnalyticsDisabler.h"

void EngineAnalyticsDisabler::OnBeforeSceneLoad() {}
