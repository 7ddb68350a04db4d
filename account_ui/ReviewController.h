#pragma once
// ReviewController: one row of the parents' reviews list: the reviewer's name, the date as written, the
// review, and under starHolder one copy of the star template star1 per star given (ShowReview).
// - A negative count shows no stars; more than kMaxStars shows kMaxStars.
// - Main thread only.
#include "backend/reviews_dataGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Text.h"

class ReviewController : public engine::ScriptBehaviour {
public:
    static constexpr int kMaxStars = 5;

    ReviewController() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> date;
    engine::Ref<engine::Text> review;
    engine::Ref<engine::GameObject> starHolder;
    engine::Ref<engine::GameObject> star1;

    void ShowReview(const reviews_data& record);

    void Fields(engine::FieldVisitor& visitor) override;
};
