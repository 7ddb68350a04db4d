#pragma once
// EngineAnalyticsDisabler: the start-up hook that runs before the first scene loads. Our engine collects
// no analytics of its own, so there is nothing to switch off; the app calls it to keep the start-up order
// in one place.
class EngineAnalyticsDisabler {
public:
    EngineAnalyticsDisabler() = delete;

    // Does nothing.
    static void OnBeforeSceneLoad();
};
