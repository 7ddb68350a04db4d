/*
 * Checks the recordings store against real files under the fixture's data folder. The store takes
 * no profile argument: it reads PlayerDataManager's profile list and current index at the time of
 * a call, so the tests switch profile by changing that index between calls. Names are turned into
 * path parts first, then saves, loads and deletes work on the resulting file. The later tests put
 * WordFun's recording controller on top of the same files, cut words out of a circular capture,
 * and stop the program in the middle of saves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "minigames/RecordingController.h"
#include "minigames/RecordingsStore.h"
#include "minigames/WordFunData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "tests/minigames/MinigamesFixture.h"
#include "tests/support/KilledSaves.h"

namespace minigamestest {
namespace {

using QX::WordFun::RecordingsStore;

class RecordingsStoreTest : public MinigamesFixture {
protected:
    // The folder the word's recording lands in, relative to "WordFun".
    std::filesystem::path FolderInsideWordFun(const std::string& word) const {
        // Both sides are normalised as text, without touching the disk, so this works before the
        // folder exists. A name that climbed out of WordFun would show up as a leading ".." in the
        // result.
        const std::filesystem::path file = RecordingsStore::FilePath(word).lexically_normal();
        const std::filesystem::path root = (DataFolder() / "WordFun").lexically_normal();
        return file.parent_path().lexically_relative(root);
    }
};

TEST_F(RecordingsStoreTest, SafeNamesKeepSafeNamesAndEncodeTheRest) {
    struct Case {
        const char* name;
        const char* safe;
    };
    // The percent sign is itself encoded, which keeps "a/b" (a%2Fb) and "a%2Fb" (a%252Fb) apart.
    // Dots are encoded where they make up the whole name, as in "." and ".."; in "../../x" they
    // can stay, because once the slashes are gone the text is a single path part.
    const Case cases[] = {
        {"Kid1", "Kid1"},
        {"Layla Ann", "Layla Ann"},
        {"\xd8\xb9\xd9\x84\xd9\x8a", "\xd8\xb9\xd9\x84\xd9\x8a"},  // an Arabic name stays as typed
        {"a/b", "a%2Fb"},
        {"a%2Fb", "a%252Fb"},
        {"../../x", "..%2F..%2Fx"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"a\\b", "a%5Cb"},
        {"tab\there", "tab%09here"},
        {"a:b*c?\"<>|", "a%3Ab%2Ac%3F%22%3C%3E%7C"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RecordingsStore::SafeName(c.name), c.safe) << c.name;
}

TEST_F(RecordingsStoreTest, PathsNameTheProfileTheBookAndTheWord) {
    EXPECT_EQ(RecordingsStore::RelativePath("Kid1", "AnimalWords", "cat"), "WordFun/Kid1/AnimalWords_cat");
    // An empty profile drops its folder level altogether, while an empty book name below still
    // leaves the underscore in front of the word.
    EXPECT_EQ(RecordingsStore::RelativePath("", "AnimalWords", "cat"), "WordFun/AnimalWords_cat");
    EXPECT_EQ(RecordingsStore::RelativePath("Kid1", "", "cat"), "WordFun/Kid1/_cat");
    // Book and word are encoded separately and then joined with "_": "Book/.." gives Book%2F..,
    // "../cat" gives ..%2Fcat, so neither can add a folder level.
    EXPECT_EQ(RecordingsStore::RelativePath("Kid1", "Book/..", "../cat"), "WordFun/Kid1/Book%2F.._..%2Fcat");
}

TEST_F(RecordingsStoreTest, TheBookSceneIsTheFirstLoadedSceneThatIsNotTheSynopsis) {
    engine::SceneManager::CreateScene("SynopsisScene");
    engine::SceneManager::CreateScene("AnimalWords");
    // The expected name is worked out from the manager's own scene list, so a scene loaded ahead
    // of these two is taken into account.
    std::vector<std::string> before;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        const std::string name = engine::SceneManager::GetSceneAt(i).name();
        if (name != "SynopsisScene") before.push_back(name);
    }
    // Calling front() on an empty vector is undefined, so the test has to stop here if no scene
    // qualifies.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(RecordingsStore::BookSceneName(), before.front());
}

TEST_F(RecordingsStoreTest, UnsafeProfileNamesStayInsideWordFunInFoldersOfTheirOwn) {
    // The first three names would leave WordFun, nest, or collide if they were used raw or encoded
    // carelessly. The last two are equal on purpose, for the check at the end.
    Profiles({"../../x", "a/b", "a%2Fb", "Kid1", "Kid1"}, 0);
    std::set<std::filesystem::path> folders;
    for (int index : {0, 1, 2}) {
        PlayerDataManager::CurrentPlayerProfileIndex = index;
        const std::filesystem::path inside = FolderInsideWordFun("cat");
        EXPECT_FALSE(inside.empty()) << index;
        // Exactly one path part: a slash left in "a/b" would make two.
        EXPECT_EQ(std::distance(inside.begin(), inside.end()), 1) << inside;
        EXPECT_NE(*inside.begin(), "..") << inside;
        folders.insert(inside);

        engine::AudioClip* clip = Clip(Sound({{0.1, 0.5f}}));
        ASSERT_NE(clip, nullptr);
        const engine::Status saved = RecordingsStore::Save("cat", *clip);
        ASSERT_TRUE(saved.ok()) << saved.error();
    }
    EXPECT_EQ(folders.size(), 3u) << "three names, three folders";
    int files = 0;
    // The walk starts at the data folder, one level above WordFun, so a file that landed beside
    // WordFun is found too and its relative path begins with "..".
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolder())) {
        if (entry.is_regular_file()) {
            ++files;
            const auto relative = entry.path().lexically_relative(DataFolder() / "WordFun");
            EXPECT_NE(*relative.begin(), "..") << entry.path();
        }
    }
    // One file per save. A leftover temporary file would raise the count, and a file written
    // outside the data folder would lower it.
    EXPECT_EQ(files, 3);

    // Indexes 3 and 4 are both "Kid1": the path follows the profile's name, not its position in
    // the list.
    PlayerDataManager::CurrentPlayerProfileIndex = 3;
    const std::filesystem::path first = RecordingsStore::FilePath("cat");
    PlayerDataManager::CurrentPlayerProfileIndex = 4;
    EXPECT_EQ(RecordingsStore::FilePath("cat"), first) << "two profiles with the same name share recordings";
}

TEST_F(RecordingsStoreTest, FoldersAreMadeForTheCurrentProfile) {
    Profiles({"Kid1"}, 0);
    RecordingsStore::CheckAndCreateFolders();
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder() / "WordFun" / "Kid1"));

    PlayerDataManager::PlayerProfileList.reset();
    // The Kid1 folder made above has to go first, or the emptiness check below would fail on it.
    std::filesystem::remove_all(DataFolder() / "WordFun");
    RecordingsStore::CheckAndCreateFolders();
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder() / "WordFun"));
    EXPECT_TRUE(std::filesystem::is_empty(DataFolder() / "WordFun")) << "no profile: recordings go in WordFun";
}

TEST_F(RecordingsStoreTest, ANewRecordingReplacesTheOldAndDeletingLeavesOtherProfilesAlone) {
    Profiles({"Kid1", "Kid2"}, 0);
    engine::AudioClip* first = Clip(Sound({{0.2, 0.5f}}));
    // The two sounds differ in length, 0.2 against 0.1, so the sample count alone tells which of
    // them a later load returns.
    engine::AudioClip* second = Clip(Sound({{0.1, 0.25f}}));
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(RecordingsStore::Save("cat", *first).ok());
    ASSERT_TRUE(RecordingsStore::Save("cat", *second).ok());
    auto loaded = RecordingsStore::Load("cat");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value()->samples(), second->samples());
    EXPECT_EQ(loaded.value()->frequency(), kRate);

    // One hit is enough: "dog" is never recorded in this test.
    EXPECT_TRUE(RecordingsStore::AnyExists({"dog", "cat"}));
    PlayerDataManager::CurrentPlayerProfileIndex = 1;
    EXPECT_FALSE(RecordingsStore::AnyExists({"dog", "cat"})) << "recordings of another profile only";
    EXPECT_FALSE(RecordingsStore::Load("cat").ok());
    // Gives the second profile a file of its own under the same word, which the deletion below
    // must not touch.
    ASSERT_TRUE(RecordingsStore::Save("cat", *first).ok());

    PlayerDataManager::CurrentPlayerProfileIndex = 0;
    // "dog" has no file here, so the deletion also has to cope with missing recordings.
    RecordingsStore::DeleteAll({"dog", "cat"});
    EXPECT_FALSE(RecordingsStore::AnyExists({"dog", "cat"}));
    EXPECT_TRUE(std::filesystem::is_directory(RecordingsStore::ProfileFolder())) << "folders stay";
    PlayerDataManager::CurrentPlayerProfileIndex = 1;
    EXPECT_TRUE(RecordingsStore::Exists("cat"));
}

TEST_F(RecordingsStoreTest, TheControllerAlwaysAnswersAndKnowsTheBooksRecordings) {
    Profiles({"Kid1"}, 0);
    // The broken-file case writes through a plain ofstream, which creates no folders, so they must
    // exist beforehand.
    RecordingsStore::CheckAndCreateFolders();
    engine::GameObject* book = engine::GameObject::Create("Book");
    auto* data = book->AddComponent<QX::WordFun::WordFunData>();
    data->data.resize(2);
    data->data[0].englishWord = "cat";
    data->data[1].englishWord = "dog";
    auto* recordings = book->AddComponent<QX::WordFun::RecordingController>();
    recordings->dataObj = engine::Ref<QX::WordFun::WordFunData>(data);

    struct Case {
        const char* what;
        int written;  // 0 none, 1 a recording, 2 a file that is no WAV
        bool clip;
    };
    for (const Case c : {Case{"no file", 0, false}, Case{"a recording", 1, true}, Case{"a broken file", 2, false}}) {
        // Each case starts without a file. Removing one that does not exist just returns false, so
        // the first pass is fine.
        std::filesystem::remove(RecordingsStore::FilePath("cat"));
        if (c.written == 1) {
            ASSERT_TRUE(RecordingsStore::Save("cat", *Clip(Sound({{0.2, 0.5f}}))).ok());
        }
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the controller reads them.
        if (c.written == 2) std::ofstream(RecordingsStore::FilePath("cat")) << "not a sound";
        int answers = 0;
        engine::AudioClip* got = nullptr;
        recordings->GetRecording("cat", [&](engine::AudioClip* clip) {
            ++answers;
            got = clip;
        });
        // Checked straight after the call with no frame stepped, so the callback has to run before
        // GetRecording returns, and also when there is nothing to deliver.
        EXPECT_EQ(answers, 1) << c.what;
        EXPECT_EQ(got != nullptr, c.clip) << c.what;
        // Existence goes by the file, not by whether it can be read: the broken file counts as a
        // recording although its clip is null.
        EXPECT_EQ(recordings->HasExistingRecordings(), c.written != 0) << c.what;
    }
    // The file left by the last case is the broken one, so deletion must not depend on a readable
    // sound.
    recordings->DeleteExistingRecordings();
    EXPECT_FALSE(recordings->HasExistingRecordings());
    EXPECT_FALSE(std::filesystem::exists(RecordingsStore::FilePath("cat")));
}

TEST_F(RecordingsStoreTest, CuttingJoinsACaptureThatWrapped) {
    // Sample i holds i / 1000, so a value in a cut shows which position of the capture it came
    // from.
    std::vector<float> ring(1000);
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<float>(i) / 1000.0f;
    engine::AudioClip* capture = Clip(ring, 1000);
    ASSERT_NE(capture, nullptr);

    // The end is exclusive: 300 - 100 = 200 samples, starting with sample 100, which holds 0.1.
    auto straight = RecordingsStore::CutSpokenWord(*capture, 100, 300);
    ASSERT_TRUE(straight.ok()) << straight.error();
    EXPECT_EQ(straight.value()->samples(), 200);
    EXPECT_FLOAT_EQ(straight.value()->data()[0], 0.1f);

    // An end below the start means the capture ran past its last sample and went on from the
    // beginning: 1000 - 900 + 50 = 150 samples. Index 99 is source sample 999, index 100 is source
    // sample 0, and index 149 is source sample 49.
    auto wrapped = RecordingsStore::CutSpokenWord(*capture, 900, 50);
    ASSERT_TRUE(wrapped.ok()) << wrapped.error();
    ASSERT_EQ(wrapped.value()->samples(), 150);
    EXPECT_FLOAT_EQ(wrapped.value()->data()[0], 0.9f);
    EXPECT_FLOAT_EQ(wrapped.value()->data()[99], 0.999f);
    EXPECT_FLOAT_EQ(wrapped.value()->data()[100], 0.0f);
    EXPECT_FLOAT_EQ(wrapped.value()->data()[149], 0.049f);

    auto almostWhole = RecordingsStore::CutSpokenWord(*capture, 1, 0);
    ASSERT_TRUE(almostWhole.ok());
    EXPECT_LE(almostWhole.value()->samples(), capture->samples()) << "never longer than the clip";
    // Equal start and end mean nothing was captured, not one full turn of the ring, and come back
    // as an error.
    EXPECT_FALSE(RecordingsStore::CutSpokenWord(*capture, 300, 300).ok()) << "empty";
}

TEST_F(RecordingsStoreTest, AKilledSaveLeavesTheOldRecordingOrTheNew) {
    Profiles({"Kid1"}, 0);
    engine::AudioClip* longer = Clip(Sound({{1.0, 0.5f}}));
    engine::AudioClip* shorter = Clip(Sound({{0.5, 0.25f}}));
    ASSERT_TRUE(longer && shorter);
    const int lengths[] = {longer->samples(), shorter->samples()};
    // A complete recording must be in place before the first kill, otherwise there would be no old
    // file to fall back on.
    ASSERT_TRUE(RecordingsStore::Save("cat", *longer).ok());
    // Even rounds write the shorter sound and odd rounds the longer one, so old and new differ in
    // length. After a kill the file must still parse and have one of the two lengths; a
    // half-written one would fail either check.
    testsupport::KillDuringSaves(
        8, [&](int round) { return RecordingsStore::Save("cat", round % 2 == 0 ? *shorter : *longer).ok(); },
        [&](int kill, bool) {
            auto read = engine::WavFile::Read(RecordingsStore::FilePath("cat"));
            ASSERT_TRUE(read.ok()) << "kill " << kill << ": " << read.error();
            const int samples = read.value()->samples();
            EXPECT_TRUE(samples == lengths[0] || samples == lengths[1]) << "kill " << kill << ": " << samples;
        });
}

}  // namespace
}  // namespace minigamestest
