#pragma once
// CatalogItemControllerScript: the catalog tile, one clickable card for one title (QX::CatalogBundle) in
// every list of the catalog front end. It shows the cover, the content-type icon and frame (ContentTypes),
// a bookmark while the current child has the title half-way and a completed marker once it is finished.
//
// What a caller must know:
// - AssignComponents(bundle, hidden, containerIndex) fills the tile; it may be called again with another
//   bundle (recycled lists). `hidden` changes nothing. The bundle is the catalog's shared record, never
//   copied: SetContainerData writes into it.
// - The cover comes from the image cache (LoadImage); a reply for another id than the tile's bundle, or
//   one that arrives after the tile is gone, is released and touches nothing. The tile owns the last
//   texture it received (iconTexture) and destroys it with itself.
// - Markers read the current profile's UserState: an audio book's bookmark follows the episode at
//   AudioEpisodeIndex (an index outside its episodes shows no bookmark), its completed marker needs every
//   episode finished (none for a book without episodes); other types use the bundle's own id.
// - TaskOnClick(), bound to itemContentButton when the tile wakes, in this order: releases the background
//   audio of the audio books, plays the tap sound, selects the bundle for the synopsis
//   (DataControllerSynopsisScene::catalogBundle, isSynopsisPage); a title hidden for the current child
//   then only sets DataManager::HideBAse and raises PopUpHandler::onShowHidden (no analytics, no
//   navigation). Otherwise it names the bundle's list (categoryName, else baseCategory), sends
//   "Content Select", resets the step sequencer, clears DataManager::HiideContentPage, destroys an open
//   "Recommendation" object and opens "SynopsisScene" (Audio and Video choose their media URLs first;
//   Picture sets DataManager::ShouldRemoveFilter after). The analytics and recommendation steps log
//   their own failures and go on; any other failure is logged and ends the tap.
// - Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/AnalyticsEvent.h"
#include "catalog/CatalogBundle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

class ContentTypes;

class CatalogItemControllerScript : public engine::ScriptBehaviour {
public:
    static constexpr const char* kContentSelectEvent = "Content Select";
    static constexpr float kLargeMaskScale = 1.0583f;

    CatalogItemControllerScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> itemContentButton;
    engine::Ref<engine::RawImage> itemImage;
    std::vector<engine::Ref<engine::Image>> itemEdges;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Image> maskImage;
    engine::Ref<engine::Image> shadowImage;
    engine::Ref<ContentTypes> contentType;
    engine::Ref<engine::Sprite> largeMaskSprite;
    engine::Ref<engine::Sprite> largerShadowSprite;
    engine::Ref<engine::Image> marker;
    engine::Ref<engine::GameObject> markerBg;
    engine::Ref<engine::GameObject> bookMark;
    std::shared_ptr<QX::CatalogBundle> _bundle;
    int ContainerIndex = 0;
    engine::Ref<engine::Texture> iconTexture;

    void AssignComponents(std::shared_ptr<QX::CatalogBundle> bundle, bool hidden, int containerIndex);
    void TaskOnClick();

    void SetFrame(bool isExpandedItem);
    void AssignSmallBorder(const QX::CatalogBundle& bundle);
    void AssignLargeBorder(const QX::CatalogBundle& bundle);
    void ScaleItem(float scale);
    void ScaleLargeItem(float x, float y);
    void ScaleTopIcon(float x, float y);
    void ScaleMarkerBgIcon(float x, float y);
    void ScaleIconToHalf();
    void AnchorItem(float x, float y);
    void HidebookMarkIcon();
    void HideItem();
    void DeactivateItem();
    void SetContainerData(const std::string& container);
    void selectedDownloadButton();

    // "Content Select" for a tapped title, its parameters in the order they are sent.
    static AnalyticsEvent ContentSelectEvent(const QX::CatalogBundle& bundle);
    // The last step of a tap: Audio and Video choose their media URLs, then loadSynopsis runs; Picture sets
    // DataManager::ShouldRemoveFilter after it; Interactive and Games only load.
    static void OpenByType(const std::shared_ptr<QX::CatalogBundle>& bundle, const std::function<void()>& loadSynopsis);

    // The marker rules alone, on the current profile: the bookmark shows / the completed marker shows.
    static bool ShowsBookmark(const QX::CatalogBundle& bundle);
    static bool ShowsCompleted(const QX::CatalogBundle& bundle);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCover(engine::Texture* texture, const std::string& id);
    void UpdateMarkers();
    static void RegisterMethods();
};
