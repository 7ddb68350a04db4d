// The story menu's stories page built for a large library: 30 home categories of 40 stories each, every
// cover already in the cache folder. Measured: the page shown (router, rows from the template, 1,200 story
// buttons from theirs) and the frames until every row has populated and every button in view shows its
// cover decoded from its cache file (the buttons out of view load theirs when scrolled into view).
// Goal: under 100 ms. The page is laid out as in the menu scene, on a portrait screen of 720 x 1280.
// The cover files are written once; the stories, the model and the page are made afresh for every run
// (outside the timing), so each run decodes its covers again. Median of five repetitions.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "catalog/Category.h"
#include "catalog/storymenu/DownloadManager.h"
#include "framework/ZorlaManager.h"
#include "catalog/Story.h"
#include "catalog/StoryManager.h"
#include "menu/RegisterMenuComponents.h"
#include "menu/ScreenManager.h"
#include "menu/StoryButton_Synopsis.h"
#include "menu/StoryScreen.h"
#include "menu/StoryScreen_Category_Extended.h"
#include "menu/StoryScreen_Category_Minimal.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/Texture.h"
#include "platform/store/AtomicFile.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/ui/Text.h"

namespace {

using namespace engine;

constexpr int kCategories = 30;
constexpr int kStoriesPerCategory = 40;
constexpr int kCoverSize = 128;

std::string StoryId(int c, int s) { return "story-" + std::to_string(c) + "-" + std::to_string(s); }

GameObject* UiChild(GameObject* parent, const std::string& name, bool active = true) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<RectTransform>();
    object->transform()->SetParent(parent->transform(), false);
    object->SetActive(active);
    return object;
}

RectTransform* RectOf(GameObject* object) { return object->GetComponent<RectTransform>(); }

void Stretch(GameObject* object) {
    RectTransform* rect = RectOf(object);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
}

// Anchored to the parent's top-left corner, growing right and down.
void TopLeft(GameObject* object, Vector2 size) {
    RectTransform* rect = RectOf(object);
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta(size);
}

template <class Row>
Row* MakeRow(GameObject* parent, const std::string& name, bool active) {
    // As in the menu scene: a row of 270 points, its stories in a horizontal list inside a masked view.
    GameObject* object = UiChild(parent, name, active);
    TopLeft(object, {720, 270});
    object->AddComponent<LayoutElement>()->SetPreferredHeight(270);
    Row* row = object->AddComponent<Row>();
    GameObject* view = UiChild(object, "StoriesView");
    Stretch(view);
    view->AddComponent<RectMask2D>();
    GameObject* list = UiChild(view, "Stories");
    TopLeft(list, {1600, 200});
    auto* layout = list->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(16);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    row->storiesRectTransform = Ref<RectTransform>(list->GetComponent<RectTransform>());
    GameObject* button = UiChild(list, "StoryButton", false);
    TopLeft(button, {200, 200});
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    auto* synopsis = button->AddComponent<StoryButton_Synopsis>();
    synopsis->storyThumbnail = Ref<Image>(UiChild(button, "Thumbnail")->AddComponent<Image>());
    row->storyButtonTemplate = Ref<StoryButton_Synopsis>(synopsis);
    row->categoryText = Ref<Text>(UiChild(object, "Name")->AddComponent<Text>());
    return row;
}

struct Stage {
    VirtualClock clock;
    std::filesystem::path folder;

    Stage() {
        SetActiveClock(&clock);
        Time::Reset();
        Runtime::Get().Reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-story-menu-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        Application::SetPersistentDataPath(folder);
        Debug::SetConsoleOutput(false);
        Screen::SetResolution(720, 1280);  // the menu runs in portrait
        const std::vector<std::uint8_t> png = Texture::Create(kCoverSize, kCoverSize)->EncodeToPNG();
        const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
        for (int c = 0; c < kCategories; ++c)
            for (int s = 0; s < kStoriesPerCategory; ++s)
                (void)WriteFileAtomically(StoryButton_Synopsis::IconFilePath(StoryId(c, s)), bytes);
    }
    ~Stage() {
        Runtime::Get().Reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // A fresh menu with the library in its model; the stories page not yet shown.
    ScreenManager* Build() {
        Runtime::Get().Reset();
        RegisterRenderComponents();
        RegisterUiComponents();
        RegisterUiControls();
        RegisterMenuComponents();
        // The menu scene's managers, which the page and its buttons look up.
        GameObject::Create("ZorlaManager")->AddComponent<ZorlaManager>();
        GameObject::Create("DownloadManager")->AddComponent<DownloadManager>();
        GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
        StoryManager* model = GameObject::Create("StoryManager")->AddComponent<StoryManager>();
        StoryManager::StoryList stories;
        StoryManager::CategoryList categories;
        for (int c = 0; c < kCategories; ++c) {
            CatalogItem category;
            category.itemId = "category-" + std::to_string(c);
            category.displayName = "Category " + std::to_string(c);
            category.customData = R"({"showOnHome":"true"})";
            for (int s = 0; s < kStoriesPerCategory; ++s) {
                CatalogItem item;
                item.itemId = StoryId(c, s);
                item.displayName = "Story " + item.itemId;
                item.itemClass = "Picture";
                item.customData = "{}";
                item.bundledItems = {"media-" + item.itemId};
                stories.push_back(std::move(*Story::Create(item)));
                category.itemContents.push_back(item.itemId);
            }
            categories.push_back(std::make_shared<Category>(category));
        }
        model->SetStories(std::move(stories));
        model->SetCategories(std::move(categories));

        ScreenManager* router = GameObject::Create("ScreenManager")->AddComponent<ScreenManager>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* mainMenu = UiChild(canvas, "MainMenu");
        Stretch(mainMenu);
        router->mainMenu = Ref<GameObject>(mainMenu);
        GameObject* page = UiChild(mainMenu, "StoriesScreen", false);
        Stretch(page);
        auto* screen = page->AddComponent<StoryScreen>();
        GameObject* view = UiChild(page, "AllCategories");
        Stretch(view);
        view->AddComponent<RectMask2D>();
        GameObject* all = UiChild(view, "Rows");
        TopLeft(all, {720, 0});
        auto* rows = all->AddComponent<VerticalLayoutGroup>();
        rows->SetChildControlHeight(true);
        rows->SetChildForceExpandHeight(false);
        all->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
        screen->allCategories = Ref<GameObject>(view);
        screen->singleCategory = Ref<GameObject>(UiChild(page, "SingleCategory", false));
        screen->categoriesTransform = Ref<Transform>(all->transform());
        screen->categoryTemplate =
            Ref<StoryScreen_Category_Minimal>(MakeRow<StoryScreen_Category_Minimal>(page, "RowTemplate", false));
        screen->extendedCategory = Ref<StoryScreen_Category_Extended>(
            MakeRow<StoryScreen_Category_Extended>(screen->singleCategory.Get(), "Extended", true));
        router->storyScreen = Ref<StoryScreen>(screen);
        router->screens.push_back({ScreenManager::MenuScreen::Stories, Ref<GameObject>(page)});
        return router;
    }
};

void BM_StoriesPage30x40CachedCovers(benchmark::State& state) {
    Stage stage;
    std::size_t shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ScreenManager* router = stage.Build();
        state.ResumeTiming();

        router->ShowStoryScreen();
        // The page's first frame builds the rows; each row's first frame fills it; the buttons in view load
        // their covers once that frame is laid out.
        Runtime::Get().StepFrames(3);

        state.PauseTiming();
        shown = 0;
        for (const auto& row : router->storyScreen->categories)
            for (const auto& button : row->buttonsForCategory())
                if (button && button->storyThumbnail->sprite()) ++shown;
        state.ResumeTiming();
    }
    state.counters["buttons"] = kCategories * kStoriesPerCategory;
    state.counters["covers_in_view"] = static_cast<double>(shown);
    state.SetLabel("goal: under 100 ms");
}
BENCHMARK(BM_StoriesPage30x40CachedCovers)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
