#pragma once
// QX::CatalogItem: one media file of a bundle, or one episode of an audio book. A plain record; bundles
// share item records through shared pointers, so a run-time change made through one holder shows in all.
// Fields() gives the stored form: the base keys, then customData.
#include "catalog/CatalogData.h"
#include "catalog/ItemCustomData.h"
#include "platform/engine/RefField.h"

namespace QX {

struct CatalogItem : CatalogData {
    ItemCustomData customData;

    void Fields(engine::FieldVisitor& visitor);
};

}  // namespace QX
