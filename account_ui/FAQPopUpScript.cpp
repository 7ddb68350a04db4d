#include "account_ui/FAQPopUpScript.h"

#include <array>

#include "account_ui/InfoTextSections.h"
#include "backend/TitleDataManager.h"
#include "platform/engine/GameObject.h"

namespace {

using Member = std::string(::FAQData::*);
struct Pair {
    Member question;
    Member answer;
};

constexpr std::array<Pair, 20> kPairs{{
    {&FAQData::Question1, &FAQData::Answer1},   {&FAQData::Question2, &FAQData::Answer2},
    {&FAQData::Question3, &FAQData::Answer3},   {&FAQData::Question4, &FAQData::Answer4},
    {&FAQData::Question5, &FAQData::Answer5},   {&FAQData::Question6, &FAQData::Answer6},
    {&FAQData::Question7, &FAQData::Answer7},   {&FAQData::Question8, &FAQData::Answer8},
    {&FAQData::Question9, &FAQData::Answer9},   {&FAQData::Question10, &FAQData::Answer10},
    {&FAQData::Question11, &FAQData::Answer11}, {&FAQData::Question12, &FAQData::Answer12},
    {&FAQData::Question13, &FAQData::Answer13}, {&FAQData::Question14, &FAQData::Answer14},
    {&FAQData::Question15, &FAQData::Answer15}, {&FAQData::Question16, &FAQData::Answer16},
    {&FAQData::Question17, &FAQData::Answer17}, {&FAQData::Question18, &FAQData::Answer18},
    {&FAQData::Question19, &FAQData::Answer19}, {&FAQData::Question20, &FAQData::Answer20},
}};

// The twelfth question runs straight into its answer.
constexpr std::size_t kShortGapQuestion = 12;

}  // namespace

std::string FAQPopUpScript::BuildText(const ::FAQData& record) {
    using namespace InfoTextSections;
    std::string text;
    AppendLineBreaks(text, 2);
    AppendSection(text, Bold("FAQ Copy : "), 2, Bold("Frequently Asked Questions : "), 1);
    for (std::size_t n = 1; n <= kPairs.size(); ++n) {
        const Pair& pair = kPairs[n - 1];
        AppendSection(text, record.*pair.question, n == kShortGapQuestion ? 1 : 2, record.*pair.answer, 2);
    }
    AppendSection(text, record.LastText, 1, record.Greetings, 1);
    return text;
}

void FAQPopUpScript::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("tap", tap);
    visitor.Field("FAQData", FAQData);
}

void FAQPopUpScript::Start() {
    if (engine::Button* button = tap.Get())
        button->onClick.AddListener([self = engine::Ref<FAQPopUpScript>(this)] {
            if (FAQPopUpScript* alive = self.Get()) alive->Close();
        });
    const TitleDataManager* titleData = TitleDataManager::SharedManager();
    engine::RichTextLabel* label = FAQData.Get();
    if (titleData && titleData->FaqData_() && label) label->SetText(BuildText(*titleData->FaqData_()));
}

void FAQPopUpScript::Close() { gameObject()->SetActive(false); }
