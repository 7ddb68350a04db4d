#pragma once
// AwardContentTypeItem: one award of the award table (AwardDisplay): its picture, the content type whose
// finished titles it counts, its name and a limit kept with the asset (the unlocking reads the criteria of
// the title data, not awardLimit). Plain data; the field names are the stored names.
#include <cstdint>
#include <string>

#include "catalog/BundleType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"

class AwardContentTypeItem {
public:
    engine::Ref<engine::Sprite> awards;
    BundleType classType = BundleType::Audio;
    std::int32_t awardLimit = 0;
    std::string awardName;

    void Fields(engine::FieldVisitor& v) {
        engine::SpriteRefAccess::Visit(v, "awards", awards);
        v.Field("classType", classType);
        v.Field("awardLimit", awardLimit);
        v.Field("awardName", awardName);
    }
};
