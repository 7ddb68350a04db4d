/*
 * Fills one notification card and then waits for its picture. Init writes the texts at once, with
 * FormatDate building the date, and a card that has an image slot also starts a download whose
 * callback finishes the card later.
 */
#include "menu/InAppNotification.h"

#include <chrono>

#include <fmt/format.h>

void InAppNotification::Fields(engine::FieldVisitor& v) {
    engine::ScriptBehaviour::Fields(v);
    v.Field("titleText", titleText);
    v.Field("subtitleText", subtitleText);
    v.Field("dateText", dateText);
    v.Field("topImage", topImage);
    v.Field("loadingObj", loadingObj);
}

std::string InAppNotification::FormatDate(int year, int month, int day) {
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // The year bounds keep the text to four digits, and ok() catches days the month lacks:
    // 31/04/2023 passes the comparisons but April has 30 days, so the result is empty.
    if (year < 1 || year > 9999 || month < 1 || day < 1 || !date.ok()) return {};
    return fmt::format("{:02}/{:02}/{:04}", day, month, year);
}

void InAppNotification::Init(InAppNotificationData data) {
    if (engine::Text* text = titleText.Get()) text->SetText(data.title);
    if (engine::Text* text = subtitleText.Get()) text->SetText(data.subTitle);
    if (engine::Text* text = dateText.Get()) text->SetText(FormatDate(data.liveYear, data.liveMonth, data.liveDay));
    if (!topImage.Get()) return;
    if (engine::GameObject* loading = loadingObj.Get()) loading->SetActive(true);
    // The picture may arrive after the card is destroyed, so the callback holds a Ref and tests it
    // before touching any field.
    data.DownloadIcon([self = engine::Ref<InAppNotification>(this)](engine::Sprite* icon) {
        InAppNotification* card = self.Get();
        if (!card) return;
        if (engine::Image* image = card->topImage.Get()) {
            image->SetSprite(icon);
            image->SetEnabled(true);
        }
        if (engine::GameObject* loading = card->loadingObj.Get()) loading->SetActive(false);
    });
}
