/*
 * Builds the stories page's category rows once and switches between the list of categories and a
 * single one. PopulateCategories creates the rows from the story model, and later calls to
 * ShowCategories show or hide those same rows. The active flags of the two view objects are what
 * records the current view; GetContentSourceScreenName and ShowsEitherView read them directly. The
 * news slot is decided separately on each enable, through a title data callback that may arrive
 * after the page is gone.
 */
#include "menu/StoryScreen.h"

#include "backend/NotificationManager.h"
#include "backend/PlayFabManager.h"
#include "catalog/Category.h"
#include "catalog/StoryManager.h"
#include "framework/ZorlaManager.h"
#include "menu/InAppNewsButton.h"
#include "menu/StoryScreen_Category_Extended.h"
#include "menu/StoryScreen_Category_Minimal.h"
#include "menu/TipsButton.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/serial/Instantiate.h"

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
bool Shown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    // Reads the object's own flag and ignores its parents, so a view still counts as shown while
    // the page around it is switched off.
    return o && o->activeSelf();
}
}  // namespace

void StoryScreen::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("allCategories", allCategories);
    visitor.Field("singleCategory", singleCategory);
    visitor.Field("backButton", backButton);
    visitor.Field("logo", logo);
    visitor.Field("extendedCategory", extendedCategory);
    visitor.Field("categoriesTransform", categoriesTransform);
    visitor.Field("categoryTemplate", categoryTemplate);
    visitor.Field("InAppNewsButton", inAppNewsButton);
    visitor.Field("TipsButton", tipsButton);
}

void StoryScreen::Start() { PopulateCategories(); }

void StoryScreen::OnEnable() {
    // If the rows are not built yet, the loop has nothing to visit; PopulateCategories shows them
    // itself once they exist.
    if (Shown(allCategories)) ShowCategories();
    if (NotificationManager* notifications = NotificationManager::Instance()) notifications->Check();
    CheckForInAppNewsState();
}

void StoryScreen::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        if (ZorlaManager* app = ZorlaManager::Instance()) app->MinimiseApp();
    }
}

void StoryScreen::PopulateCategories() {
    if (populated_) return;
    // Set before the model is looked up, so a first call without a model is final and later calls
    // build nothing.
    populated_ = true;
    const StoryManager* model = StoryManager::Instance();
    if (!model) {
        engine::Debug::LogWarning("StoryScreen: no story model; the stories page stays empty");
        return;
    }
    for (const auto& category : model->categories())
        if (category && category->showOnHome) InstantiateCategory(category);
    ShowCategories();
}

void StoryScreen::InstantiateCategory(const std::shared_ptr<Category>& category) {
    StoryScreen_Category_Minimal* source = categoryTemplate.Get();
    if (!source) {
        engine::Debug::LogWarning("StoryScreen: no row template; category " + category->name + " is not shown");
        return;
    }
    engine::Transform* parent = categoriesTransform.Get();
    // Without a container set, rows are placed directly under the page.
    engine::GameObject* copy = engine::Instantiate(source->gameObject(), parent ? parent : transform());
    auto* row = copy ? copy->GetComponent<StoryScreen_Category_Minimal>() : nullptr;
    if (!row) return;
    copy->transform()->SetLocalScale({1, 1, 1});
    // The row gets its category before it is activated, so code that runs on activation already
    // finds it.
    row->Initialise(category);
    copy->SetActive(true);
    categories.emplace_back(row);
}

void StoryScreen::ShowCategories() {
    for (const auto& held : categories) {
        StoryScreen_Category* row = held.Get();
        if (!row) continue;
        // A row without a category is hidden too. Rows already on show get Show again, which lets
        // them refresh their buttons.
        if (row->category() && row->category()->showOnHome)
            row->Show();
        else
            row->Hide();
    }
}

void StoryScreen::ShowAllCategories() {
    SetShown(singleCategory, false);
    SetShown(allCategories, true);
    SetShown(backButton, false);
    SetShown(logo, true);
    ShowCategories();
}

void StoryScreen::ShowSingleCategory(const std::shared_ptr<Category>& category) {
    SetShown(singleCategory, true);
    SetShown(allCategories, false);
    SetShown(backButton, true);
    SetShown(logo, false);
    if (StoryScreen_Category_Extended* row = extendedCategory.Get()) {
        // One extended row serves every category, so it is refilled on each call before it is
        // shown.
        row->Initialise(category);
        row->Show();
    }
}

void StoryScreen::ShowNews(bool news) {
    // The two buttons always get opposite states, so they never share the slot: true shows news
    // and hides tips, false does the reverse.
    if (InAppNewsButton* button = inAppNewsButton.Get()) button->gameObject()->SetActive(news);
    if (TipsButton* button = tipsButton.Get()) button->gameObject()->SetActive(!news);
}

void StoryScreen::CheckForInAppNewsState() {
    // Tips is the starting state and remains if there is no backend, the fetch brings no answer,
    // or the key is absent.
    ShowNews(false);
    PlayFabManager* connection = PlayFabManager::Instance();
    if (!connection) return;
    // Page and backend are both held as Refs, since either may be destroyed before the title data
    // arrives; the callback then does nothing.
    engine::Ref<StoryScreen> self(this);
    engine::Ref<PlayFabManager> backend(connection);
    connection->FetchGlobalTitleData([self, backend] {
        StoryScreen* page = self.Get();
        const PlayFabManager* data = backend.Get();
        if (!page || !data) return;
        std::string value;
        if (!data->TryGetGlobalTitleData(kNewsTitleDataKey, value)) return;
        InAppNewsButton* news = page->inAppNewsButton.Get();
        // Without a news button this passes false, which keeps the tips button visible instead of
        // leaving the slot empty.
        page->ShowNews(news && news->HasNews(value));
    });
}

std::string StoryScreen::GetContentSourceScreenName() const {
    // Anything other than an active single view, including neither view being active, reports
    // "Home".
    return Shown(singleCategory) ? "Categories Page" : "Home";
}

bool StoryScreen::ShowsEitherView() const { return Shown(allCategories) || Shown(singleCategory); }
