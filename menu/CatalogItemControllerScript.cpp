/*
 * Fills one catalog tile from a shared bundle and turns a tap on it into the opening of that
 * title. AssignComponents sets icon, frame and markers at once, while the cover may arrive later
 * through OnCover, which checks that the reply still belongs to the tile. A tap passes the chosen
 * title to the synopsis scene through static fields of DataControllerSynopsisScene, so these are
 * written before the scene is loaded. The remaining methods restyle, scale or hide a tile that is
 * already set up.
 */
#include "menu/CatalogItemControllerScript.h"

#include <exception>
#include <fmt/format.h>

#include "account_ui/PopUpHandler.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "backend/UserState.h"
#include "catalog/BundleType.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/LoadImage.h"
#include "framework/DataManager.h"
#include "framework/SceneSwitcher.h"
#include "framework/SoundsManager.h"
#include "media/QXBackgroundAudio.h"
#include "media/VideoAndAudioLoader.h"
#include "menu/ContentTypes.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/tasks/StepSequencer.h"
#include "platform/ui/RectTransform.h"

namespace {

// Null means no profile, no user state or no map yet, which callers keep apart from an empty map.
// The pointer leads into the profile's own map and does not keep the profile alive, so use it at
// once and do not store it.
const std::map<std::string, bool>* Progress(bool completed) {
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    if (!profile || !profile->UserState) return nullptr;
    const auto& map = completed ? profile->UserState->IsCompleted : profile->UserState->Halfway;
    return map ? &*map : nullptr;
}

void SetTransparent(engine::Graphic* graphic) {
    if (graphic) graphic->SetColor(engine::Color(0, 0, 0, 0));
}

// Multiplies the present scale instead of replacing it, so repeated calls add up: 1.5 applied
// twice to a scale of 1 gives 2.25. The z scale is kept.
void ScaleXY(engine::Transform* transform, float x, float y) {
    if (!transform) return;
    const engine::Vector3 s = transform->localScale();
    transform->SetLocalScale({s.x * x, s.y * y, s.z});
}

}  // namespace

// _bundle and iconTexture are left out because they are run-time state, set by AssignComponents
// and OnCover.
void CatalogItemControllerScript::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("itemContentButton", itemContentButton);
    v.Field("itemImage", itemImage);
    v.Field("itemEdges", itemEdges);
    v.Field("itemIcon", itemIcon);
    v.Field("maskImage", maskImage);
    v.Field("shadowImage", shadowImage);
    v.Field("contentType", contentType);
    engine::SpriteRefAccess::Visit(v, "largeMaskSprite", largeMaskSprite);
    engine::SpriteRefAccess::Visit(v, "largerShadowSprite", largerShadowSprite);
    v.Field("marker", marker);
    v.Field("markerBg", markerBg);
    v.Field("bookMark", bookMark);
    v.Field("ContainerIndex", ContainerIndex);
}

void CatalogItemControllerScript::RegisterMethods() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered =
        engine::MethodRegistry::Register<CatalogItemControllerScript>("TaskOnClick",
                                                                      &CatalogItemControllerScript::TaskOnClick) &&
        engine::MethodRegistry::Register<CatalogItemControllerScript>(
            "selectedDownloadButton", &CatalogItemControllerScript::selectedDownloadButton) &&
        engine::MethodRegistry::Register<CatalogItemControllerScript>("HidebookMarkIcon",
                                                                      &CatalogItemControllerScript::HidebookMarkIcon) &&
        engine::MethodRegistry::Register<CatalogItemControllerScript>("DeactivateItem",
                                                                      &CatalogItemControllerScript::DeactivateItem);
    (void)registered;
}

void CatalogItemControllerScript::Awake() {
    RegisterMethods();
    if (engine::Button* button = itemContentButton.Get()) {
        // The listener holds a Ref and looks the tile up at each click, so a click that comes
        // after the tile is gone does nothing.
        const engine::Ref<CatalogItemControllerScript> self(this);
        button->onClick.AddListener([self] {
            if (CatalogItemControllerScript* tile = self.Get()) tile->TaskOnClick();
        });
    }
}

void CatalogItemControllerScript::OnDestroy() {
    // Only a texture received through OnCover is destroyed here. One shown from the bundle's
    // cachedTexture was never stored in iconTexture, so it is left to its owner.
    if (engine::Texture* texture = iconTexture.Get()) engine::Object::Destroy(texture);
    iconTexture = {};
}

// ---------------------------------------------------------------- filling

void CatalogItemControllerScript::AssignComponents(std::shared_ptr<QX::CatalogBundle> bundle, bool /*hidden*/,
                                                   int containerIndex) {
    // Copies the page state at the moment of filling: a tile filled while isSynopsisPage is true
    // marks the content as a recommendation. TaskOnClick sets that flag later, so the order of
    // filling and tapping matters.
    DataControllerSynopsisScene::recommendationContent = DataControllerSynopsisScene::isSynopsisPage;
    _bundle = std::move(bundle);
    ContainerIndex = containerIndex;
    if (!_bundle) {
        engine::Debug::LogWarning("CatalogItemControllerScript: a tile was filled without a title");
        return;
    }
    if (const ContentTypes* types = contentType.Get())
        if (engine::Image* icon = itemIcon.Get()) icon->SetSprite(types->GetIconSprite(_bundle->ClassType()));
    AssignSmallBorder(*_bundle);

    // A texture already known to the bundle is shown without waiting. Otherwise the cover stays
    // hidden until OnCover activates it, so a reused tile does not show the previous title's
    // picture.
    if (engine::RawImage* cover = itemImage.Get()) {
        if (engine::Texture* cached = _bundle->cachedTexture.Get()) {
            cover->SetTexture(cached);
            cover->gameObject()->SetActive(true);
        } else {
            cover->gameObject()->SetActive(false);
        }
    }
    // The request is made even when a cached texture is on show, and the callback may run more
    // than once. Each texture it delivers must end up with the tile or be destroyed.
    if (LoadImage* cache = LoadImage::sharedInstance.Get()) {
        const engine::Ref<CatalogItemControllerScript> self(this);
        cache->LoadSprite(_bundle->itemId, _bundle->imageURL, _bundle->customData.iconVersion,
                          [self](engine::Texture* texture, const std::string& id) {
                              if (CatalogItemControllerScript* tile = self.Get())
                                  tile->OnCover(texture, id);
                              else if (texture)
                                  engine::Object::Destroy(texture);  // the tile is gone: release it
                          });
    }
    UpdateMarkers();
}

// Takes over the texture it is given: it is either kept in iconTexture or destroyed. If a tile
// filled with "a" is refilled with "b" before the reply for "a" arrives, the ids differ, the
// texture is destroyed and the cover stays as it is.
void CatalogItemControllerScript::OnCover(engine::Texture* texture, const std::string& id) {
    engine::RawImage* cover = itemImage.Get();
    if (texture && cover && _bundle && id == _bundle->itemId) {
        // The later reply (a fresh download after the stored copy) replaces the earlier one.
        if (engine::Texture* previous = iconTexture.Get(); previous && previous != texture)
            engine::Object::Destroy(previous);
        iconTexture = engine::Ref<engine::Texture>(texture);
        cover->SetTexture(texture);
        cover->gameObject()->SetActive(true);
        // Lets another tile filled with the same bundle show the picture at once. Ownership stays
        // with this tile's iconTexture.
        _bundle->cachedTexture = iconTexture;
        return;
    }
    if (texture) engine::Object::Destroy(texture);
}

bool CatalogItemControllerScript::ShowsBookmark(const QX::CatalogBundle& bundle) {
    // Only the presence of the id in the map counts; the bool stored with it is not read.
    const std::map<std::string, bool>* halfway = Progress(false);
    if (!halfway) return false;
    if (bundle.ClassType() != BundleType::Audio) return halfway->count(bundle.itemId) > 0;
    const int index = bundle.customData.AudioEpisodeIndex;
    // With three episodes the indexes 0 to 2 are accepted, while -1 and 3 give no bookmark. The
    // check has to come before items is indexed.
    if (index < 0 || static_cast<std::size_t>(index) >= bundle.items.size()) return false;
    const auto& episode = bundle.items[static_cast<std::size_t>(index)];
    return episode && halfway->count(episode->itemId) > 0;
}

bool CatalogItemControllerScript::ShowsCompleted(const QX::CatalogBundle& bundle) {
    const std::map<std::string, bool>* completed = Progress(true);
    if (!completed) return false;
    if (bundle.ClassType() != BundleType::Audio) return completed->count(bundle.itemId) > 0;
    // Without this check a book with no episodes would pass through the loop untested and count as
    // completed.
    if (bundle.items.empty()) return false;
    // One missing id settles the answer: with episodes 1 and 3 in the map and 2 absent, the loop
    // returns false at 2. A null episode counts as unfinished.
    for (const auto& episode : bundle.items)
        if (!episode || completed->count(episode->itemId) == 0) return false;
    return true;
}

void CatalogItemControllerScript::UpdateMarkers() {
    if (!_bundle) return;
    // When a map is missing, the marks that depend on it keep their present state and are not
    // switched off.
    if (Progress(false))
        if (engine::GameObject* mark = bookMark.Get()) mark->SetActive(ShowsBookmark(*_bundle));
    if (Progress(true)) {
        const bool done = ShowsCompleted(*_bundle);
        if (engine::GameObject* mark = markerBg.Get()) mark->SetActive(done);
        // Runs after the bookmark has been set, so a title found in both maps ends with the
        // completed marker alone.
        if (done)
            if (engine::GameObject* mark = bookMark.Get()) mark->SetActive(false);
    }
}

// ---------------------------------------------------------------- looks

void CatalogItemControllerScript::SetFrame(bool isExpandedItem) {
    const ContentTypes* types = contentType.Get();
    if (types && _bundle) {
        engine::Sprite* frame = isExpandedItem ? types->GetLargeEdgeSprite(_bundle->ClassType())
                                               : types->GetEdgeSprite(_bundle->ClassType());
        // Changes each edge image, whereas AssignSmallBorder and AssignLargeBorder change only the
        // first one.
        for (const auto& edge : itemEdges)
            if (engine::Image* image = edge.Get()) image->SetSprite(frame);
    }
    if (!isExpandedItem) return;
    if (engine::Image* mask = maskImage.Get()) {
        mask->SetSprite(largeMaskSprite.Get());
        // Sets an absolute scale, so expanding the same tile again does not enlarge the mask
        // further.
        mask->transform()->SetLocalScale({kLargeMaskScale, kLargeMaskScale, kLargeMaskScale});
    }
    if (engine::Image* shadow = shadowImage.Get()) shadow->SetSprite(largerShadowSprite.Get());
}

void CatalogItemControllerScript::AssignSmallBorder(const QX::CatalogBundle& bundle) {
    const ContentTypes* types = contentType.Get();
    if (!types || itemEdges.empty()) return;
    if (engine::Image* edge = itemEdges.front().Get()) edge->SetSprite(types->GetEdgeSprite(bundle.ClassType()));
}

void CatalogItemControllerScript::AssignLargeBorder(const QX::CatalogBundle& bundle) {
    const ContentTypes* types = contentType.Get();
    if (!types || itemEdges.empty()) return;
    if (engine::Image* edge = itemEdges.front().Get()) edge->SetSprite(types->GetLargeEdgeSprite(bundle.ClassType()));
}

void CatalogItemControllerScript::ScaleItem(float scale) { transform()->SetLocalScale({scale, scale, scale}); }

void CatalogItemControllerScript::ScaleLargeItem(float x, float y) { transform()->SetLocalScale({x, y, 0.0f}); }

void CatalogItemControllerScript::ScaleTopIcon(float x, float y) {
    if (engine::Image* icon = itemIcon.Get()) ScaleXY(icon->transform(), x, y);
}

void CatalogItemControllerScript::ScaleMarkerBgIcon(float x, float y) {
    if (engine::GameObject* mark = markerBg.Get()) ScaleXY(mark->transform(), x, y);
}

void CatalogItemControllerScript::ScaleIconToHalf() {
    engine::Image* icon = itemIcon.Get();
    if (!icon) return;
    // The x scale alone decides the result for all three axes: (0.8, 0.6, 1) becomes (0.4, 0.4,
    // 0.4). Another call halves it again.
    const float half = icon->transform()->localScale().x / 2.0f;
    icon->transform()->SetLocalScale({half, half, half});
}

void CatalogItemControllerScript::AnchorItem(float x, float y) {
    // This sets the pivot, not the anchors. A tile without a RectTransform is left alone.
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetPivot({x, y});
}

void CatalogItemControllerScript::HidebookMarkIcon() {
    if (engine::GameObject* mark = bookMark.Get()) mark->SetActive(false);
}

void CatalogItemControllerScript::HideItem() {
    // The tile's object stays active; its images turn transparent and its button stops responding.
    // DeactivateItem switches the whole object off instead.
    if (engine::Image* icon = itemIcon.Get()) SetTransparent(icon);
    for (const auto& edge : itemEdges) SetTransparent(edge.Get());
    SetTransparent(itemImage.Get());
    SetTransparent(shadowImage.Get());
    SetTransparent(marker.Get());
    if (engine::Button* button = itemContentButton.Get()) button->SetInteractable(false);
}

void CatalogItemControllerScript::DeactivateItem() { gameObject()->SetActive(false); }

void CatalogItemControllerScript::SetContainerData(const std::string& container) {
    // The bundle is shared, so the name is seen by every holder of it and the last writer wins.
    // TaskOnClick falls back to baseCategory only when this name is empty.
    if (_bundle) _bundle->customData.categoryName = container;
}

void CatalogItemControllerScript::selectedDownloadButton() {
    SoundsManager::PlayTapSound();
    // Selects the title without opening it: isSynopsisPage and the current scene are not changed
    // here.
    DataControllerSynopsisScene::catalogBundle = _bundle;
}

// ---------------------------------------------------------------- the tap

void CatalogItemControllerScript::TaskOnClick() {
    // The outer try ends the tap with a log line, while the inner ones contain steps whose failure
    // must not stop the title from opening.
    try {
        try {
            (void)QXBackgroundAudio::Destroy();  // nothing playing is fine
        } catch (const std::exception&) {
            // The service may already be gone; the tap goes on.
        }
        SoundsManager::PlayTapSound();
        if (!_bundle) {
            engine::Debug::LogError("CatalogItemControllerScript: a tile without a title was tapped");
            return;
        }
        // Set before the hidden check, so the title is already selected when onShowHidden is
        // raised and stays selected after the early return.
        DataControllerSynopsisScene::isSynopsisPage = true;
        DataControllerSynopsisScene::catalogBundle = _bundle;

        // The lookup goes by display name, not by item id.
        if (PlayerDataManager::IsHiddenForCurrentProfile(_bundle->displayName)) {
            DataManager::HideBAse = true;
            PopUpHandler::onShowHidden.Invoke();
            return;
        }
        // Must come before ContentSelectEvent, which reads categoryName. The value is written to
        // the shared bundle, so later taps find it already filled.
        if (_bundle->customData.categoryName.empty())
            _bundle->customData.categoryName = _bundle->customData.baseCategory;

        try {
            if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
                analytics->TrackEvent(ContentSelectEvent(*_bundle), true);
        } catch (const std::exception&) {
            // Analytics never stands in the child's way.
        }

        // These steps share one try: if the sequencer throws, the flag is not cleared and the
        // recommendation is not destroyed, yet the title still opens.
        try {
            if (engine::StepSequencer* sequencer = engine::StepSequencer::Current()) sequencer->SetTargetStep(0);
            DataManager::HiideContentPage = false;
            if (engine::GameObject* recommendation = engine::GameObject::FindWithTag("Recommendation"))
                engine::Object::Destroy(recommendation);
        } catch (const std::exception& error) {
            engine::Debug::LogError(std::string("Exception due to destroying recommendation is ") + error.what());
        }
        // The load is passed in as a function so that OpenByType can place it before or after the
        // work a type needs.
        OpenByType(_bundle, [] {
            if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
                navigator->LoadScene(std::string(SceneSwitcher::synopsisScene));
            else
                engine::Debug::LogWarning("CatalogItemControllerScript: no navigator to open the title with");
        });
    } catch (const std::exception& error) {
        engine::Debug::LogError(fmt::format("CatalogItemControllerScript: the tap failed: {}", error.what()));
    }
}

AnalyticsEvent CatalogItemControllerScript::ContentSelectEvent(const QX::CatalogBundle& bundle) {
    // The enum value serves as an index into the name table, so the names must stand in the order
    // of the enum values.
    const std::string type(engine::EnumNames<BundleType>::names[static_cast<int>(bundle.ClassType())]);
    AnalyticsEvent event(kContentSelectEvent);
    event.Add({"Category Name", bundle.customData.categoryName})
        .Add({"Content Type", type})
        .Add({"Content Name", bundle.displayName})
        .Add({"Content Source", DataControllerSynopsisScene::contentSource.value_or("")})
        .Add({"Recommendation", false});
    return event;
}

void CatalogItemControllerScript::OpenByType(const std::shared_ptr<QX::CatalogBundle>& bundle,
                                             const std::function<void()>& loadSynopsis) {
    if (!bundle) return;
    // There is no default branch, so a type not listed here opens nothing.
    switch (bundle->ClassType()) {
        case BundleType::Audio:
        case BundleType::Video:
            // Runs before the load so that the media choice is made when the synopsis is
            // requested. If it throws, no scene is loaded.
            VideoAndAudioLoader::VideoWithoutMusic(bundle);
            loadSynopsis();
            break;
        case BundleType::Interactive:
        case BundleType::Games: loadSynopsis(); break;
        case BundleType::Picture:
            loadSynopsis();
            // Set only once loadSynopsis has returned; if the load throws, the flag keeps its old
            // value.
            DataManager::ShouldRemoveFilter = true;
            break;
    }
}
