#pragma once
// InAppNotification: one card of the notifications panel. Init(data) fills the title, the text and the
// date ("dd/MM/yyyy"; a day, month and year that are no calendar date print nothing) and, on a picture card
// (topImage set), shows loadingObj until the item's picture has come, then puts it into topImage and
// enables it (enabled empty when no picture came). A card destroyed before its picture comes is skipped.
// Main thread only.
#include <string>

#include "backend/InAppNotificationData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class InAppNotification : public engine::ScriptBehaviour {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> subtitleText;
    engine::Ref<engine::Text> dateText;
    engine::Ref<engine::Image> topImage;
    engine::Ref<engine::GameObject> loadingObj;

    InAppNotification() { OptOutOfFrameCalls(); }

    void Fields(engine::FieldVisitor& v) override;

    void Init(InAppNotificationData data);

    // The card's date text: "07/03/2023" for day 7, month 3, year 2023; empty when it is no calendar date.
    static std::string FormatDate(int year, int month, int day);
};
