// The treasure: the box shakes until the tap, then opens; the sounds after the opening, the time to Next,
// and a scene whose opening voices are short.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "names_game/TreasureController.h"
#include "names_game/TreasureManager.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/tween/Tweens.h"
#include "tests/names_game/NamesGameFixture.h"

namespace namesgametest {

// Builds a treasure scene with animations and clips of known length, taps the box through the real
// input path and checks what happens when. After the tap come a short wait, the opening, the
// reward with its voices and finally Next, and the expected times are worked out from the same
// constants that build the rigs and clips. Tap goes through `controller` and Heard through
// `manager`, so a test that plays a shell-made copy must point both at it first.
class TreasureTest : public NamesGameFixture {
protected:
    // The lengths of the "open" animation, the reward's growth and opening voice 1, used for
    // building the scene and for the expected times alike; changing one moves both together.
    static constexpr float kOpenSeconds = 0.8f;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kVoiceOneSeconds = 0.7f;

    void SetUp() override {
        NamesGameFixture::SetUp();
        BuildShell();
        NamesGameFixture::Wake();  // an empty sequence: the game under test stands in for its entry
        Frames(1);
    }

    // A rig whose animations last the given seconds.
    static engine::SkeletonData* Rig(const std::string& name,
                                     const std::vector<std::pair<std::string, float>>& animations) {
        // The braces decide the JSON type: the extra pair around the bone makes "bones" an array
        // holding one object, where one pair fewer would make it an object.
        nlohmann::json document = {{"bones", {{{"name", "root"}}}}, {"animations", nlohmann::json::object()}};
        // An animation lasts until its last key, so a tiny move of the root bone that ends at
        // `seconds` sets the length.
        for (const auto& [animation, seconds] : animations)
            document["animations"][animation] = {
                {"bones", {{"root", {{"translate", {{{"time", 0}, {"y", 0}}, {{"time", seconds}, {"y", 0.1}}}}}}}}};
        auto rig = engine::SkeletonData::FromJson(document, name);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the null is returned by hand.
        EXPECT_TRUE(rig.ok()) << rig.error();
        if (!rig.ok()) return nullptr;
        return static_cast<engine::SkeletonData*>(engine::Assets::Adopt(std::move(rig).value()));
    }

    // The entry with `voices` opening clips, asleep inside `parent` (a template) or on screen.
    void BuildTreasure(engine::GameObject* parent = nullptr, int voices = 3) {
        root = parent ? parent : Child(nullptr, "Treasure", false);
        auto* box = Child(root, "Box");
        auto* collider = box->AddComponent<engine::BoxCollider2D>();
        collider->SetSize({2, 2});
        // A trigger is found by a tap only while Physics2D::queriesHitTriggers is on, which the
        // first test checks.
        collider->SetIsTrigger(true);
        auto* boxSpine = box->AddComponent<engine::SkeletonAnimation>();
        boxSpine->SetSkeletonData(Rig("Box", {{"closed", 2.0f}, {"open", kOpenSeconds}}));
        controller = box->AddComponent<N::TreasureController>();
        auto* rayParent = Child(root, "Light");
        auto* ray = Child(rayParent, "Ray")->AddComponent<engine::SkeletonAnimation>();
        ray->SetSkeletonData(Rig("Ray", {{"ray idle", 1.0f}, {"ray visible", 0.5f}}));
        panel = Child(root, "Panel");
        reward = Child(root, "Reward");
        // The reward starts at nothing and grows to targetScale within kGrowSeconds.
        reward->transform()->SetLocalScale({0, 0, 0});
        auto* voice = Child(root, "Voice");
        voice->AddComponent<engine::AudioSource>();
        auto* sfx = Child(root, "Sfx");
        sfx->AddComponent<engine::AudioSource>();
        manager = root->AddComponent<N::TreasureManager>();
        manager->treasure = engine::Ref<engine::SkeletonAnimation>(boxSpine);
        manager->sunRay = engine::Ref<engine::SkeletonAnimation>(ray);
        manager->fadePanel = engine::Ref<engine::GameObject>(panel);
        // These names must match the animations given to the two rigs above: two for the box, then
        // two for the ray.
        manager->treasureSpines = {"closed", "open", "ray idle", "ray visible"};
        manager->rewardData.reward = engine::Ref<engine::Transform>(reward->transform());
        manager->rewardData.targetScale = {1, 1, 1};
        manager->rewardData.animDuration = kGrowSeconds;
        manager->audioSource = engine::Ref<engine::AudioSource>(voice->GetComponent<engine::AudioSource>());
        manager->sfxAudioSource = engine::Ref<engine::AudioSource>(sfx->GetComponent<engine::AudioSource>());
        manager->introSounds = engine::Ref<engine::AudioClip>(Clip("intro", 1.0f));
        manager->tapSFX = engine::Ref<engine::AudioClip>(Clip("tap", 0.2f));
        manager->rewardSound = engine::Ref<engine::AudioClip>(Clip("reward", 0.5f));
        // One length per voice, so `voices` may be 3 at most.
        const float lengths[] = {0.3f, kVoiceOneSeconds, 0.6f};
        for (int i = 0; i < voices; ++i)
            manager->treasureOpenSound.emplace_back(Clip("opening " + std::to_string(i), lengths[i]));
    }

    void Tap() {
        // The point is taken from where the box is now, through the fixture's camera, so the press
        // lands on the collider. The frame between press and release lets the press be seen by
        // itself; the release is only fed, and the caller's next frame takes it in.
        const engine::Vector3 p = camera->WorldToScreenPoint(controller->transform()->position());
        engine::Input::FeedPointerDown(engine::Input::kMousePointerId, {p.x, p.y});
        Frames(1);
        engine::Input::FeedPointerUp(engine::Input::kMousePointerId, {p.x, p.y});
    }
    // A shake shows as a running tween on the box's transform, so another tween on that transform
    // would count as one too.
    bool Shaking() const { return engine::Tweens::IsTweening(controller->transform(), true); }
    // How often `clip` was started on either source.
    int Heard(const std::string& clip) const {
        return static_cast<int>(std::count_if(manager->played().begin(), manager->played().end(),
                                              [&](engine::AudioClip* c) { return c->name() == clip; }));
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* reward = nullptr;
    N::TreasureController* controller = nullptr;
    N::TreasureManager* manager = nullptr;
};

TEST_F(TreasureTest, TheBoxShakesEveryOneAndAHalfSecondsUntilTheTapAndNeverAfter) {
    BuildTreasure();
    root->SetActive(true);
    Frames(1);
    EXPECT_TRUE(engine::Physics2D::queriesHitTriggers()) << "the box's trigger collider cannot be tapped";
    EXPECT_FALSE(panel->activeSelf());
    struct Sample {
        double at;
        bool shaking;
    };
    double now = 0.0;
    // The times fit one shake per 1.5 s: 0.3, 1.8 and 3.2 fall inside a shake, while 1.0, 2.4 and
    // 3.9 fall in the rests between.
    for (const Sample& s : {Sample{0.3, true}, Sample{1.0, false}, Sample{1.8, true}, Sample{2.4, false},
                            Sample{3.2, true}, Sample{3.9, false}}) {
        // The samples are times since the start, so only the gap is played: from 0.3 to 1.0 that
        // is 0.7 s.
        Seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(Shaking(), s.shaking) << "at " << s.at << " s";
    }
    Tap();
    Frames(1);
    EXPECT_FALSE(controller->canOpenTreasure);
    // Four seconds in all, more than two shake periods, so a shake still due after the tap would
    // show. The angle check makes sure the box was not left tilted.
    for (int i = 0; i < 8; ++i) {
        Seconds(0.5);
        EXPECT_FALSE(Shaking()) << "a shake " << 0.5 * (i + 1) << " s after the tap";
        EXPECT_NEAR(controller->transform()->eulerAngles().z, 0.0f, 1e-3);
    }
    // The switch is global to the physics, so it has to go back off with the box or it would
    // change the queries of whatever runs next.
    engine::Object::DestroyImmediate(root);
    Frames(1);
    EXPECT_FALSE(engine::Physics2D::queriesHitTriggers()) << "the trigger switch outlived the box";
}

TEST_F(TreasureTest, NextComesHalfASecondThenTheOpeningThenTheGrowthThenOneSecondAfterTheTap) {
    BuildTreasure();
    root->SetActive(true);
    Seconds(0.5);
    Tap();
    // The times below count from the tap sound, not from the press.
    ASSERT_TRUE(RunUntil([&] { return Heard("tap") == 1; }, 0.1));
    // 0.5 + 0.8 + 0.5 + 1.0 = 2.8 s.
    const double toNext = 0.5 + kOpenSeconds + kGrowSeconds + 1.0;

    // Stops at 1.2 s, a tenth before the opening ends at 1.3 s.
    Seconds(0.5 + kOpenSeconds - 0.1);
    EXPECT_EQ(Heard("reward"), 0) << "the reward before the opening ended";
    ASSERT_TRUE(RunUntil([&] { return Heard("reward") == 1; }, 0.3));
    EXPECT_EQ(Heard("opening 1"), 1) << "voice 1 comes with the reward sound";
    EXPECT_EQ(Heard("opening 2"), 0);
    EXPECT_EQ(Heard("opening 0"), 0);
    EXPECT_TRUE(panel->activeSelf());
    Seconds(kVoiceOneSeconds - 0.1);
    EXPECT_EQ(Heard("opening 2"), 0) << "voice 2 before voice 1 ended";
    ASSERT_TRUE(RunUntil([&] { return Heard("opening 2") == 1; }, 0.2));

    // 2.8 - 0.5 - 0.8 - 0.7 - 0.25 = 0.55 s. Voice 2 began about 2.0 s after the tap, so this
    // stops near 2.55 s, a quarter second before Next is due; the 0.4 s that follow reach just
    // past it.
    Seconds(toNext - 0.5 - kOpenSeconds - kVoiceOneSeconds - 0.25);
    EXPECT_FALSE(NextShown()) << "Next came early";
    ASSERT_TRUE(RunUntil([&] { return NextShown(); }, 0.4));
    EXPECT_NEAR(reward->transform()->localScale().x, 1.0f, 1e-4);

    // By now the box is open, so another tap must not start the sequence again.
    Tap();
    Seconds(2.0);
    EXPECT_EQ(Heard("tap"), 1) << "a second tap did something";
}

TEST_F(TreasureTest, TwoOpeningClipsAreLoggedAtLoadAndTheTreasureStillOpens) {
    auto entry = Entry("Treasure");
    // Two clips give voices 0 and 1 only, so the voice that would follow voice 1 is absent.
    BuildTreasure(entry.miniGame.Get(), 2);
    shell->alHaadiyMiniGames = {entry};
    const std::vector<std::string> lines = shell->ValidateSequence();
    shell->alHaadiyMiniGames.clear();  // only the check: the game itself is built on screen below
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("treasureOpenSound"), std::string::npos) << lines[0];

    BuildTreasure(nullptr, 2);
    root->SetActive(true);
    Seconds(0.2);
    Tap();
    // Well above the 2.8 s of a full run: only reaching Next matters here, not when.
    ASSERT_TRUE(RunUntil([&] { return NextShown(); }, 5.0));
    EXPECT_EQ(Heard("opening 1"), 1);
}

}  // namespace namesgametest

namespace namesgametest {

// The treasure made from its template by the shell, as a scene runs it: Next after the reward, and the Next
// press moves on to the outro.
TEST_F(TreasureTest, AsAnEntryOfTheShellTheCopiedTreasureOpensAndNextMovesOn) {
    auto entry = Entry("Treasure");
    BuildTreasure(entry.miniGame.Get());
    shell->alHaadiyMiniGames = {entry};
    EndIntro();
    engine::GameObject* copy = OnScreen("Treasure");
    ASSERT_NE(copy, nullptr);
    // Tap and Heard now act on the copy; `root`, `panel` and `reward` still belong to the template
    // and are not used below.
    controller = copy->GetComponentInChildren<N::TreasureController>();
    manager = copy->GetComponent<N::TreasureManager>();
    ASSERT_TRUE(controller && manager);
    Seconds(0.3);
    Tap();
    // 0.5 + 0.8 + 0.5 + 1.3 = 3.1 s, which leaves 0.3 s over the time Next is due.
    ASSERT_TRUE(RunUntil([&] { return NextShown(); }, 0.5 + kOpenSeconds + kGrowSeconds + 1.3));
    // Voice 2 is due about 2.0 s after the tap, so it must have started by the time Next shows.
    EXPECT_EQ(Heard("opening 2"), 1);
    shell->OnClickNextButton();  // the story
    shell->OnClickNextButton();  // past the last entry
    Frames(1);
    EXPECT_EQ(OnScreen("Treasure"), nullptr);
    EXPECT_TRUE(introPanel->activeSelf()) << "the outro follows";
}

}  // namespace namesgametest
