// The shipped names-of-God game (content/media/bundles/names_al_haadiy.zip, made by
// tools/make-names-games): its scene loads from the bundle and obeys the rules a run relies on, so the
// shell skips nothing and every screen finds what it looks for.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "names_game/BirdController.h"
#include "names_game/LetterIndex.h"
#include "names_game/LetterSnapGamePlacement.h"
#include "names_game/LetterSnapManager.h"
#include "names_game/LockAndKeyDataManager.h"
#include "names_game/LockAndKeyManager.h"
#include "names_game/LockAndKeySoundsManager.h"
#include "names_game/NotebookManager.h"
#include "names_game/ScratchGame.h"
#include "names_game/SoundsManager.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/AssetBundle.h"
#include "platform/ui/RegisterUiEffects.h"
#include "story/RegisterStoryComponents.h"
#include "tests/names_game/NamesGameFixture.h"
#include "tests/support/SourceTree.h"

namespace namesgametest {

namespace {

// Loads the real game scene out of its bundle and inspects what arrives, without playing it. SetUp
// registers the component types, opens the bundle, adds the scene beside an empty one and takes
// the scene's own shell. The tests then go from the shell's sequence and shared screens down to
// the objects, comparing counts, tags, names and references that depend on each other. Walk,
// Tagged and Find search the object trees for them, asleep or not.
constexpr const char* kBundle = "names_al_haadiy";
constexpr const char* kScene = "NamesOfGodAlHaadiy";

// Every object of the subtree, the root first.
void Walk(engine::GameObject* root, const std::function<void(engine::GameObject*)>& visit) {
    // A null root is simply an empty tree, so Tagged gives 0 and Find gives null for it.
    if (!root) return;
    visit(root);
    // The descent goes through the transforms and doesn't ask whether an object is active, so
    // templates that are asleep are searched in full.
    for (int i = 0; i < root->transform()->childCount(); ++i) Walk(root->transform()->GetChild(i)->gameObject(), visit);
}

int Tagged(engine::GameObject* root, const std::string& tag) {
    int count = 0;
    Walk(root, [&](engine::GameObject* object) { count += object->tag() == tag ? 1 : 0; });
    return count;
}

template <class T>
T* Find(engine::GameObject* root) {
    T* found = nullptr;
    Walk(root, [&](engine::GameObject* object) {
        // Walk can't be stopped early, so this test keeps the first match, a parent before its
        // children, while the rest of the tree is still visited.
        if (!found) found = object->GetComponent<T>();
    });
    return found;
}

}  // namespace

class SampleGameSceneTest : public NamesGameFixture {
protected:
    void SetUp() override {
        NamesGameFixture::SetUp();
        // Both registrations come before the load, so the types are known when the scene's
        // components are created.
        engine::RegisterUiEffects();
        RegisterStoryComponents();
        auto bundle = engine::AssetBundle::LoadFromFile(testsupport::SourceTree() / "content" / "media" / "bundles" /
                                                        (std::string(kBundle) + ".zip"));
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // rely on an open bundle and a shell that isn't null.
        ASSERT_TRUE(bundle.ok()) << bundle.error();
        // The bundle is held in a field because it has to stay open while the scene is loaded from
        // it and used.
        bundle_ = *bundle;
        engine::SceneManager::CreateScene("Main");
        // Additive loading keeps "Main" in place, as the game joins a scene that is already there.
        engine::SceneManager::LoadScene(kScene, engine::LoadSceneMode::Additive);
        Frames(2);
        // The field now means the shell that came with the scene. The two frames before it give
        // the scene time to load and wake.
        shell = N::GameManager::Instance();
        ASSERT_NE(shell, nullptr) << "the scene did not load";
    }
    void TearDown() override {
        bundle_.reset();
        NamesGameFixture::TearDown();
    }

    std::shared_ptr<engine::AssetBundle> bundle_;
};

TEST_F(SampleGameSceneTest, TheSequenceKeepsEveryEntryAndEachScreenHasWhatItsVisitsNeed) {
    // Scratch card, lock-and-key, the choice, letter snap, lock-and-key, notebook: none was skipped.
    ASSERT_EQ(shell->alHaadiyMiniGames.size(), 6u);
    EXPECT_TRUE(shell->ValidateSequence().empty()) << "a shipped entry breaks the rules of the sequence";
    int locks = 0;
    // The notebook is left out even if its entry also carries the lock-and-key flag, since it uses
    // up no sticker or progress slot.
    for (const auto& entry : shell->alHaadiyMiniGames) locks += entry.isLockAndKey && !entry.isNoteBook ? 1 : 0;
    EXPECT_EQ(locks, 2);
    EXPECT_TRUE(shell->alHaadiyMiniGames.back().isNoteBook) << "the stickers are won before the notebook";

    ASSERT_TRUE(shell->lockAndKey);
    auto* lock = shell->lockAndKey->GetComponentInChildren<N::LockAndKeyManager>(true);
    // These lookups include inactive objects, as a screen may be asleep until its turn comes.
    auto* data = shell->lockAndKey->GetComponentInChildren<N::LockAndKeyDataManager>(true);
    auto* lockSounds = shell->lockAndKey->GetComponentInChildren<N::LockAndKeySoundsManager>(true);
    ASSERT_TRUE(lock && data && lockSounds);
    EXPECT_GE(static_cast<int>(data->stickers.size()), locks) << "a sticker for every lock-and-key visit";
    EXPECT_GE(static_cast<int>(lock->progressPoints.size()), locks) << "a progress-bar slot for every visit";
    EXPECT_GE(data->lockAndKeySkins.size(), 2u) << "two looks, so a visit never repeats the last one";
    EXPECT_FALSE(lockSounds->youWonASticker.empty());
    EXPECT_EQ(Tagged(shell->lockAndKey.Get(), "Lock"), 1);
    ASSERT_TRUE(lock->lockSkin && lock->lockSkin->skeletonData()) << "the padlock's rig loads";
    for (const auto& look : data->lockAndKeySkins) {
        // Skins are matched by name, so a misspelt one would still load with the scene; looking
        // each up in the rig brings it to light here.
        EXPECT_NE(lock->lockSkin->skeletonData()->FindSkin(look.locks), nullptr) << "no padlock skin " << look.locks;
        EXPECT_TRUE(look.keys) << "no key for " << look.locks;
    }

    ASSERT_TRUE(shell->noteBook);
    auto* notebook = shell->noteBook->GetComponentInChildren<N::NotebookManager>(true);
    ASSERT_NE(notebook, nullptr);
    ASSERT_TRUE(notebook->notebook && notebook->notebookStickerPoints);
    EXPECT_EQ(notebook->notebook->gameObject()->tag(), "Notebook");
    EXPECT_EQ(notebook->notebook->childCount(), 0) << "the notebook counts its children as dropped stickers";
    // The places must cover the stickers that can be won, one for each of the two lock-and-key
    // visits.
    EXPECT_GE(notebook->notebookStickerPoints->childCount(), locks);
}

TEST_F(SampleGameSceneTest, TheEntryTemplatesCarryTheTaggedObjectsTheirGamesLookFor) {
    N::ScratchGame* scratch = nullptr;
    N::LetterSnapGamePlacement* snap = nullptr;
    for (const auto& entry : shell->alHaadiyMiniGames) {
        // Lock-and-key and notebook visits use the screens held by the shell itself; an ordinary
        // entry has to bring its own template.
        if (!entry.IsOrdinary()) continue;
        ASSERT_TRUE(entry.miniGame) << "an ordinary entry without a template";
        // The first match is kept, but the loop goes on so that the template of every ordinary
        // entry is checked.
        if (!scratch) scratch = Find<N::ScratchGame>(entry.miniGame.Get());
        if (!snap) snap = Find<N::LetterSnapGamePlacement>(entry.miniGame.Get());
    }
    ASSERT_NE(scratch, nullptr);
    EXPECT_GE(Tagged(scratch->gameObject(), "Bird"), 3) << "enough birds that three can fly and one stay";
    auto* sounds = Find<N::SoundsManager>(scratch->gameObject());
    ASSERT_NE(sounds, nullptr);
    EXPECT_GE(sounds->goldRub.size(), 2u);
    EXPECT_TRUE(scratch->eraseProgress && scratch->scratchCard && scratch->AlHaadiy);

    ASSERT_NE(snap, nullptr);
    ASSERT_TRUE(snap->letterSnap);
    // The board is a separate object that the placement refers to, so it is searched from its own
    // root and not from the entry's.
    engine::GameObject* board = snap->letterSnap.Get();
    auto* manager = Find<N::LetterSnapManager>(board);
    ASSERT_NE(manager, nullptr);
    // The counts must be equal, not just large enough: a tagged letter missing from the manager's
    // list is as wrong as a listed one without its tag.
    EXPECT_EQ(Tagged(board, "Letter"), static_cast<int>(manager->letters.size()));
    EXPECT_EQ(Tagged(board, "Enemy"), static_cast<int>(manager->alligators.size()));
    for (std::size_t i = 0; i < manager->letters.size(); ++i) {
        ASSERT_TRUE(manager->letters[i]);
        EXPECT_EQ(manager->letters[i]->index, static_cast<int>(i)) << "the letters are listed in the name's order";
        // The manager stores a mask while an object holds a layer number, so the mask is converted
        // before the two are compared.
        EXPECT_EQ(manager->letters[i]->gameObject()->layer(),
                  N::LetterSnapManager::LayerMaskToLayer(manager->pickingLayer))
            << "a pond letter lies on the picking layer";
    }
}

}  // namespace namesgametest
