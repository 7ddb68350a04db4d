#pragma once
// NotificationManager: counts the books opened in the story menu, in the preference store
// ("notification_bookOpenedCount", and its target "notification_bookOpenedCountTarget", 2 unless stored).
//
// - A Singleton of the menu scene (found, never created). Both values are read at its first frame, or by
//   an increment that comes before it, so a book opened that early still counts from the stored value.
// - IncrementBookOpenedCount adds one, logs "(startStory)book count now is : <count>" and writes both
//   preferences. Check() does nothing (the prompt these numbers would drive is not part of the app).
// - IsSubscribed: whether the device is subscribed to push notifications (kept here; nothing sets it yet).
// - Main thread only.
#include "framework/Singleton.h"

class NotificationManager : public Singleton<NotificationManager> {
public:
    static constexpr const char* kCountKey = "notification_bookOpenedCount";
    static constexpr const char* kTargetKey = "notification_bookOpenedCountTarget";

    int bookOpenedCount = 0;
    int bookOpenedCountTarget = 2;
    bool IsSubscribed = false;

    NotificationManager();

    void IncrementBookOpenedCount();
    void Check() {}

protected:
    void Start() override;

private:
    void ReadStored();
    bool read_ = false;
};
