#pragma once
// DownloadedIPrefabController: the picture of one cell of the downloads screen: the content-type icon and
// edge, and the title's cover (the catalog's cached texture at once, then the image cache's copy).
//
// - AssignComponents(bundle, hidden, containerIndex) fills it; the last two arguments change nothing.
// - A cover that arrives for another title, or after the cell is gone, is released. The cell owns the
//   last cover it received and destroys it with itself.
// - Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogBundle.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

class ContentTypes;

class DownloadedIPrefabController : public engine::ScriptBehaviour {
public:
    DownloadedIPrefabController() { OptOutOfFrameCalls(); }

    engine::Ref<engine::RawImage> itemImage;
    engine::Ref<engine::Image> itemIcon;
    std::vector<engine::Ref<engine::Image>> itemEdges;
    engine::Ref<ContentTypes> contentType;
    engine::Ref<engine::Texture> iconTexture;

    void AssignComponents(std::shared_ptr<QX::CatalogBundle> bundle, bool hidden, int containerIndex);
    void AssignSmallBorder(const QX::CatalogBundle& bundle);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnCover(engine::Texture* texture, const std::string& id);
    std::shared_ptr<QX::CatalogBundle> bundle_;
};
