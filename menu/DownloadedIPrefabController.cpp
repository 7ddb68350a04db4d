/*
 * Fills one cell from a catalog bundle and looks after the texture that arrives later.
 * AssignComponents sets icon, edge and any cached cover at once, then asks the image cache for the
 * cover; the answer goes to OnCover, possibly after the cell has been given another title. The
 * bundle's cached texture is only borrowed, while the one in iconTexture has to be destroyed by
 * the cell.
 */
#include "menu/DownloadedIPrefabController.h"

#include "catalog/LoadImage.h"
#include "menu/ContentTypes.h"
#include "menu/StaticDataSaveAndFetch.h"
#include "platform/engine/GameObject.h"

void DownloadedIPrefabController::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("itemImage", itemImage);
    v.Field("itemIcon", itemIcon);
    v.Field("itemEdges", itemEdges);
    v.Field("contentType", contentType);
}

void DownloadedIPrefabController::Start() { StaticDataSaveAndFetch::isPlayedFirstTime = false; }

void DownloadedIPrefabController::OnDestroy() {
    if (engine::Texture* texture = iconTexture.Get()) engine::Object::Destroy(texture);
}

void DownloadedIPrefabController::AssignSmallBorder(const QX::CatalogBundle& bundle) {
    const ContentTypes* types = contentType.Get();
    if (!types || itemEdges.empty()) return;
    // Only the first edge image is set; further entries of itemEdges stay as they are.
    if (engine::Image* edge = itemEdges.front().Get()) edge->SetSprite(types->GetEdgeSprite(bundle.ClassType()));
}

void DownloadedIPrefabController::AssignComponents(std::shared_ptr<QX::CatalogBundle> bundle, bool /*hidden*/,
                                                   int /*containerIndex*/) {
    bundle_ = std::move(bundle);
    if (!bundle_) return;
    if (const ContentTypes* types = contentType.Get())
        if (engine::Image* icon = itemIcon.Get()) icon->SetSprite(types->GetIconSprite(bundle_->ClassType()));
    AssignSmallBorder(*bundle_);
    if (engine::RawImage* cover = itemImage.Get()) {
        if (engine::Texture* cached = bundle_->cachedTexture.Get()) {
            cover->SetTexture(cached);
            cover->gameObject()->SetActive(true);
        } else {
            // Hides the picture until OnCover has a texture, so a reused cell does not show the
            // previous title's cover.
            cover->gameObject()->SetActive(false);
        }
    }
    if (LoadImage* cache = LoadImage::sharedInstance.Get()) {
        // The callback holds a Ref and not a bare this, since it can run after the cell is
        // destroyed. Get then gives null and the lambda has to destroy the texture itself.
        const engine::Ref<DownloadedIPrefabController> self(this);
        cache->LoadSprite(bundle_->itemId, bundle_->imageURL, bundle_->customData.iconVersion,
                          [self](engine::Texture* texture, const std::string& id) {
                              if (DownloadedIPrefabController* cell = self.Get())
                                  cell->OnCover(texture, id);
                              else if (texture)
                                  engine::Object::Destroy(texture);
                          });
    }
}

void DownloadedIPrefabController::OnCover(engine::Texture* texture, const std::string& id) {
    engine::RawImage* cover = itemImage.Get();
    // The id sorts out late answers. If the cell was given title A and then B, A's texture arrives
    // with A's id while bundle_ is B, so it is destroyed and B's picture stays.
    if (texture && cover && bundle_ && id == bundle_->itemId) {
        // The comparison matters when the same texture is delivered again: destroying it would
        // remove the picture about to be shown.
        if (engine::Texture* previous = iconTexture.Get(); previous && previous != texture)
            engine::Object::Destroy(previous);
        iconTexture = engine::Ref<engine::Texture>(texture);
        cover->SetTexture(texture);
        cover->gameObject()->SetActive(true);
        return;
    }
    if (texture) engine::Object::Destroy(texture);
}
