// The story menu's download and play buttons, synopsis page and downloads page, on a menu built in code.
// Media come from a loopback server; a "downloaded" chapter is a file already in the data folder.
#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/AnalyticManager.h"
#include "backend/PlayFabManager.h"
#include "catalog/AssetBundleManager.h"
#include "catalog/Story.h"
#include "catalog/StoryManager.h"
#include "framework/ZorlaManager.h"
#include "menu/ContinueStoryScreen.h"
#include "menu/ManageDownloadsScreen.h"
#include "menu/NoConnectionScreen.h"
#include "menu/ScreenManager.h"
#include "menu/StoryButton_DownloadManagement.h"
#include "menu/StoryButton_Downloadable_Content.h"
#include "menu/StoryButton_Downloadable_Story.h"
#include "menu/StoryButton_Downloadable_Video.h"
#include "menu/StoryButton_PlayVideo.h"
#include "menu/SynopsisScreen.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/services/AssetBundleManifest.h"
#include "platform/services/BundleCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/menu/StartSceneTypes.h"
#include "tests/support/Gate.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using Page = ScreenManager::MenuScreen;

namespace {

// The parent is set before the active state, and passing false keeps the child's local placement
// instead of its world placement. A null parent leaves the object at the top level, which is how
// BuildMenu makes the menu's root.
GameObject* UiChild(GameObject* parent, const std::string& name, bool active = true) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<RectTransform>();
    if (parent) object->transform()->SetParent(parent->transform(), false);
    object->SetActive(active);
    return object;
}

// Each call gives a new sprite, so a test can tell by pointer alone which of several sprites an
// image shows; the 4 by 4 pixels themselves don't matter.
Sprite* MakeSprite() {
    Texture* texture = Texture::Create(4, 4);
    return Sprite::Create(texture, Rect(0, 0, 4, 4), {0.5f, 0.5f});
}

// Fixture for the whole suite. A test builds a Menu, adds stories whose media point at the
// loopback server, opens a page through the router and presses buttons by calling their click
// methods. Downloads run for real, so a test steps the engine until they end, or holds one in
// flight with the "/gated" route and lets it go through gate_.
class StoryMenuDownloads : public frameworktest::FrameworkFixture {
protected:
    // The base comes first, and the routes are registered before Start so that no request can
    // arrive ahead of its handler. Reachability starts as online; tests that need the offline path
    // switch it off themselves.
    void SetUp() override {
        FrameworkFixture::SetUp();
        Preferences::ReloadForTests();
        menutest::RegisterStartSceneTypes();
        Online(true);
        // Routes match on the path without the query, so "/clip?a1" and "/clip?b1" both land here
        // and get the same 2048 bytes.
        server_.server().Get("/clip", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(2048, 'm'), "application/octet-stream");
        });
        // Sends nothing until the gate opens.
        server_.server().Get("/gated", [this](const httplib::Request&, httplib::Response& response) {
            // This blocks the server thread that handles the request, not the test's thread, so
            // the test can go on stepping frames while the download stays unfinished.
            gate_.Wait();
            response.set_content(std::string(2048, 'g'), "application/octet-stream");
        });
        ASSERT_TRUE(server_.Start());
    }
    void TearDown() override {
        // Opened before the base tears down, so that a handler still held in "/gated" can return
        // even when a test stopped early at a failed ASSERT. Opening comes first because anything
        // that waits for that request would otherwise wait on the gate.
        gate_.Open();
        FrameworkFixture::TearDown();
        // Tests write resume positions and track numbers to the preferences. They are wiped and
        // then reloaded, so that neither the stored values nor those in memory reach the next
        // test.
        Preferences::DeleteAll();
        Preferences::ReloadForTests();
    }
    // Adds the asset bundle manager's static state, such as the manifest and base address one test
    // sets, to what the base resets. NextCase goes through here too, so table cases start without
    // it as well.
    void ResetAll() override {
        FrameworkFixture::ResetAll();
        AssetBundles::AssetBundleManager::ResetForTests();
    }

    // A fresh engine for the next case of a table, still on this test's own data folder.
    void NextCase() {
        // The order matters: the data folder and the clock are set up again after the reset, not
        // before it. Files written by earlier cases are still in the folder, so a table that marks
        // media as downloaded needs different ids for each case.
        ResetAll();
        Application::SetPersistentDataPath(DataFolder());
        StartClock();
    }

    // Static, and it changes engine-wide state, so a table has to call it after NextCase and
    // before the click that depends on it.
    static void Online(bool online) {
        Application::SetInternetReachability(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                    : NetworkReachability::NotReachable);
    }

    // Plain pointers to everything a test presses or inspects; it owns none of them. NextCase
    // replaces the engine under them, so a Menu must not be used past it, and each table case
    // builds a new one.
    struct Menu {
        StoryManager* model = nullptr;
        ZorlaManager* app = nullptr;
        ScreenManager* router = nullptr;
        std::map<Page, GameObject*> objects;
        SynopsisScreen* synopsis = nullptr;
        StoryButton_Downloadable_Story* storyButton = nullptr;
        StoryButton_PlayVideo* video = nullptr;
        StoryButton_Downloadable_Video* videoDownload = nullptr;
        GameObject* videoPlay = nullptr;
        ManageDownloadsScreen* downloads = nullptr;
        Sprite* downloadSprite = nullptr;
        Sprite* playSprite = nullptr;
        Sprite* downloadingSprite = nullptr;
        // Asks for the state in the hierarchy, so a page under an inactive parent doesn't count as
        // showing. A page for which BuildMenu made no object makes at() throw.
        bool Showing(Page s) const { return objects.at(s)->activeInHierarchy(); }
        Sprite* StorySprite() const { return storyButton->buttonImage->sprite(); }
        // The buttons come from the chapter template when a story is shown, so this is valid after
        // ShowSynopsisScreen; an index past the list throws instead of reading outside it. The
        // index is zero-based, while the label on the button counts from 1.
        StoryButton_Downloadable_Content* Chapter(std::size_t i) const {
            return synopsis->storyContentButtons.at(i).Get();
        }
    };

    // Builds in dependency order: the managers, then one inactive object for each screen, then the
    // components that look those objects up in menu.objects. The page builders write their results
    // back into the Menu they are given.
    Menu BuildMenu() {
        Menu menu;
        menu.model = GameObject::Create("StoryManager")->AddComponent<StoryManager>();
        menu.app = GameObject::Create("ZorlaManager")->AddComponent<ZorlaManager>();
        menu.router = GameObject::Create("ScreenManager")->AddComponent<ScreenManager>();
        GameObject* root = UiChild(nullptr, "MainMenu");
        menu.router->mainMenu = Ref<GameObject>(root);
        // Walks the numeric range of the enum and skips values that KindOf doesn't know. The
        // lookups further down use operator[], which would quietly insert a null object for a page
        // this loop left out, so a new screen numbered above 25 needs a higher limit.
        for (int value = 0; value <= 25; ++value) {
            const Page s = static_cast<Page>(value);
            if (!ScreenManager::KindOf(s)) continue;
            // Screens start inactive, so a page that a test later finds showing was opened by the
            // router and not by the setup.
            GameObject* object = UiChild(root, ScreenManager::ScreenName(s), false);
            menu.objects[s] = object;
            menu.router->screens.push_back({s, Ref<GameObject>(object)});
        }
        menu.router->noConnectionScreen =
            Ref<NoConnectionScreen>(menu.objects[Page::NoConnection]->AddComponent<NoConnectionScreen>());
        menu.router->continueStoryScreen =
            Ref<ContinueStoryScreen>(menu.objects[Page::ContinueStory]->AddComponent<ContinueStoryScreen>());
        BuildSynopsis(menu);
        BuildDownloads(menu);
        return menu;
    }

    // Fills in the synopsis page by hand: the texts and buttons of the page, an inactive chapter
    // template, the book and game button, and the video pair. It needs the router and the page
    // objects from BuildMenu, and sets the Menu fields that the tests use afterwards.
    void BuildSynopsis(Menu& menu) {
        GameObject* page = menu.objects[Page::Synopsis];
        page->SetTag("SynopsisScreen");
        menu.synopsis = page->AddComponent<SynopsisScreen>();
        menu.router->synopsisScreen = Ref<SynopsisScreen>(menu.synopsis);
        menu.synopsis->storyTitle = Ref<Text>(UiChild(page, "Title")->AddComponent<Text>());
        menu.synopsis->storyDescription =
            Ref<RichTextLabel>(UiChild(page, "Description")->AddComponent<RichTextLabel>());
        menu.synopsis->thumbnail = Ref<Image>(UiChild(page, "Cover")->AddComponent<Image>());
        menu.synopsis->chaptersButton = Ref<GameObject>(UiChild(page, "Chapters"));
        menu.synopsis->chaptersButtonArrow =
            Ref<Image>(UiChild(menu.synopsis->chaptersButton.Get(), "Arrow")->AddComponent<Image>());
        menu.synopsis->playButtonForAudioBook = Ref<GameObject>(UiChild(page, "PlayAudio"));
        menu.synopsis->DownloadAllButton = Ref<GameObject>(UiChild(page, "DownloadAll"));
        menu.synopsis->Bookmark = Ref<GameObject>(UiChild(page, "Bookmark"));
        GameObject* parts = UiChild(page, "Parts");
        menu.synopsis->storyParts = Ref<Transform>(parts->transform());

        // The chapter template.
        GameObject* chapter = UiChild(page, "ChapterTemplate", false);
        auto* content = chapter->AddComponent<StoryButton_Downloadable_Content>();
        content->storyNameText = Ref<Text>(UiChild(chapter, "Name")->AddComponent<Text>());
        content->StreamButton = Ref<Button>(UiChild(chapter, "Stream")->AddComponent<Button>());
        // The mark and the fill are both children of this object, so hiding it hides them
        // together. A test reaches it as the parent of downloadStatusIcon.
        GameObject* download = UiChild(chapter, "Download");
        content->DownloadButton = Ref<Image>(download->AddComponent<Image>());
        content->downloadStatusIcon = Ref<Image>(UiChild(download, "Mark")->AddComponent<Image>());
        content->progressSlider = Ref<Image>(UiChild(download, "Fill")->AddComponent<Image>());
        menu.synopsis->chapterTemplate = Ref<StoryButton_Downloadable_Content>(content);

        // The book and game button.
        menu.downloadSprite = MakeSprite();
        menu.playSprite = MakeSprite();
        menu.downloadingSprite = MakeSprite();
        GameObject* storyObject = UiChild(page, "StoryButton");
        menu.storyButton = storyObject->AddComponent<StoryButton_Downloadable_Story>();
        menu.storyButton->buttonImage = Ref<Image>(storyObject->AddComponent<Image>());
        menu.storyButton->progressSlider = Ref<Image>(UiChild(storyObject, "Fill")->AddComponent<Image>());
        // Starts inactive, so an active bookmark in a test means that the code under test switched
        // it on.
        menu.storyButton->bookmark = Ref<GameObject>(UiChild(storyObject, "Bookmark", false));
        menu.storyButton->downloadSprite = Ref<Sprite>(menu.downloadSprite);
        menu.storyButton->playSprite = Ref<Sprite>(menu.playSprite);
        menu.storyButton->downloadingSprite = Ref<Sprite>(menu.downloadingSprite);
        menu.synopsis->downloadButton = Ref<StoryButton_Downloadable_Story>(menu.storyButton);

        // The video pair.
        GameObject* videoObject = UiChild(page, "Video");
        menu.video = videoObject->AddComponent<StoryButton_PlayVideo>();
        menu.videoPlay = UiChild(videoObject, "Play");
        menu.video->playVideoButton = Ref<GameObject>(menu.videoPlay);
        GameObject* videoDownload = UiChild(videoObject, "Download");
        menu.videoDownload = videoDownload->AddComponent<StoryButton_Downloadable_Video>();
        // The play object is shared: the video button and its download button both refer to
        // menu.videoPlay, and the tests check that one object whichever of the two components
        // changed it.
        menu.videoDownload->playVideoButton = Ref<GameObject>(menu.videoPlay);
        menu.videoDownload->progressSlider = Ref<Image>(UiChild(videoDownload, "Fill")->AddComponent<Image>());
        menu.video->downloadButton = Ref<StoryButton_Downloadable_Video>(menu.videoDownload);
        menu.video->synopsisScreen = Ref<SynopsisScreen>(menu.synopsis);
        menu.synopsis->videoButton = Ref<StoryButton_PlayVideo>(menu.video);
    }

    // Builds the downloads page: a holder for the rows, an inactive row template, the delete
    // button and the select-all toggle. Rows don't exist yet; they appear once the page is opened
    // with stories that qualify.
    void BuildDownloads(Menu& menu) {
        GameObject* page = menu.objects[Page::ManageDownloads];
        // The references are set before the page first wakes.
        GameObject* holder = UiChild(page, "Content");
        GameObject* rowTemplate = UiChild(page, "RowTemplate", false);
        auto* row = rowTemplate->AddComponent<StoryButton_DownloadManagement>();
        row->storyNameText = Ref<RichTextLabel>(UiChild(rowTemplate, "Name")->AddComponent<RichTextLabel>());
        row->toggle = Ref<Toggle>(UiChild(rowTemplate, "Tick")->AddComponent<Toggle>());
        auto* deleteButton = UiChild(page, "Delete")->AddComponent<Button>();
        auto* all = UiChild(page, "SelectAll")->AddComponent<Toggle>();
        // The page is switched on and off before ManageDownloadsScreen is added. The component
        // therefore joins an inactive page, and the references below are all in place by the time
        // ChangeScreen first activates it.
        page->SetActive(true);  // a live page object, so the component wakes with its references
        page->SetActive(false);
        menu.downloads = page->AddComponent<ManageDownloadsScreen>();
        menu.downloads->rowTemplate = Ref<StoryButton_DownloadManagement>(row);
        menu.downloads->buttonsParent = Ref<Transform>(holder->transform());
        menu.downloads->scrollContentTransform = Ref<RectTransform>(holder->GetComponent<RectTransform>());
        menu.downloads->deleteButton = Ref<Button>(deleteButton);
        menu.downloads->toggle = Ref<Toggle>(all);
    }

    // A media item served by the loopback server (or "gated": held until the gate opens).
    std::shared_ptr<StoryContent> Media(const std::string& id, const std::string& route = "/clip") {
        CatalogItem item;
        item.itemId = id;
        item.displayName = "Chapter " + id;
        const std::string url = server_.url(route + "?" + id);
        item.customData = R"({"musicEnabledUrl":")" + url + R"(","musicDisabledUrl":")" + url + R"("})";
        return std::make_shared<StoryContent>(item);
    }
    // Only the file's presence stands for a download; its content is a dummy word and nothing is
    // requested from the server. The tests call this before AddStory, so the file is there when
    // the story initialises its content.
    static void MarkDownloaded(const StoryContent& content) { WriteText(content.GetMediaFilepath(), "media"); }

    // Puts a story and its media into the model as if they came from the catalog. The class, such
    // as "Audio", "Video", "Picture" or "Interactive", selects the behaviour under test, and
    // customData carries version rules or bundle names.
    std::shared_ptr<Story> AddStory(Menu& menu, const std::string& id, const std::string& itemClass,
                                    const std::vector<std::shared_ptr<StoryContent>>& media,
                                    const std::string& customData = "{}") {
        CatalogItem item;
        item.itemId = id;
        item.displayName = "Story " + id;
        item.itemClass = itemClass;
        item.customData = customData;
        // The catalog item names its media by id only, and in the order given, which becomes the
        // chapter order. The objects behind those ids are handed to the model separately below.
        for (const auto& m : media) item.bundledItems.push_back(m->itemId());
        auto story = std::shared_ptr<Story>(std::move(*Story::Create(item)));
        // The lists are read, extended and set again as a whole, so stories added earlier in the
        // same test stay in the model.
        StoryManager::ContentList contents = menu.model->storyContent();
        contents.insert(contents.end(), media.begin(), media.end());
        menu.model->SetStoryContent(contents);
        StoryManager::StoryList stories = menu.model->stories();
        stories.push_back(story);
        menu.model->SetStories(stories);
        // Runs last, because by now the model holds the media that the story knows only by id.
        story->InitialiseContent();
        return story;
    }

    AnalyticManager* Analytics() { return AnalyticManager::Instance(); }

    // Declared before server_ on purpose: members are destroyed in reverse order, so the server
    // goes first and a handler that is still running never touches a destroyed gate.
    testsupport::Gate gate_{std::chrono::seconds(20)};
    testsupport::LoopbackServer server_;
};

// ---- the book and game button ----

TEST_F(StoryMenuDownloads, TheStoryButtonDecidesByTheStorysState) {
    // One row holds the state before the click and what has to follow from it. The first three
    // rows have the story's file in place and the other four don't, which also decides which
    // sprite is expected before the click.
    struct Case {
        const char* name;
        bool downloaded;
        int lastLookedAtPage;
        std::string customData;
        int appVersion;
        bool online;
        Page expected;  // the screen after the click
        bool downloading;
        bool bookmark;
    };
    // The version rows trace like this: a rule of 5 against app version 3 leads to the update
    // page, while rules of 0 and 0.0.1 let the download start and leave the synopsis page open. A
    // rule of 99.0.0 still refuses with app version 9, because it is compared with the installed
    // app's own version rather than with the Version field.
    const std::vector<Case> cases = {
        {"resume page 3, may continue", true, 3, "{}", 0, true, Page::ContinueStory, false, true},
        {"resume page 3, may not continue", true, 3, R"({"allowToContinue":"false"})", 0, true, Page::Loading, false,
         false},
        {"resume page 0: bookmark, no continue", true, 0, "{}", 0, true, Page::Loading, false, true},
        {"no version rule, older app rule", false, 1, R"({"minVersionRequired":"0","minAppVersionRequired":"0.0.1"})",
         0, true, Page::Synopsis, true, false},
        {"a newer app version required", false, 1, R"({"minVersionRequired":"5"})", 3, true, Page::UpdateVersion, false,
         false},
        {"a newer installed app required", false, 1, R"({"minAppVersionRequired":"99.0.0"})", 9, true,
         Page::UpdateVersion, false, false},
        {"offline", false, 1, "{}", 0, false, Page::NoConnection, false, false},
    };
    int round = 0;
    for (const Case& c : cases) {
        NextCase();
        // Set for every case, because reachability is global and the last row leaves it offline.
        Online(c.online);
        Menu menu = BuildMenu();
        menu.app->Version = c.appVersion;
        // Own ids per case: the data folder lives through the whole table.
        const std::string id = std::to_string(++round);
        auto media = Media("m" + id);
        if (c.downloaded) MarkDownloaded(*media);
        auto story = AddStory(menu, "s" + id, "Interactive", {media}, c.customData);
        // Written before the page is shown, because the bookmark checked below is decided while
        // the page sets itself up, not at the click.
        story->lastLookedAtPage = c.lastLookedAtPage;
        menu.router->ShowSynopsisScreen(story);
        // An ASSERT ends the whole table, not just this case; the checks below use EXPECT, so one
        // bad row doesn't hide the others. The case name in the message tells which row failed.
        ASSERT_TRUE(menu.storyButton->gameObject()->activeSelf()) << c.name;
        EXPECT_EQ(menu.StorySprite(), c.downloaded ? menu.playSprite : menu.downloadSprite) << c.name;
        EXPECT_EQ(menu.storyButton->bookmark->activeSelf(), c.bookmark) << c.name;
        menu.storyButton->OnClick();
        EXPECT_EQ(menu.router->currentScreen(), c.expected) << c.name;
        EXPECT_EQ(story->isDownloading, c.downloading) << c.name;
        // A start without the continue overlay has to be recorded as a fresh start from the
        // downloaded file. In the overlay's case nothing has started yet, so these values aren't
        // checked there.
        if (c.expected == Page::Loading) {
            EXPECT_EQ(Analytics()->currentContentStartType, "Download") << c.name;
            EXPECT_EQ(Analytics()->currentContentResume, "False") << c.name;
        }
        if (c.expected == Page::ContinueStory) {
            EXPECT_EQ(menu.router->continueStoryScreen->story, story);
        }
        if (c.expected == Page::NoConnection) {
            EXPECT_EQ(menu.router->noConnectionScreen->context(),
                      NoConnectionScreen::ConnectionFailContext::StoryDownload);
        }
        // The row that starts a download has a request running at this point. It has to finish
        // before NextCase resets the engine under it.
        StepUntilQuiet();
    }
}

TEST_F(StoryMenuDownloads, AReInitialisedStoryButtonIgnoresTheFirstStorysFinishingDownload) {
    Menu menu = BuildMenu();
    // The first story is held at the gate while the second uses the plain route, so the first is
    // sure to be unfinished when the button moves on.
    auto first = AddStory(menu, "first", "Interactive", {Media("f", "/gated")});
    auto second = AddStory(menu, "second", "Interactive", {Media("s")});
    menu.router->ShowSynopsisScreen(first);
    menu.storyButton->OnClick();
    ASSERT_TRUE(first->isDownloading);
    menu.router->ShowSynopsisScreen(second);
    EXPECT_EQ(menu.storyButton->GetStory(), second);
    gate_.Open();
    ASSERT_TRUE(StepUntil([&] { return first->isDownloaded; }));
    // Gives the button two more frames after the finish, in which a leftover link to the first
    // story would change the sprite or the progress.
    Frames(2);
    EXPECT_EQ(menu.StorySprite(), menu.downloadSprite) << "the second story is still not downloaded";
    // The first story's download did complete, so a progress of 1 here would have come from the
    // wrong story.
    EXPECT_LT(menu.storyButton->downloadProgress, 1.0f);
}

// ---- the video pair ----

TEST_F(StoryMenuDownloads, AVideoContinuesFromAStoredPositionAndStartsAtOnceWithoutOne) {
    // The same story id serves both rounds. That works because this test puts no files in the data
    // folder, and the stored position is written anew in each round, so the 12.5 of the first
    // can't leak into the second.
    for (const float stored : {12.5f, 0.0f}) {
        NextCase();
        Menu menu = BuildMenu();
        auto video = AddStory(menu, "v", "Video", {Media("vm")});
        // Stored under the key that the play button itself builds from the story id, so the test
        // doesn't depend on how the key is spelled.
        Preferences::SetFloat(StoryButton_PlayVideo::LastReachedKey("v"), stored);
        menu.router->ShowSynopsisScreen(video);
        EXPECT_TRUE(menu.videoPlay->activeSelf());
        EXPECT_FALSE(menu.videoDownload->gameObject()->activeSelf());
        EXPECT_TRUE(menu.synopsis->DownloadAllButton->activeSelf()) << "neither downloading nor downloaded";
        menu.video->OnClick();
        if (stored != 0) {
            EXPECT_EQ(menu.router->currentScreen(), Page::ContinueStory);
        } else {
            // The media was not downloaded, so the start is recorded as a stream, unlike the
            // downloaded stories in the table above.
            EXPECT_EQ(menu.router->currentScreen(), Page::Loading);
            EXPECT_EQ(Analytics()->currentContentStartType, "Direct Stream");
        }
    }
}

TEST_F(StoryMenuDownloads, PressingTheVideoDownloadDuringItsDownloadStopsItAndRestoresThePlayButtons) {
    Menu menu = BuildMenu();
    // The gated route keeps the download unfinished for the whole middle part of the test. With
    // the plain route it could complete before the second press, and there would be nothing left
    // to stop.
    auto video = AddStory(menu, "v", "Video", {Media("vm", "/gated")});
    menu.router->ShowSynopsisScreen(video);
    // For a video this button starts the story's own download. The three checks after it describe
    // the swap: download-all and play disappear, and the download button with its progress takes
    // their place.
    menu.synopsis->OnDownloadAllButtonClicked();
    ASSERT_TRUE(video->isDownloading);
    EXPECT_FALSE(menu.synopsis->DownloadAllButton->activeSelf());
    EXPECT_TRUE(menu.videoDownload->gameObject()->activeSelf());
    EXPECT_FALSE(menu.videoPlay->activeSelf());
    menu.videoDownload->OnClick();
    EXPECT_FALSE(video->isDownloading);
    EXPECT_TRUE(menu.videoPlay->activeSelf());
    EXPECT_FALSE(menu.videoDownload->gameObject()->activeSelf());
    EXPECT_TRUE(menu.synopsis->DownloadAllButton->activeSelf());
    // The request that was stopped may still have a handler waiting on the server, so the gate is
    // opened and the engine runs until nothing is pending.
    gate_.Open();
    StepUntilQuiet();
}

// The play and download buttons look the same here as for a video that isn't downloaded, so the
// hidden download-all button is what sets the two states apart.
TEST_F(StoryMenuDownloads, ADownloadedVideoShowsNoDownloadAll) {
    Menu menu = BuildMenu();
    auto media = Media("vm");
    MarkDownloaded(*media);
    auto video = AddStory(menu, "v", "Video", {media});
    menu.router->ShowSynopsisScreen(video);
    EXPECT_TRUE(video->isDownloaded);
    EXPECT_FALSE(menu.synopsis->DownloadAllButton->activeSelf());
    EXPECT_TRUE(menu.videoPlay->activeSelf());
    EXPECT_FALSE(menu.videoDownload->gameObject()->activeSelf());
}

// ---- chapters and the synopsis page ----

TEST_F(StoryMenuDownloads, AReusedChapterButtonShowsItsNewChapterAndIgnoresTheOldOnesFinish) {
    Menu menu = BuildMenu();
    // Kept in a variable because the test goes on watching this chapter after its button has been
    // given to another story.
    auto slow = Media("a1", "/gated");
    auto first = AddStory(menu, "a", "Audio", {slow, Media("a2")});
    auto second = AddStory(menu, "b", "Audio", {Media("b1"), Media("b2")});
    menu.router->ShowSynopsisScreen(first);
    menu.Chapter(0)->OnClick();
    ASSERT_TRUE(slow->isDownloading);
    EXPECT_FALSE(menu.Chapter(0)->StreamButton->interactable());

    // The page is shown again without leaving it first, so the chapter buttons are filled anew
    // while the old download is still running.
    menu.router->ShowSynopsisScreen(second);
    StoryButton_Downloadable_Content* reused = menu.Chapter(0);
    EXPECT_EQ(reused->storyContent(), second->storyContent[0]);
    EXPECT_TRUE(reused->StreamButton->interactable()) << "the new chapter is not downloading";
    EXPECT_FALSE(reused->DownloadButton->enabled());
    // The label is the chapter's position counted from 1, then its display name: index 0 with
    // "Chapter b1" gives "1. Chapter b1".
    EXPECT_EQ(reused->storyNameText->text(), "1. Chapter b1");
    gate_.Open();
    // Waits on the old chapter itself, not on the button, since the button is expected not to
    // react.
    ASSERT_TRUE(StepUntil([&] { return !slow->isDownloading; }));
    Frames(2);
    EXPECT_TRUE(slow->isDownloaded());
    EXPECT_FALSE(reused->downloadCompleted) << "the first story's chapter finishing leaves the button alone";
    // The icon's parent is the Download object from BuildSynopsis. It stays visible because the
    // new chapter still has to be downloaded.
    EXPECT_TRUE(reused->downloadStatusIcon->transform()->parent()->gameObject()->activeSelf());
}

TEST_F(StoryMenuDownloads, DownloadAllFetchesTheMissingChaptersInOrder) {
    Menu menu = BuildMenu();
    auto c1 = Media("c1");
    auto c2 = Media("c2");
    auto c3 = Media("c3");
    // The gap is in the middle on purpose: the round has to pass over the second chapter and still
    // reach the third.
    MarkDownloaded(*c2);
    auto story = AddStory(menu, "a", "Audio", {c1, c2, c3});
    menu.router->ShowSynopsisScreen(story);
    ASSERT_TRUE(menu.synopsis->DownloadAllButton->activeSelf());
    // Existence alone wouldn't show a repeated download, since the file is there either way; an
    // unchanged write time does.
    const auto c2Written = std::filesystem::last_write_time(c2->GetMediaFilepath());
    menu.synopsis->DownloadAllButton->SetActive(false);  // the scene hides it as it is pressed
    // Counted after the page is shown, so the references held by the model, the story and the
    // chapter buttons are already included. The comparison at the end then shows only what the
    // round itself took.
    const long c1Owners = c1.use_count();
    const long c3Owners = c3.use_count();
    menu.synopsis->OnDownloadAllButtonClicked();
    EXPECT_TRUE(menu.synopsis->isDownloadingAll);
    // Checked before any frame is stepped, so the first download has to start within the click
    // itself.
    EXPECT_TRUE(c1->isDownloading);
    EXPECT_FALSE(c3->isDownloading) << "one chapter at a time";
    menu.synopsis->OnDownloadAllButtonClicked();  // a second press runs no second round
    ASSERT_TRUE(StepUntil([&] { return !menu.synopsis->isDownloadingAll; }));
    EXPECT_TRUE(c1->isDownloaded());
    EXPECT_TRUE(c3->isDownloaded());
    EXPECT_EQ(std::filesystem::last_write_time(c2->GetMediaFilepath()), c2Written) << "the second is skipped";
    // The test hid this button by hand earlier, so what this proves is that the end of the round
    // doesn't bring it back.
    EXPECT_FALSE(menu.synopsis->DownloadAllButton->activeSelf()) << "every chapter is in";
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(menu.Chapter(i)->downloadCompleted) << i;
    // The round and the chapters' downloads are over: each gave back the references it took.
    EXPECT_EQ(c1.use_count(), c1Owners);
    EXPECT_EQ(c3.use_count(), c3Owners);
}

TEST_F(StoryMenuDownloads, LeavingForAnotherStoryStopsDownloadAll) {
    Menu menu = BuildMenu();
    // Holds the round at its first chapter, so the story changes while "a2" is still waiting its
    // turn.
    auto held = Media("a1", "/gated");
    auto first = AddStory(menu, "a", "Audio", {held, Media("a2")});
    auto next = AddStory(menu, "b", "Audio", {Media("b1"), Media("b2")});
    menu.router->ShowSynopsisScreen(first);
    menu.synopsis->OnDownloadAllButtonClicked();
    ASSERT_TRUE(held->isDownloading);
    menu.router->ChangeScreen(Page::Stories);
    menu.router->ShowSynopsisScreen(next);
    // Checked at once, while the held request is still blocked: the round has to end when the page
    // changes, not when its current chapter finishes.
    EXPECT_FALSE(menu.synopsis->isDownloadingAll);
    gate_.Open();
    ASSERT_TRUE(StepUntil([&] { return !held->isDownloading; }));
    // Gives a round that was still alive a full second to fetch its next chapter, from either
    // story, before the checks that nothing was fetched.
    Seconds(1);
    StepUntilQuiet();
    for (const auto& chapter : next->storyContent) {
        EXPECT_FALSE(chapter->isDownloading) << chapter->itemId();
        EXPECT_FALSE(chapter->isDownloaded()) << chapter->itemId();
    }
    EXPECT_FALSE(first->storyContent[1]->isDownloaded()) << "the stopped round fetched nothing more";
    // Held now by this test and the two content lists, as the chapter the round never reached is by the lists.
    EXPECT_EQ(held.use_count(), first->storyContent[1].use_count() + 1) << "the stopped round gave its chapter back";
}

TEST_F(StoryMenuDownloads, OfflineChaptersNeverStartADownload) {
    Menu menu = BuildMenu();
    auto story = AddStory(menu, "a", "Audio", {Media("c1"), Media("c2")});
    menu.router->ShowSynopsisScreen(story);
    // Switched after the page is shown, so the refusal has to come from the click and not from how
    // the page was set up.
    Online(false);
    menu.Chapter(0)->OnClick();
    EXPECT_EQ(menu.router->currentScreen(), Page::NoConnection);
    // Closed between the two presses; otherwise the second NoConnection check would pass on the
    // page the first press had opened.
    menu.router->noConnectionScreen->Close();
    EXPECT_EQ(menu.router->currentScreen(), Page::Synopsis) << "closing returns to the page under it";
    menu.synopsis->OnDownloadAllButtonClicked();
    EXPECT_EQ(menu.router->currentScreen(), Page::NoConnection);
    EXPECT_FALSE(menu.synopsis->isDownloadingAll);
    for (const auto& chapter : story->storyContent) EXPECT_FALSE(chapter->isDownloading) << chapter->itemId();
}

TEST_F(StoryMenuDownloads, TheChapterListOpensAndClosesWithItsArrow) {
    Menu menu = BuildMenu();
    auto story = AddStory(menu, "a", "Audio", {Media("c1"), Media("c2"), Media("c3")});
    menu.router->ShowSynopsisScreen(story);
    // Reads the angle afresh at each call, because the arrow turns between the checks. Adding 360
    // and taking the remainder makes both directions count: -180 becomes 180, and 180 becomes 540
    // and then 180 again.
    auto arrowZ = [&] { return menu.synopsis->chaptersButtonArrow->transform()->localEulerAngles().z; };
    // A freshly shown story starts with its list closed; the buttons already exist, they are just
    // inactive.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(menu.Chapter(i)->gameObject()->activeSelf());
    menu.synopsis->OnChaptersButtonClicked();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(menu.Chapter(i)->gameObject()->activeSelf());
    EXPECT_NEAR(std::fmod(arrowZ() + 360.0f, 360.0f), 180.0f, 0.01f);
    menu.synopsis->OnChaptersButtonClicked();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(menu.Chapter(i)->gameObject()->activeSelf());
    EXPECT_NEAR(std::fmod(arrowZ() + 360.0f, 360.0f), 0.0f, 0.01f);
}

TEST_F(StoryMenuDownloads, PlayResumesTheStoredTrackAndATrackOutsideTheListStartsChapterOne) {
    struct Case {
        int stored;
        const char* firstTrack;
    };
    // The stored number is a zero-based index, so 2 is the third chapter. With three chapters the
    // valid range is 0 to 2, and both 7 and -1 fall back to the first.
    for (const Case c : {Case{2, "c3"}, Case{7, "c1"}, Case{-1, "c1"}}) {
        NextCase();
        Menu menu = BuildMenu();
        auto story = AddStory(menu, "a", "Audio", {Media("c1"), Media("c2"), Media("c3")});
        Preferences::SetInt(SynopsisScreen::LastTrackKey("a"), c.stored);
        menu.router->ShowSynopsisScreen(story);
        // The story's name and class are stored when the page opens, before play is pressed.
        EXPECT_EQ(Preferences::GetString(SynopsisScreen::kCurrentStoryNameKey, ""), "Story a");
        EXPECT_EQ(Preferences::GetString(SynopsisScreen::kCurrentStoryTypeKey, ""), "Audio");
        menu.synopsis->OnPlayButtonClicked();
        EXPECT_EQ(menu.router->currentScreen(), Page::Loading) << c.stored;
        // An ASSERT because front() on an empty list is undefined, and the next check calls it.
        ASSERT_FALSE(menu.model->storyMedia().empty());
        // The media list that goes to the player begins with the track to play, so its first entry
        // shows where playback starts.
        EXPECT_EQ(menu.model->storyMedia().front()->itemId(), c.firstTrack) << c.stored;
        EXPECT_EQ(Analytics()->currentContentStartType, "Direct Stream");
    }
}

TEST_F(StoryMenuDownloads, TheContinueOverlayRecordsHowTheStoryStarts) {
    Menu menu = BuildMenu();
    auto story = AddStory(menu, "s", "Picture", {Media("m")});
    menu.router->ShowSynopsisScreen(story);
    // Goes through the story's own update method, where the button table writes the field
    // directly; the restart check below reads the stored value under the same story's preference
    // key.
    story->UpdateLastLookedAtPage(4);
    menu.router->ShowContinuePopup(story);
    menu.router->continueStoryScreen->ContinueButtonPressed();
    EXPECT_EQ(Analytics()->currentContentStartType, "Direct Stream");
    EXPECT_EQ(Analytics()->currentContentResume, "True");
    EXPECT_EQ(menu.router->currentScreen(), Page::Loading);
    // Continuing must leave the page alone, or the reader would lose the place they resume from.
    EXPECT_EQ(story->lastLookedAtPage, 4);

    // The overlay is opened a second time on the same story, still at page 4, so the page 1 found
    // below comes from the restart.
    menu.router->ShowContinuePopup(story);
    menu.router->continueStoryScreen->RestartButtonPressed();
    EXPECT_EQ(Analytics()->currentContentResume, "False");
    // The fallback is 0, so reading 1 proves that a value was really stored.
    EXPECT_EQ(Preferences::GetInt(story->resumePagePrefsString(), 0), 1) << "a restart stores page 1 first";
}

// ---- the downloads page ----

TEST_F(StoryMenuDownloads, TheDownloadsPageListsAudioAndVideoWithMediaOnly) {
    Menu menu = BuildMenu();
    auto chapter = Media("a2");
    MarkDownloaded(*chapter);
    // One downloaded chapter out of three is enough to list an audio story; the next story has
    // none and must be missing.
    AddStory(menu, "audio", "Audio", {Media("a1"), chapter, Media("a3")});
    AddStory(menu, "audio-none", "Audio", {Media("n1"), Media("n2")});
    auto bookMedia = Media("p1");
    MarkDownloaded(*bookMedia);
    auto book = AddStory(menu, "book", "Picture", {bookMedia});
    // The flag is set by hand on top of the file, so the book is left out because of its class and
    // not because it seems not downloaded.
    book->isDownloaded = true;
    auto videoMedia = Media("v1");
    MarkDownloaded(*videoMedia);
    AddStory(menu, "video", "Video", {videoMedia});
    menu.router->ChangeScreen(Page::ManageDownloads);
    std::vector<std::string> listed;
    for (auto* row : menu.downloads->ListedRows()) listed.push_back(row->story->storyID);
    EXPECT_EQ(listed, (std::vector<std::string>{"audio", "video"}));
    EXPECT_TRUE(menu.downloads->deleteButton->interactable());

    // Select-all follows the ticks, and sets every row.
    auto rows = menu.downloads->ListedRows();
    // Ticks move in steps to check both directions of the link: one of two rows leaves select-all
    // off, the second turns it on. Unticking a row then turns it off again, and that change must
    // not run select-all's own effect of clearing the remaining row.
    rows[0]->toggle->SetIsOn(true);
    EXPECT_FALSE(menu.downloads->toggle->isOn());
    rows[1]->toggle->SetIsOn(true);
    EXPECT_TRUE(menu.downloads->toggle->isOn());
    rows[0]->toggle->SetIsOn(false);
    EXPECT_FALSE(menu.downloads->toggle->isOn());
    EXPECT_TRUE(rows[1]->toggle->isOn()) << "unticking one leaves the others";
    // One row is still ticked, so there is something to delete.
    EXPECT_TRUE(menu.downloads->deleteButton->interactable());
    // Row 0 was unticked just above and row 1 is still ticked, so setting select-all has to fill
    // in row 0, and clearing it has to empty both.
    menu.downloads->toggle->SetIsOn(true);
    EXPECT_TRUE(rows[0]->toggle->isOn());
    menu.downloads->toggle->SetIsOn(false);
    EXPECT_FALSE(rows[1]->toggle->isOn());
    EXPECT_FALSE(menu.downloads->deleteButton->interactable());
}

TEST_F(StoryMenuDownloads, DeletingTickedRowsRemovesOnlyThoseStoriesAndTheirBundles) {
    Menu menu = BuildMenu();
    // Two books share a bundle; the audio story's deletion must leave both books' bundles.
    auto manifest = AssetBundleManifest::Parse(nlohmann::json{
        {"bundles",
         {{"book_one", {{"hash", "11111111"}, {"dependencies", {"shared"}}}},
          {"book_two", {{"hash", "22222222"}, {"dependencies", {"shared"}}}},
          {"shared", {{"hash", "33333333"}}}}}}.dump());
    ASSERT_TRUE(manifest.ok()) << manifest.error();
    // The manager is handed a bare pointer, so the local manifest has to stay in scope until the
    // bundle checks at the end of the test.
    AssetBundles::AssetBundleManager::SetAssetBundleManifestObject(manifest->get());
    // Names under ".invalid" are reserved and don't resolve, so no bundle can come from the
    // network; the cache holds what the loop below writes.
    AssetBundles::AssetBundleManager::SetBaseDownloadingURL("http://bundles.invalid/");
    // Looks a bundle up by address and hash together. Both must match the pair used for CachedPath
    // below, or a file that is present would be reported as missing.
    auto cached = [](const std::string& bundle, const std::string& hash) {
        return BundleCache::IsVersionCached("http://bundles.invalid/" + bundle, hash);
    };
    for (const auto& [bundle, hash] : std::vector<std::pair<std::string, std::string>>{
             {"book_one", "11111111"}, {"book_two", "22222222"}, {"shared", "33333333"}})
        WriteText(BundleCache::CachedPath("http://bundles.invalid/" + bundle, hash), "bundle");
    // The books have no media and are tied to their bundles by sceneBundleName alone. They also
    // stay off the downloads page, which is why two rows, not four, are expected below.
    AddStory(menu, "one", "Picture", {}, R"({"sceneBundleName":"book_one","sceneName":"One"})");
    AddStory(menu, "two", "Picture", {}, R"({"sceneBundleName":"book_two","sceneName":"Two"})");

    auto goneMedia = Media("g1");
    auto keptMedia = Media("k1");
    MarkDownloaded(*goneMedia);
    MarkDownloaded(*keptMedia);
    AddStory(menu, "gone", "Audio", {goneMedia});
    AddStory(menu, "kept", "Video", {keptMedia});
    menu.router->ChangeScreen(Page::ManageDownloads);
    auto rows = menu.downloads->ListedRows();
    ASSERT_EQ(rows.size(), 2u);
    // Rows follow the order in which the stories were added, so row 0 is "gone" and row 1 is
    // "kept".
    rows[0]->toggle->SetIsOn(true);
    menu.downloads->ShowConfirmationScreen();
    EXPECT_TRUE(menu.Showing(Page::ConfirmDelete));
    // The confirmation page only asks; the files go when this method is called, so the ticks have
    // to outlast the page change between the two.
    menu.downloads->DeleteAllVideoAndAudioStory();
    EXPECT_FALSE(std::filesystem::exists(goneMedia->GetMediaFilepath()));
    EXPECT_TRUE(std::filesystem::exists(keptMedia->GetMediaFilepath())) << "an unticked row's story stays";
    EXPECT_TRUE(cached("book_one", "11111111") && cached("book_two", "22222222") && cached("shared", "33333333"));
    EXPECT_EQ(menu.router->currentScreen(), Page::Stories);

    // A book's own deletion takes its bundle but not the one the other book shares.
    menu.model->ClearCacheSelected({menu.model->GetStoryWithStoryID("one")});
    EXPECT_FALSE(cached("book_one", "11111111"));
    EXPECT_TRUE(cached("shared", "33333333"));
    EXPECT_TRUE(cached("book_two", "22222222"));

    // The next visit lists only what is left, every row unticked.
    menu.router->ChangeScreen(Page::ManageDownloads);
    rows = menu.downloads->ListedRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->story->storyID, "kept");
    EXPECT_FALSE(rows[0]->toggle->isOn());
}

// The story itself stays in the model after the deletion. With its only downloaded chapter gone it
// no longer qualifies, so the second visit has to rebuild the list instead of showing the old row.
TEST_F(StoryMenuDownloads, ASecondVisitShowsNoStaleRowsAndTheDeleteButtonIsOff) {
    Menu menu = BuildMenu();
    auto media = Media("a1");
    MarkDownloaded(*media);
    AddStory(menu, "audio", "Audio", {media, Media("a2")});
    menu.router->ChangeScreen(Page::ManageDownloads);
    ASSERT_EQ(menu.downloads->ListedRows().size(), 1u);
    // Ticks the single row through select-all, so this covers deletion by that route as well as by
    // a row's own tick.
    menu.downloads->toggle->SetIsOn(true);
    menu.downloads->DeleteAllVideoAndAudioStory();
    EXPECT_FALSE(std::filesystem::exists(media->GetMediaFilepath()));
    menu.router->ChangeScreen(Page::ManageDownloads);
    EXPECT_TRUE(menu.downloads->ListedRows().empty());
    // The button was enabled on the first visit, so an empty list has to switch it off rather than
    // keep the earlier state.
    EXPECT_FALSE(menu.downloads->deleteButton->interactable());
}

}  // namespace
