/*
 * Fills one review row from a record: three texts, then the stars as copies of a template. A text
 * reference left unset skips only that text.
 */
#include "account_ui/ReviewController.h"

#include <algorithm>

#include "platform/serial/Instantiate.h"

void ReviewController::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("name", name);
    visitor.Field("date", date);
    visitor.Field("review", review);
    visitor.Field("starHolder", starHolder);
    visitor.Field("star1", star1);
}

void ReviewController::ShowReview(const reviews_data& record) {
    if (engine::Text* text = name.Get()) text->SetText(record.username);
    if (engine::Text* text = date.Get()) text->SetText(record.date);
    if (engine::Text* text = review.Get()) text->SetText(record.review);
    engine::GameObject* holder = starHolder.Get();
    engine::GameObject* star = star1.Get();
    if (!holder || !star) return;
    // Bounds the count from the record: 7 becomes 5, and -2 becomes 0, which makes no copy.
    const int stars = std::clamp(record.starsGiven, 0, kMaxStars);
    // Stars are added and never cleared, so call this once per row.
    for (int i = 0; i < stars; ++i)
        if (engine::GameObject* copy = engine::Instantiate(star, holder->transform())) copy->SetActive(true);
}
