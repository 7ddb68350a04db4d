// Progression cards and the panel that counts them: the bar's tweens and completion, card creation on the
// panel's subscene, counting finished tasks once, restarting, and the draggable show/tuck panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page/PuzzleAnswerMultiple.h"
#include "page/PuzzleComponent.h"
#include "page/PuzzleProgression.h"
#include "page/PuzzleProgressionUI.h"
#include "platform/engine/Debug.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "story/StoryStepMaster.h"
#include "tests/page/PuzzleFixture.h"

namespace {

using pagetest::TapPart;
using Type = PuzzleAnswerMultiple::PuzzleAnswerMultipleType;

// Runs progression cards, the panel that counts them and its draggable frame on the fixture's
// clock. Panel() builds a master, a sleeping progression and its tasks, then wakes the progression
// once everything is wired. A test enters subscene 2 so that the cards are made, then taps parts:
// the part reports to its puzzle, the card's bar moves, and a bar that reaches full raises the
// count. The journal records counts and completion in the order they are raised, so tests must let
// enough seconds pass for the bars before they compare it.
class ProgressionPanel : public pagetest::PuzzleFixture {
protected:
    // A card with a bar, not bound to anything; inactive when it is to serve as a template.
    static PuzzleComponent* Card(const std::string& name, bool active = true) {
        // The card stays asleep until its bar and thumbnail parent are assigned, so it never wakes
        // with those fields empty.
        auto* card = Asleep<PuzzleComponent>(name);
        auto* bar = engine::GameObject::Create("Bar");
        bar->transform()->SetParent(card->transform(), false);
        card->ProgressBar = engine::Ref<engine::Image>(bar->AddComponent<engine::Image>());
        card->ProgressBar->SetFillAmount(0.0f);
        auto* thumbnail = engine::GameObject::Create("Thumbnail");
        thumbnail->transform()->SetParent(card->transform(), false);
        card->PuzzleImageParent = engine::Ref<engine::GameObject>(thumbnail);
        if (active) Wake(card);
        return card;
    }
    static float Fill(PuzzleComponent* card) { return card->ProgressBar->fillAmount(); }

    // A master over one story scene with a panel of `tasks.size()` tasks for subscene 2; each task is a
    // PuzzleAnswerMultiple over parts of its own with the given answers and type.
    PuzzleProgression* Panel(const std::vector<std::pair<Type, std::string>>& tasks) {
        master = engine::GameObject::Create("Master")->AddComponent<StoryStepMaster>();
        master->FirstStep = 1;
        master->LastStep = 3;
        // Parenting is the only tie to the master made here; no field is assigned. The progression
        // sleeps until its tasks and listeners are in place.
        auto* progression = Asleep<PuzzleProgression>("Progression", master->transform());
        auto* panelObject = engine::GameObject::Create("Panel");
        panelObject->transform()->SetParent(progression->transform(), false);
        progression->Panel = engine::Ref<engine::GameObject>(panelObject);
        progression->ContentParent = engine::Ref<engine::Transform>(panelObject->transform());
        progression->PuzzleComponentTemplate = engine::Ref<PuzzleComponent>(Card("CardTemplate", false));
        progression->SubsceneNo = 2;
        for (const auto& [type, answers] : tasks) {
            // Each task gets its own pair of parts, so Tap(0, 'A') and Tap(1, 'A') reach different
            // objects although both are named "A".
            auto taskParts = Parts("AB");
            auto* puzzle = Asleep<PuzzleAnswerMultiple>("Task");
            puzzle->type = type;
            puzzle->puzzleComponents = Transforms(taskParts);
            // A letter becomes an index by its distance from 'A', so "AB" picks parts 0 and 1.
            // Only A and B are valid, since just two parts exist.
            for (char a : answers)
                puzzle->answers.emplace_back(taskParts[static_cast<std::size_t>(a - 'A')]->transform());
            Wake(puzzle);
            puzzles.push_back(puzzle);
            parts.push_back(taskParts);
            PuzzleComponentData data;
            data.puzzleBase = engine::Ref<PuzzleBase>(puzzle);
            progression->PuzzleComponentDatas.push_back(data);
        }
        // The listener reads the percentage while the count is being raised, so the journal also
        // checks that progression is updated before the event goes out.
        progression->OnPuzzleProgressionValueChange.AddListener([this, progression](int count) {
            journal.push_back("count " + std::to_string(count) + " at " +
                              std::to_string(static_cast<int>(progression->progression)) + "%");
        });
        Log(progression->OnCompleted, "completed");
        Wake(progression);
        // One frame passes before the test raises any subscene event on the master.
        Frames(1);
        return progression;
    }
    void Tap(std::size_t task, char part) { parts[task][static_cast<std::size_t>(part - 'A')]->Tap(); }

    StoryStepMaster* master = nullptr;
    // puzzles and parts share one index, the task's position in the list given to Panel().
    std::vector<PuzzleAnswerMultiple*> puzzles;
    std::vector<std::vector<TapPart*>> parts;
};

// ---- the bar ----

TEST_F(ProgressionPanel, TheBarFillsOverItsProgressPlusOneSecondAndCompletesOnlyAtFull) {
    // The two times are added up: a row is checked at `before` and again at `before + after`,
    // which places the end of the tween between them.
    struct Case {
        const char* name;
        float start;
        std::vector<float> calls;
        double before;  // seconds after which the bar has not yet finished
        double after;   // seconds after which it has
        float fill;
        int completions;
    };
    // The first row should end at 1.5 + 1 = 2.5 s and is checked at 2.4 and 2.6 s; its fill stops
    // at 1 although 1.5 was asked for. The third row ends at 1 + 1 = 2 s, counted from the second
    // call, and is checked at 1.9 and 2.1 s.
    const std::vector<Case> cases = {
        {"1.5 fills to 1 over 2.5 s", 0.0f, {1.5f}, 2.4, 0.2, 1.0f, 1},
        {"-1 empties at once and completes nothing", 0.5f, {-1.0f}, 0.0, 3.0, 0.0f, 0},
        {"0.5 then 1 at once: the first stops, one completion after 2 s", 0.0f, {0.5f, 1.0f}, 1.9, 0.2, 1.0f, 1},
        {"0.5 fills to half over 1.5 s", 0.0f, {0.5f}, 1.4, 0.2, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* card = Card("Card");
        // The row that empties the bar starts at 0.5, since a bar already at 0 could not show the
        // change.
        card->ProgressBar->SetFillAmount(c.start);
        int completions = 0;
        card->OnComplete.Add([&] { ++completions; });
        // No time passes between the calls, so a second value arrives while the first tween is
        // still at its beginning.
        for (float amount : c.calls) card->UpdateProgressBar(amount);
        // A `before` of 0 marks the row whose value must be reached without any time passing.
        if (c.before > 0.0) {
            Seconds(c.before);
            EXPECT_NE(Fill(card), c.fill);
            EXPECT_EQ(completions, 0);
        } else {
            EXPECT_EQ(Fill(card), c.fill) << "at once";
        }
        Seconds(c.after);
        EXPECT_FLOAT_EQ(Fill(card), c.fill);
        EXPECT_EQ(completions, c.completions);
        // Three more seconds outlast every tween in the table, so a stopped tween that still ran
        // on would show up as an extra completion.
        Seconds(3.0);
        EXPECT_EQ(completions, c.completions) << "no later completion";
    }
}

TEST_F(ProgressionPanel, TheSameValueTwiceDoesNothingTheSecondTime) {
    auto* card = Card("Card");
    int completions = 0;
    card->OnComplete.Add([&] { ++completions; });
    card->UpdateProgress(false);
    Seconds(3.0);
    EXPECT_EQ(Fill(card), 0.0f) << "an unfinished task shows nothing";
    card->UpdateProgress(true);
    Seconds(2.1);
    // UpdateProgress(true) has already brought the bar to 1. Had this call started another 2 s
    // tween, it would have ended within the next 2.1 s and made the completions 2.
    card->UpdateProgressBar(1.0f);
    Seconds(2.1);
    EXPECT_EQ(completions, 1);
}

TEST_F(ProgressionPanel, TheThumbnailIsTheOverrideSpriteOrElseThePartsSprite) {
    auto* part = engine::GameObject::Create("Part")->AddComponent<TapPart>();
    part->gameObject()->AddComponent<engine::SpriteRenderer>();
    // The second pass sets the override flag but gives no sprite, so the card has to fall back to
    // the part's renderer just as in the first pass.
    for (bool overrideWithoutSprite : {false, true}) {
        SCOPED_TRACE(overrideWithoutSprite ? "override set without a sprite" : "no override");
        auto* card = Card("Card");
        PuzzleComponentData data;
        data.puzzleComponent = engine::Ref<IPuzzleComponent>(part);
        data.overrideThumbnail = overrideWithoutSprite;
        card->Init(nullptr, data);
        // Card() puts no Image on the thumbnail object, so finding one shows that the card made
        // it.
        EXPECT_NE(card->PuzzleImageParent->GetComponent<engine::Image>(), nullptr) << "the part's sprite renderer";
        // Both passes use the same part, so its reference must move on to the newer card.
        EXPECT_EQ(part->card.Get(), card) << "a part-bound card lets the part drive it";
    }
}

// ---- the panel ----

TEST_F(ProgressionPanel, CardsAreMadeOnTheFirstEntryOfThePanelsSubsceneOnly) {
    auto* progression = Panel({{Type::CompleteOne, "A"}, {Type::CompleteOne, "A"}, {Type::CompleteOne, "A"}});
    EXPECT_FALSE(progression->Panel->activeSelf()) << "hidden until its subscene";
    master->OnEnterSubscene.Invoke(1);
    EXPECT_FALSE(progression->Panel->activeSelf()) << "another subscene does not show it";
    master->OnEnterSubscene.Invoke(2);
    EXPECT_TRUE(progression->Panel->activeSelf());
    // Leaving is a separate event from entering: the panel hides here even though the number
    // passed is its own subscene.
    master->OnChangeSubscene.Invoke(2);
    EXPECT_FALSE(progression->Panel->activeSelf());
    master->OnEnterSubscene.Invoke(2);
    EXPECT_TRUE(progression->Panel->activeSelf());
    // Making the cards again on the second entry would give 6. The template was created outside
    // the content parent, so it does not add to the child count.
    EXPECT_EQ(progression->Cards().size(), 3u);
    EXPECT_EQ(progression->ContentParent->childCount(), 3) << "cards are made once";
}

TEST_F(ProgressionPanel, ThePanelCountsFinishedTasksAndCompletesWithTheLast) {
    auto* progression = Panel({{Type::CompleteOne, "A"}, {Type::CompleteOne, "A"}, {Type::CompleteOne, "A"}});
    master->OnEnterSubscene.Invoke(2);
    Tap(0, 'A');
    // A bar going to 1 takes 2 s, and the task is counted only when the bar is full; 1 of 3 then
    // shows as 33%.
    Seconds(2.1);
    EXPECT_EQ(Journal(), "count 1 at 33%");
    // Both bars run side by side, yet each task must raise its own count: 2 of 3 rounds to 67%,
    // and the third gives 100%.
    Tap(1, 'A');
    Tap(2, 'A');
    Seconds(2.1);
    EXPECT_EQ(Journal(), "count 1 at 33%, count 2 at 67%, count 3 at 100%, completed");
    EXPECT_TRUE(progression->GetPuzzleState());
    // This progress runs from 0 to 1, whereas the progression field holds a percentage.
    EXPECT_FLOAT_EQ(progression->GetPuzzleProgress(), 1.0f);
}

TEST_F(ProgressionPanel, ATaskRestartedAndFinishedAgainIsNotCountedTwice) {
    // The first task needs both parts, so it can stand at half; the other two are finished by a
    // single tap.
    auto* progression = Panel({{Type::CompleteAll, "AB"}, {Type::CompleteOne, "A"}, {Type::CompleteOne, "A"}});
    master->OnEnterSubscene.Invoke(2);
    Tap(0, 'A');
    Tap(0, 'B');
    Tap(1, 'A');
    Seconds(2.1);
    EXPECT_EQ(progression->componentProgression, 2);

    puzzles[0]->RestartForce();  // the task alone, not the panel
    Tap(0, 'A');
    // Going to 0.5 takes 0.5 + 1 = 1.5 s, so the half-way tween is over before the second tap
    // sends the bar to 1.
    Seconds(1.6);  // the bar goes back to half
    Tap(0, 'B');
    Seconds(2.1);  // and fills again
    EXPECT_EQ(Fill(progression->Cards()[0].Get()), 1.0f);
    EXPECT_EQ(progression->componentProgression, 2) << "the first task was counted already";
    Tap(2, 'A');
    Seconds(2.1);
    EXPECT_EQ(Journal(), "count 1 at 33%, count 2 at 67%, count 3 at 100%, completed");
    // Counting the first task again would make 4 counts for 3 tasks, or 133%.
    EXPECT_LE(progression->progression, 100.0f);
}

TEST_F(ProgressionPanel, RestartingASolvedPanelEmptiesEveryBarRestartsItsTasksAndAllowsANewCompletion) {
    auto* progression = Panel({{Type::CompleteOne, "A"}, {Type::CompleteOne, "A"}, {Type::CompleteOne, "A"}});
    master->OnEnterSubscene.Invoke(2);
    for (std::size_t task = 0; task < 3; ++task) Tap(task, 'A');
    Seconds(2.1);
    // The restart is only meaningful from a solved panel, so the test stops here if that was not
    // reached.
    ASSERT_TRUE(progression->GetPuzzleState());

    journal.clear();
    progression->RestartForce();
    EXPECT_FALSE(progression->GetPuzzleState());
    // No time has passed since the restart, so the bars must be emptied at once and not by a
    // tween.
    for (const auto& card : progression->Cards()) EXPECT_EQ(Fill(card.Get()), 0.0f);
    for (auto* puzzle : puzzles) EXPECT_FALSE(puzzle->IsCompleted()) << "each task restarts with the panel";
    for (std::size_t task = 0; task < 3; ++task) Tap(task, 'A');
    Seconds(2.1);
    // Counting starts from 1 again, so the restart must also forget which tasks were already
    // counted.
    EXPECT_EQ(Journal(), "count 1 at 33%, count 2 at 67%, count 3 at 100%, completed");
}

TEST_F(ProgressionPanel, ProgressRoundsToWholePercentHalvesToEven) {
    // Eight tasks make steps of 12.5%, which produces exact halves: 12.5 goes down to 12, 25
    // stays, and 37.5 goes up to 38.
    std::vector<std::pair<Type, std::string>> tasks(8, {Type::CompleteOne, "A"});
    auto* progression = Panel(tasks);
    master->OnEnterSubscene.Invoke(2);
    std::vector<int> shown;
    progression->OnPuzzleProgressionValueChange.AddListener(
        [&](int) { shown.push_back(static_cast<int>(progression->progression)); });
    // The progress is advanced directly, without taps or bars; each call counts one more task.
    for (int i = 0; i < 3; ++i) progression->UpdateProgress();
    EXPECT_EQ(shown, (std::vector<int>{12, 25, 38}));
}

// ---- the draggable panel ----

class ProgressionPanelUi : public ProgressionPanel {
protected:
    PuzzleProgressionUI* Ui(float threshold) {
        auto* ui = Asleep<PuzzleProgressionUI>("PanelUi");
        ui->gameObject()->AddComponent<engine::RectTransform>();
        ui->Threshold = threshold;
        Wake(ui);
        Frames(1);
        // m_transform is not assigned here, so it is used only after the component has woken and a
        // frame has passed. The panel then starts from the shown position.
        ui->m_transform->SetAnchoredPosition({0.0f, PuzzleProgressionUI::kShownY});
        return ui;
    }
    static float Y(PuzzleProgressionUI* ui) { return ui->m_transform->anchoredPosition().y; }
    // The whole distance arrives in a single OnDrag between begin and end. No time passes, so
    // callers wait afterwards for the panel to settle.
    static void Drag(PuzzleProgressionUI* ui, float dy) {
        engine::PointerEventData data;
        ui->OnBeginDrag(data);
        data.delta = {0.0f, dy};
        ui->OnDrag(data);
        ui->OnEndDrag(data);
    }
};

TEST_F(ProgressionPanelUi, AShortDragSpringsBackALongOneTogglesAndTheRangeHolds) {
    auto* ui = Ui(10.0f);
    // With a threshold of 10, a drag of 5 is too short to toggle, while the later one of 40 is
    // long enough.
    Drag(ui, -5.0f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(Y(ui), PuzzleProgressionUI::kShownY) << "springs back";
    EXPECT_FALSE(ui->isHide);
    Drag(ui, -40.0f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(Y(ui), PuzzleProgressionUI::kHiddenY);
    EXPECT_TRUE(ui->isHide);
    Drag(ui, 500.0f);
    // Checked before any time passes, so it is the drag itself that is held in range, not the
    // tween that follows.
    EXPECT_FLOAT_EQ(Y(ui), PuzzleProgressionUI::kShownY) << "a drag far up stops at the shown position";
    Seconds(0.6);
    EXPECT_FALSE(ui->isHide);
    // HidePanel sets isHide, which was false just before; ShowPanel then moves the panel back
    // without clearing it.
    ui->HidePanel();
    Seconds(0.6);
    ui->ShowPanel();
    EXPECT_FLOAT_EQ(Y(ui), PuzzleProgressionUI::kShownY) << "at once";
    EXPECT_TRUE(ui->isHide) << "ShowPanel leaves the state";
}

}  // namespace
