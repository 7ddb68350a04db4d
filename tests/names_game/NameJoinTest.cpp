// The name-joining entry: the letters one after the other, then the joined name, and when Next comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "names_game/NameJoinManager.h"
#include "platform/serial/SceneDocument.h"
#include "platform/engine/Time.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/names_game/NamesGameFixture.h"

namespace namesgametest {

// Each test puts a single entry in the shell and reads results from the copy that appears on
// screen, never from the template it was made from. BuildEntry has to run before Manager or Heard
// is used.
class NameJoinTest : public NamesGameFixture {
protected:
    // The sprite starts at alpha 0, so any other alpha a test reads was set while the game ran. As
    // a child of the entry's template, it is copied along with the entry.
    static engine::SpriteRenderer* Faded(engine::GameObject* parent, const std::string& name) {
        auto* object = engine::GameObject::CreateTemplate(name);
        object->transform()->SetParent(parent->transform(), false);
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(engine::Sprite::Create(engine::Texture::Create(60, 60), engine::Rect(0, 0, 60, 60)));
        renderer->SetColor({1, 1, 1, 0});
        return renderer;
    }

    // Entry 0: a name whose letters speak for these seconds each.
    void BuildEntry(const std::vector<float>& clipSeconds) {
        // Entry reads `games`, which is null until BuildShell has set it.
        BuildShell();
        N::AlHaadiyMiniGames entry = Entry("NameJoin");
        engine::GameObject* root = entry.miniGame.Get();
        root->AddComponent<engine::AudioSource>();
        auto* manager = root->AddComponent<N::NameJoinManager>();
        manager->AlHaadiy = engine::Ref<engine::SpriteRenderer>(Faded(root, "Name"));
        manager->AlHaadiyWordSound = engine::Ref<engine::AudioClip>(Clip("the name", 1.0f));
        manager->gameCompletionSFX = engine::Ref<engine::AudioClip>(Clip("done", 0.5f));
        manager->targetFade = 0.4f;
        // With no clip lengths, wordsData stays empty, which is the case of a name without
        // letters.
        for (std::size_t i = 0; i < clipSeconds.size(); ++i) {
            N::NameJoiningDataClass letter;
            letter.letter = engine::Ref<engine::SpriteRenderer>(Faded(root, "Letter" + std::to_string(i)));
            letter.audioClip = engine::Ref<engine::AudioClip>(Clip("letter " + std::to_string(i), clipSeconds[i]));
            manager->wordsData.push_back(letter);
        }
        // The list is filled while the shell is still inactive, so the entry is there when Wake
        // turns it on.
        shell->alHaadiyMiniGames.push_back(entry);
        Wake();
        EndIntro();
        // The copy may not exist yet, so the null check comes before HasStarted. Callers can time
        // from here, because the intro is already over.
        ASSERT_TRUE(RunUntil([&] { return Manager() && Manager()->HasStarted(); }, 1.0));
    }
    // The search runs anew on each call, so it gives null before the copy appears and finds the
    // new copy after a shell is rebuilt.
    static N::NameJoinManager* Manager() {
        engine::GameObject* live = OnScreen("NameJoin");
        return live ? live->GetComponent<N::NameJoinManager>() : nullptr;
    }
    static std::vector<std::string> Heard() {
        std::vector<std::string> names;
        for (engine::AudioClip* clip : Manager()->played()) names.push_back(clip->name());
        return names;
    }
};

TEST_F(NameJoinTest, NextComesAfterTheLettersTheirPausesAndTheNamesDelay) {
    struct Case {
        std::vector<float> clips;
        double nextAfter;
    };
    // Each letter costs its clip plus a 1 s pause, so two letters give 0.2 + 1.5 + 1.8 + 0.3 = 3.8
    // s and no letters give 0.5 s.
    const std::vector<Case> cases = {
        {{0.5f, 0.8f}, 0.2 + (0.5 + 1.0) + (0.8 + 1.0) + 0.3},
        {{}, 0.2 + 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.clips.size()) + " letters");
        BuildEntry(c.clips);
        const double started = engine::Time::time();
        ASSERT_TRUE(RunUntil([&] { return NextShown(); }, c.nextAfter + 1.0));
        const double waited = engine::Time::time() - started;
        // Every wait and the name's 0 s fade may end up to a frame late.
        EXPECT_GE(waited, c.nextAfter - 1e-6);
        // The allowance grows with the letters: two allow 6 frames, so 3.8 to 3.9 s, and none
        // allow 4, so 0.5 to about 0.567 s.
        EXPECT_LE(waited, c.nextAfter + (static_cast<double>(c.clips.size()) + 4.0) / 60.0);
        // The next case builds objects with the same names and finds them by name, so the old tree
        // must be gone first.
        engine::Object::DestroyImmediate(shellRoot);
    }
}

TEST_F(NameJoinTest, TheLettersSpeakInOrderFadeAwayAndTheNameShowsSpeaksAndGrows) {
    BuildEntry({0.5f, 0.5f, 0.5f});
    N::NameJoinManager* manager = Manager();
    ASSERT_TRUE(RunUntil([&] { return Heard().size() == 1; }, 1.0));
    // At 0.6 s the first letter is still inside its 1.5 s (0.5 s clip, 1 s pause), so the second
    // has not spoken and the third is untouched.
    Seconds(0.6);  // the first letter's fades are over; its clip and pause are not
    EXPECT_FLOAT_EQ(manager->wordsData[0].letter->color().a, 1.0f);
    EXPECT_NEAR(manager->wordsData[1].letter->color().a, 0.4f, 1e-4f) << "the next letter waits at targetFade";
    EXPECT_FLOAT_EQ(manager->wordsData[2].letter->color().a, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return NextShown(); }, 6.0));
    // The completion sound comes before the name's own clip.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"letter 0", "letter 1", "letter 2", "done", "the name"}));
    Seconds(0.5);
    for (auto& letter : manager->wordsData) EXPECT_FLOAT_EQ(letter.letter->color().a, 0.0f);
    EXPECT_FLOAT_EQ(manager->AlHaadiy->color().a, 1.0f);
    // BuildEntry sets no targetScale, so 2 is what the component uses by itself.
    EXPECT_FLOAT_EQ(manager->AlHaadiy->transform()->localScale().x, 2.0f);
}

TEST_F(NameJoinTest, AnEntryReadFromItsSceneDocumentPlaysWithItsOwnFields) {
    // "#2", "#3" and "#4" refer to the children by id. No clips are given, so the timing below
    // rests on the pauses alone.
    const nlohmann::json document = nlohmann::json::parse(R"({
        "template": "NameJoinFromScene",
        "objects": [{
            "id": 1, "name": "NameJoinFromScene",
            "components": [
                {"type": "AudioSource"},
                {"type": "NameJoinManager", "AlHaadiy": "#2", "targetFade": 0.25, "targetScale": 3,
                 "wordsData": [{"letter": "#3"}, {"letter": "#4"}]}
            ],
            "children": [
                {"id": 2, "name": "Name", "components": [{"type": "SpriteRenderer"}]},
                {"id": 3, "name": "Alif", "components": [{"type": "SpriteRenderer"}]},
                {"id": 4, "name": "Lam", "components": [{"type": "SpriteRenderer"}]}
            ]
        }]
    })");
    auto loaded = engine::SceneDocument::LoadTemplate(document, "NameJoinFromScene.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    BuildShell();
    // The entry is filled by hand because Entry would make a new, empty template instead of using
    // the loaded one.
    N::AlHaadiyMiniGames entry;
    entry.miniGame = engine::Ref<engine::GameObject>(loaded.value());
    entry.isParent = true;
    entry.gameParent = engine::Ref<engine::Transform>(games->transform());
    shell->alHaadiyMiniGames.push_back(entry);
    Wake();
    EndIntro();
    engine::GameObject* live = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (live = OnScreen("NameJoinFromScene")) != nullptr; }, 1.0));
    auto* manager = live->GetComponent<N::NameJoinManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->wordsData.size(), 2u);
    EXPECT_EQ(manager->wordsData[1].letter->gameObject()->name(), "Lam");
    // The name check alone would also pass if the reference still pointed at the template's
    // letter. The parent tells the two apart.
    EXPECT_EQ(manager->wordsData[1].letter->gameObject()->transform()->parent(), live->transform())
        << "the letters are the copy's own";
    const double started = engine::Time::time();
    // Letters without clips count as clips of 0 s: 0.2 + 2 x 1 + 0.3.
    ASSERT_TRUE(RunUntil([&] { return NextShown(); }, 4.0));
    EXPECT_NEAR(engine::Time::time() - started, 2.5, 0.1);
    Seconds(0.5);
    // The document's targetScale of 3 has replaced the 2 seen in the test above.
    EXPECT_FLOAT_EQ(manager->AlHaadiy->transform()->localScale().x, 3.0f);
}

}  // namespace namesgametest
