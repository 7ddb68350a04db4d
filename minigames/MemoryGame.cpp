/*
 * Runs a pairs game: deals the cards, shows them for a moment, judges each guess and opens the
 * result panel. ResetGame clears the board and starts Deal, which lays out the grid, shuffles it
 * and ends in Hint; Hint unlocks play. From then on each picked card goes through CheckPair,
 * PairCheck judges the guess, and the last pair starts Completion. Waiting steps may outlive their
 * game, so ResetGame raises generation_, and Deal, PairCheck and Completion carry the number they
 * were started with to notice it. The padding must be set before SetupGame, since Deal reads it.
 */
#include "minigames/MemoryGame.h"

#include <algorithm>
#include <cmath>

#include "backend/ZorlaContentAnalytics_StepPages.h"
#include "framework/GenericExtMethod.h"
#include "minigames/Card.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/serial/Instantiate.h"
#include "platform/tasks/Tasks.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPathAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextGraphic.h"
#include "story/PlayAudio.h"
#include "story/SceneNavButtonMaster.h"
#include "story/StoryBase.h"

namespace {

void SetLabel(engine::TextGraphic* label, const std::string& text) {
    if (label) label->SetText(text);
}

// The extra step in height the padding takes, by rows (2, 3 or 4 rows).
float PaddingFactor(int rows) {
    // The result is the number of paddings taken off the play area's height. For 4 rows it equals
    // their three gaps; 3 rows have two gaps but take 2.5, and 2 rows have one but take 2.
    if (rows >= 4) return 3.0f;
    if (rows == 3) return 2.5f;
    return 2.0f;
}

}  // namespace

// ---- settings and labels ----

std::pair<int, int> MemoryGame::GridFor(int cards) {
    // Rows come first, then columns: 12 cards make 3 rows of 4. A count that is not listed gets 2
    // by 2.
    switch (cards) {
        case 4: return {2, 2};
        case 6: return {2, 3};
        case 8: return {2, 4};
        case 10: return {2, 5};
        case 12: return {3, 4};
        case 14: return {2, 7};
        case 16: return {4, 4};
        case 18: return {3, 6};
        case 20: return {4, 5};
        case 22: return {4, 6};
        case 24: return {4, 6};
        case 32: return {4, 8};
        default: return {2, 2};
    }
}

void MemoryGame::SetIsAllowedInteract(bool allowed) {
    // Stored before the event, so handlers that ask already read the new state. The event goes out
    // on each call, changed or not.
    allowedInteract_ = allowed;
    if (allowed)
        OnAllowedInteract.Invoke();
    else
        OnDisallowedInteract.Invoke();
}

void MemoryGame::SetupGame(int cards) {
    totalCards = cards;
    ResetGame();
}

void MemoryGame::SetupGameSettings(const RemoteTextLoaderManager::MemoryGameData& data) {
    // Only stores the values: the padding shows with the next deal, while UncoverTime is read at
    // each wrong guess.
    Padding = data.Padding;
    UncoverTime = data.UncoverTime;
    ShowHintTime = data.ShowHintTime;
}

void MemoryGame::SetDifficultyText(const std::string& name) {
    difficulty = name;
    SetLabel(TextDifficulty.Get(), "Difficulty: " + name);
}

std::string MemoryGame::TaskTag() const { return "MemoryGame#" + std::to_string(gameObject()->GetInstanceID()); }

void MemoryGame::Start() {
    if (!CompleteUI) return;
    engine::Button* reset = nullptr;
    for (engine::Button* button : CompleteUI->GetComponentsInChildren<engine::Button>(true))
        if (button->gameObject()->name() == "Reset") reset = button;
    if (!reset) return;
    engine::Ref<MemoryGame> self(this);
    // The button may outlive the game, so the listener holds a reference and checks it. It only
    // restarts the analytics; it does not deal.
    reset->onClick.AddListener([self] {
        if (self) self->RestartAnalytics();
    });
}

// ---- a new game ----

void MemoryGame::ResetGame() {
    // Old work is stopped in two ways: the tag ends a deal or hint still running, and the new
    // generation makes untagged pair checks and completions quit at their next check.
    engine::Tasks::KillByTag(TaskTag());
    ++generation_;
    completing_ = false;
    OnReset.Invoke();
    if (engine::Slider* timer = TimerUI.Get()) {
        // The hint's tween writes to the slider, so it has to end before the value is set back to
        // full.
        engine::Tweens::Kill(timer);
        timer->SetValue(1.0f);
    }
    if (CompleteUI) CompleteUI->SetActive(false);
    SetLabel(TextTotalMoves.Get(), "Moves: 0");
    SetLabel(TextCardAnswer.Get(), "");
    totalMoves = 0;
    cacheCard = {};
    currentRevealedCardID.reset();

    // Deal shifts this object by half the grid to centre it; without going back to the start the
    // shift would add up game after game.
    transform()->SetLocalPosition({0, 0, -0.01f});

    for (const engine::Ref<engine::GameObject>& card : cardsSpawned)
        if (card) engine::Object::Destroy(card.Get());
    cardsSpawned.clear();
    guessRevealedCards.clear();
    revealedCards.clear();
    originalPositionOrder.clear();

    engine::Tasks::Run(Deal(generation_), TaskTag());
}

float MemoryGame::PlayAreaHeight() const {
    // Takes the nearest collider, starting with this object. The height is in world units: a box
    // 10 high at scale 0.5 gives 5, and fabs keeps a flipped one positive.
    for (engine::Transform* t = transform(); t; t = t->parent())
        if (auto* box = t->gameObject()->GetComponent<engine::BoxCollider2D>())
            return box->size().y * std::fabs(t->lossyScale().y);
    return 0.0f;
}

engine::TaskRoutine MemoryGame::Deal(std::uint64_t generation) {
    if (totalCards % 2 != 0 || totalCards < 0) {
        engine::Debug::Log("Number of cards must be even");
        ShowStepButtons();
        co_return;
    }
    if (CardsData.empty() || !cardTemplate) {
        engine::Debug::LogWarning(std::string("MemoryGame: ") +
                                  (CardsData.empty() ? "no card faces" : "no card template") +
                                  " to deal; choose another level");
        ShowStepButtons();
        co_return;
    }

    const auto [rows, columns] = GridFor(totalCards);
    engine::Transform* parent = transform()->parent();
    // Has to come before the positions and the play area are read, or the last game's ratio would
    // be mixed into them.
    if (parent) parent->SetLocalScale({1, 1, 1});

    const engine::Vector2 size = CardBack ? CardBack->worldSize() : engine::Vector2(1, 1);
    const float w = size.x, h = size.y;
    const float ex = w / 2.0f, ey = h / 2.0f;
    const engine::Vector3 origin = transform()->position();
    // Half a card in from the origin, so that with cards centred on their position the grid's
    // lower left corner lies on the origin.
    const engine::Vector3 first(origin.x + ex, origin.y + ey, origin.z);

    const float area = PlayAreaHeight();
    float ratio = 1.0f;
    // With a height of 10, 2 rows, padding 0.5 and cards 2 high the ratio is (10 - 2 * 0.5) / 2 /
    // 2 = 2.25; the parent is scaled by it once the cards are placed.
    if (area > 0.0f && h > 0.0f)
        ratio = (area - PaddingFactor(rows) * Padding) / static_cast<float>(rows) / h;
    else
        engine::Debug::LogWarning("MemoryGame: no play area (box collider) above the game; the grid keeps its size");
    // Negated so that NaN is caught as well; isfinite takes care of infinity.
    if (!(ratio > 0.0f) || !std::isfinite(ratio)) {
        // A padding as large as the play area would shrink the board to nothing or turn it inside out.
        engine::Debug::LogWarning("MemoryGame: a padding of " + std::to_string(Padding) +
                                  " leaves no room in the play area; the grid keeps its size");
        ratio = 1.0f;
    }

    if (RandomBackgroudColor) GenericExtMethod::Shuffle(CardsBackgroundColor);
    // With more faces than pairs only the front of the list is dealt, so the shuffle also chooses
    // which faces appear.
    GenericExtMethod::Shuffle(CardsData);

    const engine::Vector3 right = engine::Vector3::Right(), up = engine::Vector3::Up();
    std::size_t face = 0, colour = 0;
    bool wrapped = false;
    int dealt = 0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            const engine::Vector3 position =
                first + right * (static_cast<float>(j) * (w + Padding)) + up * (static_cast<float>(i) * (h + Padding));
            engine::GameObject* object =
                engine::Instantiate(cardTemplate.Get(), position, engine::Quaternion::Identity(), transform());
            if (!object) continue;
            object->SetActive(true);
            // The two cards dealt one after the other share a face: "Pair<n>A" and "Pair<n>B".
            object->SetName("Pair" + std::to_string(dealt / 2) + (dealt % 2 == 0 ? "A" : "B"));
            cardsSpawned.emplace_back(object);
            originalPositionOrder.push_back(object->transform()->localPosition());

            const MemoryCardData& data = CardsData[face];
            if (Card* card = object->GetComponent<Card>()) {
                engine::Color background = data.BGColor;
                // Take 8 cards, 3 faces and 5 colours: the pairs get faces 0, 1, 2, 0 and colours
                // 0, 1, 2, 0. Without wrapped the last pair would get colour 3 and differ from the
                // first, which has the same face.
                if (RandomBackgroudColor) {
                    const std::size_t colours = CardsBackgroundColor.size();
                    if (colours == 0)
                        background = card->BackgroundColor ? card->BackgroundColor->color() : data.BGColor;
                    else
                        // Once the faces wrapped the colour follows the face; with fewer colours than faces it
                        // wraps too, so equal faces keep equal colours.
                        background = CardsBackgroundColor[wrapped ? face % colours : colour % colours];
                }
                card->Init(static_cast<int>(face), CardBack.Get(), data.Sprite.Get(), background, data, this);
            }
            if (++dealt % 2 == 0) {
                if (face + 1 >= CardsData.size()) {
                    face = 0;
                    wrapped = true;
                } else {
                    ++face;
                }
                ++colour;
                if (RandomBackgroudColor && colour >= CardsBackgroundColor.size()) colour = 0;
            }
        }

    co_await engine::Tasks::WaitFrame();
    co_await engine::Tasks::WaitFrame();
    if (generation != generation_) co_return;

    SetIsAllowedInteract(false);
    // The loop put the cards of a pair into consecutive slots, so until here the pairs lie in
    // order.
    ShufflePosition();

    // Gaps lie only between cards: 4 columns of width 2 with padding 0.5 span 4 * 2.5 - 0.5 = 9.5,
    // so the object moves 4.75 to the left. This is done at scale 1; the parent's scale then
    // resizes cards and shift alike, which keeps the grid centred.
    const float gridWidth = (w + Padding) * static_cast<float>(columns) - Padding;
    const float gridHeight = (h + Padding) * static_cast<float>(rows) - Padding;
    transform()->SetPosition(transform()->position() - right * (gridWidth / 2.0f) - up * (gridHeight / 2.0f));
    if (parent) parent->SetLocalScale({ratio, ratio, 1});
    if (TimerUI) TimerUI->gameObject()->SetActive(true);

    co_await engine::Tasks::WaitSeconds(kHintDelaySeconds);
    // Hint does not check the generation itself, so it relies on running inside this tagged task,
    // which ResetGame kills.
    co_await Hint();
}

void MemoryGame::ShufflePosition() {
    std::vector<engine::Vector3> positions = originalPositionOrder;
    GenericExtMethod::Shuffle(positions);
    for (std::size_t i = 0; i < cardsSpawned.size() && i < positions.size(); ++i)
        if (cardsSpawned[i]) cardsSpawned[i]->transform()->SetLocalPosition(positions[i]);
}

void MemoryGame::ShowAllFronts(bool fronts) {
    for (const engine::Ref<engine::GameObject>& object : cardsSpawned) {
        if (!object) continue;
        if (Card* card = object->GetComponent<Card>()) {
            if (fronts)
                card->RevealCard();
            else
                card->UnRevealCard();
        }
    }
}

engine::TaskRoutine MemoryGame::Hint() {
    OnHintShowed.Invoke();
    if (engine::Slider* timer = TimerUI.Get()) {
        engine::Ref<engine::Slider> bar(timer);
        // Runs the bar from its value, full after a reset, down to 0 in step with the face-up
        // time. The target lets Tweens::Kill(timer) find this tween, here and in ResetGame.
        engine::Tween::To([bar] { return bar ? bar->value() : 0.0f; },
                          [bar](float value) {
                              if (bar) bar->SetValue(value);
                          },
                          0.0f, ShowHintTime)
            ->SetEase(engine::Ease::Linear)
            ->SetTarget(timer);
    }
    ShowAllFronts(true);
    co_await engine::Tasks::WaitSeconds(ShowHintTime);
    OnHintShowedComplete.Invoke();
    if (engine::Slider* timer = TimerUI.Get()) {
        engine::Tweens::Kill(timer);
        timer->gameObject()->SetActive(false);
        timer->SetValue(1.0f);
    }
    ShowAllFronts(false);
    SetIsAllowedInteract(true);
}

// ---- guesses ----

void MemoryGame::CheckPair(Card* card) {
    if (!card) return;
    // cacheCard holds the card picked last in the open guess, so picking it again costs no move.
    if (cacheCard.Get() == card) {
        engine::Debug::Log("skip same card guess");
        return;
    }
    OnGuess.Invoke();
    // Each card counts, not each pair: finding one pair at the first try shows 2 moves.
    ++totalMoves;
    SetLabel(TextTotalMoves.Get(), "Moves: " + std::to_string(totalMoves));
    // Untagged: a reset does not stop it, so it carries the game it belongs to.
    engine::Tasks::Run(PairCheck(engine::Ref<Card>(card), generation_));
}

engine::TaskRoutine MemoryGame::PairCheck(engine::Ref<Card> card, std::uint64_t generation) {
    if (generation != generation_ || !card) co_return;
    cacheCard = card;
    guessRevealedCards.push_back(card);
    // With two cards up play is locked until they are judged; it opens again once the guess is
    // cleared.
    if (guessRevealedCards.size() == 2) SetIsAllowedInteract(false);

    // The first card only leaves its ID here and returns at the size check below; the second is
    // compared with it.
    if (!currentRevealedCardID) {
        currentRevealedCardID = card->GetID();
    } else if (*currentRevealedCardID == card->GetID()) {
        for (const engine::Ref<Card>& guessed : guessRevealedCards) revealedCards.push_back(guessed);
        if (AudioScript) AudioScript->PlayOverride(card->data.Audio.Get());
        SetLabel(TextCardAnswer.Get(), card->data.Text);
        for (const engine::Ref<Card>& guessed : guessRevealedCards)
            if (guessed) guessed->Correct();
        co_await engine::Tasks::WaitFrame();
        if (generation != generation_) co_return;
    } else {
        OnWrong.Invoke();
        co_await engine::Tasks::WaitSeconds(UncoverTime);
        // A reset or a new level meanwhile: those cards are gone and the guess is the new game's.
        if (generation != generation_) co_return;
        const std::vector<engine::Ref<Card>> guess = guessRevealedCards;
        for (const engine::Ref<Card>& guessed : guess)
            if (guessed) guessed->Wrong();
        OnCardsUnrevealed.Invoke();
    }

    if (guessRevealedCards.size() < 2) co_return;
    // These three describe the open guess and are cleared together; a cacheCard left over would
    // make CheckPair skip that card as the start of the next guess.
    cacheCard = {};
    guessRevealedCards.clear();
    currentRevealedCardID.reset();
    SetIsAllowedInteract(true);
    co_await engine::Tasks::WaitFrame();
    if (generation != generation_) co_return;
    // Covers the pairs found earlier too, so Disabled is called on them again after each finished
    // guess.
    for (const engine::Ref<Card>& found : revealedCards)
        if (found) found->Disabled();
    // With 12 cards the sixth pair brings the list to 12. completing_ lets the end start once per
    // game, and ResetGame clears it.
    if (static_cast<int>(revealedCards.size()) >= totalCards && !completing_) {
        completing_ = true;
        StartCoroutine(Completion(generation));
    }
}

engine::Routine MemoryGame::Completion(std::uint64_t generation) {
    OnComplete.Invoke();
    if (ZorlaContentAnalytics_StepPages* analytics = Analytics()) analytics->ContentFinish();
    co_await engine::WaitForSeconds(kCompletePanelDelaySeconds);
    // A reset during the delay has started another game, which must not get this one's result
    // panel.
    if (generation != generation_) co_return;
    SetLabel(CompleteUI_Moves.Get(), std::to_string(totalMoves));
    SetLabel(CompleteUI_Difficulty.Get(), difficulty);
    if (CompleteUI) {
        CompleteUI->SetActive(true);
        if (auto* animation = CompleteUI->GetComponentInChildren<engine::TweenPathAnimation>(true)) animation->DOPlay();
    }
    ShowStepButtons();
}

// ---- the story around the game ----

void MemoryGame::BackToLevelSelection() {
    RestartAnalytics();
    if (CompleteUI) CompleteUI->SetActive(false);
    if (StoryBase* story = StoryBase::Instance()) story->Backward();
}

ZorlaContentAnalytics_StepPages* MemoryGame::Analytics() {
    // Looked up again on each call as long as none is found, so callers check for null.
    if (!analyticScript) analyticScript = engine::FindObjectOfType<ZorlaContentAnalytics_StepPages>();
    return analyticScript.Get();
}

void MemoryGame::RestartAnalytics() {
    ZorlaContentAnalytics_StepPages* analytics = Analytics();
    if (!analytics) {
        engine::Debug::Log("MemoryGame: no content analytics in the scene; the new game is not reported");
        return;
    }
    analytics->ResetState();
    analytics->ContentStarted();
}

void MemoryGame::ShowStepButtons() {
    if (SceneNavButtonMaster* buttons = SceneNavButtonMaster::Instance()) buttons->EnableBoth();
}

void MemoryGame::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    // The strings are the keys of the stored fields, so their spelling, RandomBackgroudColor
    // included, has to stay in line with the data. Values that belong to one running game, such as
    // totalMoves, are not listed.
    visitor.Field("Padding", Padding);
    visitor.Field("UncoverTime", UncoverTime);
    visitor.Field("ShowHintTime", ShowHintTime);
    visitor.Field("totalCards", totalCards);
    visitor.Field("cardTemplate", cardTemplate);
    engine::SpriteRefAccess::Visit(visitor, "CardBack", CardBack);
    visitor.Field("TextDifficulty", TextDifficulty);
    visitor.Field("TextTotalMoves", TextTotalMoves);
    visitor.Field("TextCardAnswer", TextCardAnswer);
    visitor.Field("AudioScript", AudioScript);
    visitor.Field("CompleteUI", CompleteUI);
    visitor.Field("CompleteUI_Moves", CompleteUI_Moves);
    visitor.Field("CompleteUI_Difficulty", CompleteUI_Difficulty);
    visitor.Field("TimerUI", TimerUI);
    visitor.Field("EnableBorder", EnableBorder);
    visitor.Field("BorderColor", BorderColor);
    visitor.Field("EnableBGColor", EnableBGColor);
    visitor.Field("RandomBackgroudColor", RandomBackgroudColor);
    visitor.Field("CardsBackgroundColor", CardsBackgroundColor);
    visitor.Field("CardsData", CardsData);
    visitor.Field("analyticScript", analyticScript);
    visitor.Field("OnAllowedInteract", OnAllowedInteract);
    visitor.Field("OnDisallowedInteract", OnDisallowedInteract);
    visitor.Field("OnGuess", OnGuess);
    visitor.Field("OnWrong", OnWrong);
    visitor.Field("OnCardsUnrevealed", OnCardsUnrevealed);
    visitor.Field("OnHintShowed", OnHintShowed);
    visitor.Field("OnHintShowedComplete", OnHintShowedComplete);
    visitor.Field("OnReset", OnReset);
    visitor.Field("OnComplete", OnComplete);
}

void MemoryGame::RegisterMethods() {
    // The static local runs this once. The && chain stops at the first Register that returns
    // false, leaving the names after it unregistered.
    static const bool registered =
        engine::MethodRegistry::Register<MemoryGame>("ResetGame", &MemoryGame::ResetGame) &&
        engine::MethodRegistry::Register<MemoryGame>("SetupGame", &MemoryGame::SetupGame) &&
        engine::MethodRegistry::Register<MemoryGame>("SetDifficultyText", &MemoryGame::SetDifficultyText) &&
        engine::MethodRegistry::Register<MemoryGame>("ShufflePosition", &MemoryGame::ShufflePosition) &&
        engine::MethodRegistry::Register<MemoryGame>("BackToLevelSelection", &MemoryGame::BackToLevelSelection);
    (void)registered;
}
