// The story menu's model: a catalog filed into stories, media items and categories; the story cache file
// replaced whole on every catalog load; a reload that lists no story twice; the country rules; the typed
// flags of a story's custom data; the play list from a chosen track; the resume points.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalog/CachedStories.h"
#include "catalog/Category.h"
#include "catalog/Story.h"
#include "catalog/StoryLicenseManager.h"
#include "backend/PlayFabManager.h"
#include "catalog/StoryManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using engine::CatalogItem;

// Sets neither bundledItems nor itemContents, and that absence is what gets an item filed as
// media. A story bundles it by its id. Both URL keys are present but empty, so there is nothing to
// download for it.
CatalogItem Media(const std::string& id) {
    CatalogItem item;
    item.itemId = id;
    item.displayName = id;
    item.customData = R"({"musicEnabledUrl":"","musicDisabledUrl":""})";
    return item;
}

// The bundled ids make the item a story, and their order becomes the order of its parts. The
// display name differs from the id on purpose: "plain" is shown as "Story plain", so a test can
// tell which of the two a preference key is built from.
CatalogItem StoryItem(const std::string& id, std::vector<std::string> media, const std::string& customData = "{}",
                      const std::string& itemClass = "Audio") {
    CatalogItem item;
    item.itemId = id;
    item.displayName = "Story " + id;
    item.itemClass = itemClass;
    item.customData = customData;
    item.bundledItems = std::move(media);
    return item;
}

// The ids go into itemContents, which marks a category; with an empty list the same item is filed
// as media instead.
CatalogItem CategoryItem(const std::string& id, int priority, std::vector<std::string> stories) {
    CatalogItem item;
    item.itemId = id;
    item.displayName = id;
    // The priority is spliced in as a JSON number while the show flag is a text: priority 5 gives
    // {"orderPriority":5,"showOnHome":"true"}.
    item.customData = R"({"orderPriority":)" + std::to_string(priority) + R"(,"showOnHome":"true"})";
    item.itemContents = std::move(stories);
    return item;
}

class StoryModelTest : public frameworktest::FrameworkFixture {
protected:
    // Adding the component wakes the manager, which reads its cache file or creates an empty one,
    // so the base set-up has to run before that line.
    void SetUp() override {
        FrameworkFixture::SetUp();
        manager_ = engine::GameObject::Create("Zorla")->AddComponent<StoryManager>();
    }

    // Follows the order a catalog load needs: empty the model, hand over every item, then finish
    // with InitialiseStoryContent. Tests look at the model after that last call.
    void Load(const std::vector<CatalogItem>& items) {
        manager_->ClearStories();
        for (const auto& item : items) manager_->AddStory(item);
        manager_->InitialiseStoryContent();
    }

    // Keeps order and duplicates, so comparing the result checks the sequence as well as the
    // content.
    static std::vector<std::string> Ids(const std::vector<CatalogItem>& items) {
        std::vector<std::string> ids;
        for (const auto& item : items) ids.push_back(item.itemId);
        return ids;
    }

    // Not owned here. A test that resets the runtime works with the pointer of the manager it
    // creates afterwards, not with this one.
    StoryManager* manager_ = nullptr;
};

// The categories are given with priorities 5, 10 and 1, so neither catalog order nor ascending
// order would pass. The three media entries expected are m1, m2 and the empty container "one".
TEST_F(StoryModelTest, CatalogIsFiledIntoStoriesMediaAndCategoriesByPriority) {
    Load({Media("m1"), Media("m2"), StoryItem("s1", {"m2", "missing", "m1"}), CategoryItem("five", 5, {"s1"}),
          CategoryItem("ten", 10, {"s1"}), CategoryItem("one", 1, {})});

    // The size checks that guard an index are ASSERTs, so the test stops there instead of reading
    // past the end.
    ASSERT_EQ(manager_->stories().size(), 1u);
    // A container without contents is a media item, not a category.
    EXPECT_EQ(manager_->storyContent().size(), 3u);
    EXPECT_TRUE(manager_->GetStoryContent("one"));
    ASSERT_EQ(manager_->categories().size(), 2u);
    // Highest priority comes first: 10, then 5.
    EXPECT_EQ(manager_->categories()[0]->itemID, "ten");
    EXPECT_EQ(manager_->categories()[1]->itemID, "five");
    EXPECT_TRUE(manager_->categories()[0]->showOnHome);

    const auto story = manager_->GetStoryWithStoryID("s1");
    ASSERT_TRUE(story);
    ASSERT_EQ(story->storyContent.size(), 2u);  // the missing id is skipped
    // The parts follow the story's own bundle order (m2, m1), not the catalog's (m1, m2).
    EXPECT_EQ(story->storyContent[0]->itemId(), "m2");
    EXPECT_EQ(story->storyContent[1]->itemId(), "m1");
    EXPECT_TRUE(story->hasMultipleParts);
    // No bundle and media without URLs: downloaded at once.
    EXPECT_TRUE(story->isDownloaded);
    EXPECT_EQ(story->storyType, Story::StoryType::Audio);
}

// Loads the same three items twice. If the second load added to the first, the counts would be 4
// stories and 2 media items instead of 2 and 1, and links could double inside a story too, hence
// the check on its content.
TEST_F(StoryModelTest, ReloadReplacesTheModelSoNoStoryIsListedTwice) {
    const std::vector<CatalogItem> catalog = {Media("m1"), StoryItem("s1", {"m1"}), StoryItem("s2", {"m1"})};
    Load(catalog);
    Load(catalog);
    ASSERT_EQ(manager_->stories().size(), 2u);
    EXPECT_EQ(manager_->stories()[0]->storyContent.size(), 1u);
    EXPECT_EQ(manager_->storyContent().size(), 1u);
}

TEST_F(StoryModelTest, CacheFileHoldsExactlyTheLastCatalogInBackendOrder) {
    // The manager created an empty cache file when it woke.
    ASSERT_TRUE(std::filesystem::exists(CachedStories::FilePath()));
    // Compared as exact text, so the empty file's form is fixed down to its spacing.
    EXPECT_EQ(ReadText(CachedStories::FilePath()), R"({"stories":[]})");

    const std::vector<CatalogItem> first = {StoryItem("a", {"m"}), Media("m"), StoryItem("b", {"m"})};
    // Goes straight to the manager's cache object, without Load, so that the file is tested apart
    // from the model.
    ASSERT_TRUE(manager_->cachedStories.Replace(first));
    const std::vector<CatalogItem> second = {StoryItem("c", {"x"}), Media("x")};
    ASSERT_TRUE(manager_->cachedStories.Replace(second));

    auto loaded = CachedStories::Load();
    ASSERT_TRUE(loaded) << loaded.error();
    // Merging with the first catalog would give five ids. The story also stays ahead of the media
    // it bundles, which shows that items are written as received and not regrouped.
    EXPECT_EQ(Ids(loaded->stories), (std::vector<std::string>{"c", "x"}));
    EXPECT_EQ(loaded->stories[0].bundledItems, (std::vector<std::string>{"x"}));
    EXPECT_EQ(loaded->stories[0].displayName, "Story c");
    // Custom data is itself JSON text and has to come back as the same string, not as a parsed
    // object.
    EXPECT_EQ(loaded->stories[0].customData, "{}");
    // The backend's item form, as the offline load and the screens read it back.
    const std::string text = ReadText(CachedStories::FilePath());
    // The search is on raw text without blanks, so it also fixes the compact layout and
    // BundledItems and ItemContents as the first keys of their objects. Image URL and tags are
    // looked for although the helpers set neither: the keys are written even when there is no
    // value.
    for (const char* key :
         {"\"Bundle\":{\"BundledItems\"", "\"Container\":{\"ItemContents\"", "\"ItemImageUrl\"", "\"Tags\""})
        EXPECT_NE(text.find(key), std::string::npos) << key;
    // No temporary file is left beside it.
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(StoryModelTest, CachedCatalogIsReadWhenTheManagerWakesAndABrokenOneIsLeftOnDisk) {
    // Written through a separate CachedStories object, so the manager from SetUp has no part in
    // what the next one finds.
    ASSERT_TRUE(CachedStories().Replace({StoryItem("a", {"m"}), Media("m")}));
    // Drops the manager made in SetUp; the one created next has to get its list from the file.
    engine::Runtime::Get().Reset();
    auto* again = engine::GameObject::Create("Zorla")->AddComponent<StoryManager>();
    EXPECT_EQ(Ids(again->cachedStories.stories), (std::vector<std::string>{"a", "m"}));

    engine::Runtime::Get().Reset();
    WriteText(CachedStories::FilePath(), "{\"stories\":[ broken");
    auto* broken = engine::GameObject::Create("Zorla")->AddComponent<StoryManager>();
    EXPECT_TRUE(broken->cachedStories.stories.empty());
    // A missing file is replaced by an empty one on waking, but an unreadable one must keep its
    // text unchanged, with the manager going on with an empty list.
    EXPECT_EQ(ReadText(CachedStories::FilePath()), "{\"stories\":[ broken");
}

// Checks the flags twice over: through the manager for what gets filed, then through
// Story::Create, which gives the "flags" item a bundle and shows why a record is turned down.
TEST_F(StoryModelTest, StoryFlagsFollowTheCatalogTexts) {
    Load({StoryItem("flags", {}, R"({"showOnAndroid":"yes","allowToContinue":"False","isContainMusic":"false",
        "allowToReplay":"false","minVersionRequired":"7","CountriesAllowed":["GB"],"sceneName":"Moon"})",
                    "picture"),
          StoryItem("plain", {"x"}, "", "Cartoon"), StoryItem("broken", {"x"}, "{not json"),
          StoryItem("badversion", {"x"}, R"({"minVersionRequired":"seven"})")});
    // "flags" has no bundle ids (a media item); the unreadable two are skipped.
    ASSERT_EQ(manager_->stories().size(), 1u);
    const auto plain = manager_->GetStoryWithStoryID("plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->storyType, Story::StoryType::Interactive);  // an unknown class stays Interactive
    // These are the values a story keeps when its custom data gives no such key: -1 for the
    // version, and unset, rather than false, for the two optional flags.
    EXPECT_EQ(plain->minVersionRequired, -1);
    EXPECT_FALSE(plain->showOnAndroid.has_value());
    EXPECT_FALSE(plain->isContainMusic.has_value());
    EXPECT_TRUE(plain->allowToContinue);
    // The key is built from the display name, not the id.
    EXPECT_EQ(plain->resumePagePrefsString(), "Story plainResumePage");

    auto flags = Story::Create(StoryItem("flags", {"x"}, R"({"showOnAndroid":"yes","allowToContinue":"False",
        "isContainMusic":"false","allowToReplay":"false","minVersionRequired":"7","CountriesAllowed":["GB"]})",
                                         "picture"));
    ASSERT_TRUE(flags) << flags.error();
    EXPECT_EQ((*flags)->storyType, Story::StoryType::Picture);
    // The text "yes" does not count as true, yet the key was given, so the flag is false and no
    // longer unset.
    EXPECT_EQ((*flags)->showOnAndroid, std::optional<bool>(false));
    EXPECT_TRUE((*flags)->allowToContinue);  // only the exact text "false" turns it off
    EXPECT_EQ((*flags)->isContainMusic, std::optional<bool>(false));
    EXPECT_FALSE((*flags)->allowToReplay);
    // The version arrives as a text and is turned into a number; a text that is no number makes
    // the whole record fail, as "seven" does below.
    EXPECT_EQ((*flags)->minVersionRequired, 7);
    EXPECT_EQ((*flags)->CountriesAllowed, (std::vector<std::string>{"GB"}));
    // Create reports bad data through its result, so a caller must test that before using the
    // story.
    EXPECT_FALSE(Story::Create(StoryItem("broken", {"x"}, "{not json")));
    EXPECT_FALSE(Story::Create(StoryItem("badversion", {"x"}, R"({"minVersionRequired":"seven"})")));
}

// One row of the country table. An empty list means that the story has no rule of that kind.
struct CountryCase {
    std::vector<std::string> allowed;
    std::vector<std::string> forbidden;
    const char* storedCode;  // nullptr: no stored code
    bool shown;
};

class StoryCountryRulesTest : public StoryModelTest, public ::testing::WithParamInterface<CountryCase> {};

TEST_P(StoryCountryRulesTest, ShowsOrHides) {
    const CountryCase& c = GetParam();
    // Rows without a code leave the preference unset, which relies on no code surviving from
    // another row: a leftover "GB" would turn both of the null rows that have a list the other way
    // round.
    if (c.storedCode) engine::Preferences::SetString("COUNTRY::CODE", c.storedCode);
    auto story = Story::Create(StoryItem("s", {"m"}));
    ASSERT_TRUE(story);
    (*story)->CountriesAllowed = c.allowed;
    (*story)->CountriesForbidden = c.forbidden;
    EXPECT_EQ(StoryLicenseManager::CanShowContent(**story), c.shown);
}

// Taken together, the rows say that a story with an allowed list is shown just to the countries on
// it, whatever is forbidden. The forbidden list counts when there is no allowed list. A player
// without a country therefore fails an allowed list but passes a forbidden one.
INSTANTIATE_TEST_SUITE_P(Table, StoryCountryRulesTest,
                         ::testing::Values(CountryCase{{}, {}, nullptr, true},
                                           CountryCase{{"GB"}, {"GB"}, "GB", true},  // allowed wins
                                           CountryCase{{}, {"GB"}, "GB", false}, CountryCase{{}, {"GB"}, "FR", true},
                                           CountryCase{{"GB"}, {}, "FR", false},
                                           CountryCase{{"GB"}, {}, "gb", false},     // exact case
                                           CountryCase{{"GB"}, {}, nullptr, false},  // no country at all
                                           CountryCase{{}, {"GB"}, nullptr, true}));

// The two sources disagree on purpose: the story allows FR, the stored code is GB. It is shown
// while the profile says FR and hidden once the profile is blank, so each result names the source
// that was used.
TEST_F(StoryModelTest, ProfileCountryComesBeforeTheStoredCode) {
    auto* backend = engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
    engine::Preferences::SetString("COUNTRY::CODE", "GB");
    auto story = *Story::Create(StoryItem("s", {"m"}));
    story->CountriesAllowed = {"FR"};
    backend->PlayerProfileCountryCode = "FR";
    EXPECT_TRUE(StoryLicenseManager::CanShowContent(*story));
    backend->PlayerProfileCountryCode = "  ";  // blank: the stored code counts
    EXPECT_FALSE(StoryLicenseManager::CanShowContent(*story));
}

// A story without a scene bundle opens its scene by name on top of the menu; the scene's own call makes
// it active and raises OnStoryLoaded; leaving raises OnStoryStartUnload, unloads it, and is flagged until
// the callback has run.
TEST_F(StoryModelTest, OpeningAndLeavingAStoryScene) {
    // The registered name has to equal the sceneName in the story's data, since the scene is found
    // by name. Its loader does nothing but report success.
    engine::SceneManager::RegisterScene({"MoonStory", "test", -1, [](engine::Scene) { return engine::Ok(); }});
    auto story = *Story::Create(StoryItem("moon", {"m"}, R"({"sceneName":"MoonStory"})"));
    std::vector<std::string> events;
    // Both listeners write to one list, so the final comparison checks order and number of events,
    // not just that they came.
    manager_->OnStoryLoaded.Add([&](std::shared_ptr<Story> s) { events.push_back("loaded " + s->storyID); });
    manager_->OnStoryStartUnload.Add([&](std::shared_ptr<Story> s) { events.push_back("unload " + s->storyID); });

    manager_->StartStory(story, false);
    // The story is active as soon as StartStory returns, before its scene has loaded.
    EXPECT_EQ(manager_->activeStory(), story);
    // Loading ends in a later frame, so frames are stepped until the scene reports itself loaded;
    // the next call needs a loaded scene.
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::GetSceneByName("MoonStory").isLoaded(); }));
    // Stands in for the call a real scene makes itself; the empty loader above does not make it.
    manager_->OnStoryLoad(engine::SceneManager::GetSceneByName("MoonStory"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MoonStory");

    bool unloadingAtCallback = false;
    bool called = false;
    manager_->StartUnloadingScene([&] {
        called = true;
        // The flag is copied inside the callback because it is cleared afterwards; reading it
        // later could not show that it was still set at that moment.
        unloadingAtCallback = manager_->IsAnySceneUnloading;
    });
    // Set within the call itself, before any frame has run.
    EXPECT_TRUE(manager_->IsAnySceneUnloading);
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_TRUE(unloadingAtCallback);
    EXPECT_FALSE(manager_->IsAnySceneUnloading);
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("MoonStory").isLoaded());
    // Leaving a story puts the screen back to portrait.
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded moon", "unload moon"}));
    // Registration went through a static call, not through an object of this test, so it is taken
    // back by hand.
    engine::SceneManager::UnregisterScene("MoonStory");
}

// Five tracks, t0 to t4, all belong to one story. Choosing t2 drops the two before it and queues
// t2, t3 and t4, so 5 - 2 = 3 entries.
TEST_F(StoryModelTest, PlayListStartsAtTheChosenTrack) {
    std::vector<CatalogItem> catalog;
    std::vector<std::string> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back("t" + std::to_string(i));
        catalog.push_back(Media(ids.back()));
    }
    catalog.push_back(StoryItem("s", ids));
    Load(catalog);

    // Without a selected story there is no list to cut from, so the call leaves the play list
    // empty instead of failing.
    manager_->AddStoryMedia(manager_->GetStoryContent("t2"));
    EXPECT_TRUE(manager_->storyMedia().empty());  // nothing selected yet

    manager_->SelectStory(manager_->GetStoryWithStoryID("s"));
    manager_->AddStoryMedia(manager_->GetStoryContent("t2"));
    // The index counts from zero in the story's full list, not in the shortened play list.
    EXPECT_EQ(manager_->GetTrackIndexFromStory(), 2);
    ASSERT_EQ(manager_->storyMedia().size(), 3u);
    EXPECT_EQ(manager_->storyMedia()[0]->itemId(), "t2");
    EXPECT_EQ(manager_->storyMedia()[2]->itemId(), "t4");
}

// A video keeps a float position under its id, a picture book an integer page under the key named
// by resumePagePrefsString.
TEST_F(StoryModelTest, ResumePointsByStoryType) {
    auto video = *Story::Create(StoryItem("v", {"m"}, "{}", "Video"));
    video->UpdateLastReachedOfStory(3);
    // Reaching part 3 of a video must not create a position.
    EXPECT_FALSE(engine::Preferences::HasKey("VideoBook::LastReached::v"));
    engine::Preferences::SetFloat("VideoBook::LastReached::v", 42.0f);
    video->UpdateLastReachedOfStory(1);
    // Going to part 1 sets the stored 42 back to 0. The fallback of -1 separates a stored zero
    // from a removed key.
    EXPECT_EQ(engine::Preferences::GetFloat("VideoBook::LastReached::v", -1), 0.0f);

    auto book = *Story::Create(StoryItem("b", {"m"}, "{}", "Picture"));
    book->UpdateLastReachedOfStory(4);
    EXPECT_EQ(engine::Preferences::GetInt(book->resumePagePrefsString(), 0), 4);
    // The page is held in the story as well as in the preferences, and both have to agree.
    EXPECT_EQ(book->lastLookedAtPage, 4);
    book->Delete();
    EXPECT_FALSE(engine::Preferences::HasKey(book->resumePagePrefsString()));
    // Delete removes the stored page and returns the story in memory to page 1, its starting
    // value.
    EXPECT_EQ(book->lastLookedAtPage, 1);
}

}  // namespace

// The catalog is shared with the catalog front end, which writes the show flags as JSON booleans; the
// category's texts read either form, and the rest of its data is kept.
TEST(CategoryRecord, ShowFlagsReadAsTextsOrBooleans) {
    struct Case {
        const char* customData;
        bool home, select;
        int priority;
    };
    // The fourth row also leaves out showOnCategorySelect, which then reads as false. In the last
    // row the data cannot be parsed, and the category still comes into being with both flags off
    // and priority 0, whereas Story::Create refuses such a record.
    const Case cases[] = {
        {R"({"orderPriority":5,"showOnHome":"true","showOnCategorySelect":"false"})", true, false, 5},
        {R"({"orderPriority":6,"showOnHome":true,"showOnCategorySelect":false})", true, false, 6},
        {R"({"orderPriority":7,"showOnHome":false,"showOnCategorySelect":true})", false, true, 7},
        {R"({"orderPriority":8,"showOnHome":"True"})", false, false, 8},  // only "true" turns a flag on
        {R"({not json)", false, false, 0},
    };
    for (const Case& c : cases) {
        // Adds the row's data to each failure message, since all rows share the same checks.
        SCOPED_TRACE(c.customData);
        engine::CatalogItem item;
        item.itemId = "container-stories";
        item.customData = c.customData;
        const Category category(item);
        EXPECT_EQ(category.showOnHome, c.home);
        EXPECT_EQ(category.showOnCategorySelect, c.select);
        EXPECT_EQ(category.categoryData.orderPriority, c.priority);
    }
}
