/*
 * Fills one featured card from a record, stands an animated character on it, and turns a tap on
 * its button into navigation. PopulateItems copies the record's kind and item id into fields; a
 * tap runs TakeToCategory, which reads those fields and has GetSpineBundle look the id up in the
 * catalog as it is at that moment. The result is handed on through static members, written before
 * the scene change is requested. A tap on a block that was not populated navigates nowhere,
 * because its kind is still empty.
 */
#include "menu/FeatureHomePageViewController.h"

#include <cmath>
#include <fmt/format.h>

#include "account_ui/PopUpHandler.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/FeaturesData.h"
#include "framework/SceneSwitcher.h"
#include "menu/FeatureSpine.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"
#include "platform/render/Screen.h"
#include "platform/serial/Instantiate.h"
#include "platform/store/Math.h"
#include "platform/ui/RectTransform.h"

void FeatureHomePageViewController::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("main", main);
    v.Field("secondary", secondary);
    v.Field("buttonText", buttonText);
    v.Field("backgroundColorImage", backgroundColorImage);
    v.Field("button", button);
    v.Field("groundImages", groundImages);
    v.Field("featuresData", featuresData);
}

void FeatureHomePageViewController::Start() {
    ResetTextsWrtScreen();
    if (engine::Button* cardButton = button.Get()) {
        // The listener holds a handle and resolves it at each tap, so a tap that arrives after the
        // block is gone does nothing.
        const engine::Ref<FeatureHomePageViewController> self(this);
        cardButton->onClick.AddListener([self] {
            if (FeatureHomePageViewController* block = self.Get()) block->TakeToCategory();
        });
    }
}

// A stored preference replaces the record's id; for index 2 its key is "tempered_features_data_2".
// FeatureSpine tests the same key when it chooses scale and position, so both must get the same
// index for the character and its placement to agree.
std::string FeatureHomePageViewController::GetFeatureId(const FeaturesHomePageData& record, int index) {
    const std::string key = FeatureSpine::OverrideKey(index);
    return engine::Preferences::HasKey(key) ? engine::Preferences::GetString(key) : record.id;
}

void FeatureHomePageViewController::PopulateItems(const FeaturesHomePageData& record, int index, int spineIndex) {
    if (!TitleDataManager::SharedManager()) return;
    data = record;
    if (engine::Text* text = main.Get()) text->SetText(record.main);
    if (engine::Text* text = secondary.Get()) text->SetText(record.secondary);
    if (engine::Text* text = buttonText.Get()) text->SetText(record.buttonText);

    engine::Color color;
    // The three parses share one variable, but it is read only after a successful parse, so a bad
    // colour string leaves that element's colour as it was.
    if (engine::ColorUtility::TryParseHtmlString(record.backgroundColor, color))
        if (engine::Image* image = backgroundColorImage.Get()) image->SetColor(color);
    if (engine::ColorUtility::TryParseHtmlString(record.buttonColor, color))
        if (engine::Button* cardButton = button.Get())
            if (auto* image = cardButton->GetComponent<engine::Image>()) image->SetColor(color);
    if (engine::ColorUtility::TryParseHtmlString(record.buttonTextColor, color))
        if (engine::Text* text = buttonText.Get()) text->SetColor(color);

    // Adding 2 before the second modulo keeps the result at 0 or 1 for negative numbers too: -3 %
    // 2 is -1, which becomes 1. With index 4 the parity is 0, so piece 0 is hidden and piece 1
    // shown.
    const int parity = ((index % 2) + 2) % 2;
    for (std::size_t i = 0; i < groundImages.size(); ++i)
        if (engine::Image* ground = groundImages[i].Get())
            ground->gameObject()->SetActive(static_cast<int>(i) != parity);

    if (engine::Button* cardButton = button.Get())
        if (auto* rect = cardButton->GetComponent<engine::RectTransform>())
            rect->SetSizeDelta({record.buttonWidth, record.buttonHeight});
    if (engine::Text* text = buttonText.Get()) {
        text->SetFontSize(record.buttonFontSize);
        text->SetResizeTextMaxSize(record.buttonFontSize);
    }

    const std::string id = GetFeatureId(record, spineIndex);
    const FeaturesData* characters = featuresData.Get();
    engine::GameObject* original = characters ? characters->GetPrefab(id).Get() : nullptr;
    FeatureSpine* spine = nullptr;
    if (original) {
        if (engine::GameObject* made = engine::Instantiate(original, transform())) {
            // Activation comes before Init, so the character may wake and start idling before it
            // has its record; its Awake and OnEnable do not read the record.
            made->SetActive(true);
            spine = made->GetComponent<FeatureSpine>();
        }
    }
    if (spine) {
        spineAsset = engine::Ref<FeatureSpine>(spine);
        spine->Init(record, spineIndex, characters, id);
    } else {
        // Also reached when featuresData is unset or the copy carries no FeatureSpine. The lines
        // below still run, so the button works without a character.
        engine::Debug::LogWarning(
            fmt::format("FeatureHomePageViewController: no character \"{}\"; featured block {} shows none", id, index));
    }

    if (CatalogManager* catalog = CatalogManager::SharedManager()) containerData = catalog->Containers();
    bundleOrContainer = record.containerOrBundle;
    itemId = record.itemID;
}

void FeatureHomePageViewController::TakeToCategory() {
    DataManager::HiideContentPage = false;
    if (bundleOrContainer == "container") {
        GetSpineBundle();
        if (!_isContainer) return;
        QX::CatalogContainer copy(*_isContainer);  // the custom data's lists copy, but do not assign
        DataManager::CategoryToSubcategoryContainer = std::move(copy);
        if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
            navigator->LoadScene(std::string(SceneSwitcher::catalogView));
    } else if (bundleOrContainer == "bundle") {
        // For a title the lookup also opens the scene, through CheckIfHidden; for a category it
        // only fills _isContainer and the branch above navigates.
        GetSpineBundle();
    }
}

void FeatureHomePageViewController::GetSpineBundle() {
    CatalogManager* catalog = CatalogManager::SharedManager();
    if (!catalog) return;
    const auto& containers = catalog->Containers();
    if (bundleOrContainer == "container") {
        // Cleared first so that a failed lookup cannot leave the container of an earlier tap for
        // TakeToCategory to open.
        _isContainer = nullptr;
        for (const auto& container : containers)
            if (container && container->itemId == itemId) {
                _isContainer = container;
                break;
            }
        if (!_isContainer)
            engine::Debug::LogWarning(fmt::format(
                "FeatureHomePageViewController: the featured category \"{}\" is not in the catalog", itemId));
        return;
    }
    std::shared_ptr<QX::CatalogBundle> found;
    for (const auto& container : containers) {
        if (!container) continue;
        for (const auto& bundle : container->bundles)
            if (bundle && bundle->itemId == itemId) {
                // The break leaves only the inner loop, so a title listed in several containers
                // ends up as the entry from the last of them.
                found = bundle;
                break;
            }
    }
    if (!found) {
        // Opening the previously selected title instead would surprise the child: nothing opens.
        engine::Debug::LogWarning(
            fmt::format("FeatureHomePageViewController: the featured title \"{}\" is not in the catalog", itemId));
        return;
    }
    // Set before the hidden check, so the selection changes even when only the notice is shown.
    DataControllerSynopsisScene::catalogBundle = found;
    CheckIfHidden(found);
}

void FeatureHomePageViewController::CheckIfHidden(const std::shared_ptr<QX::CatalogBundle>& bundle) {
    if (!bundle) return;
    if (PlayerDataManager::IsHiddenForCurrentProfile(bundle->displayName)) {
        PopUpHandler::onShowHidden.Invoke();
        return;
    }
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
        navigator->LoadScene(std::string(SceneSwitcher::synopsisScene));
    PopUpHandler::onHideHidden.Invoke();
}

float FeatureHomePageViewController::ScreenInches() {
    // In double: a screen of exactly 7.0 inches must not come out a hair below it.
    const double dpi = engine::Screen::dpi();
    // Example: 1920 x 1080 at 320 dpi is 6 by 3.375 inches, a diagonal of about 6.88, which counts
    // as small. A dpi of 0 divides to infinity and counts as large.
    const double w = engine::Screen::width() / dpi;
    const double h = engine::Screen::height() / dpi;
    return static_cast<float>(std::sqrt(w * w + h * h));
}

// Called from Start, so these sizes replace what an earlier PopulateItems wrote, while a later
// PopulateItems sets the caption's font size from the record again.
void FeatureHomePageViewController::ResetTextsWrtScreen() {
    if (ScreenInches() >= kSmallScreenInches) return;
    if (engine::Text* text = main.Get()) text->SetFontSize(kSmallScreenMainFontSize);
    if (engine::Text* text = buttonText.Get()) text->SetFontSize(kSmallScreenButtonFontSize);
    if (engine::Button* cardButton = button.Get())
        cardButton->transform()->SetLocalScale(
            {kSmallScreenButtonScale, kSmallScreenButtonScale, kSmallScreenButtonScale});
}
