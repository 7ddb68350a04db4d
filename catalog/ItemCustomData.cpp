/*
 * Binds the record's fields to their JSON keys: Read hands the text to the shared field reader,
 * and Fields supplies the names.
 */
#include "catalog/ItemCustomData.h"

#include "catalog/CustomDataText.h"

namespace QX {

engine::Result<ItemCustomData> ItemCustomData::Read(std::string_view text, std::string_view owner) {
    return CustomDataText::ReadFields<ItemCustomData>(text, "QX::ItemCustomData", owner);
}

void ItemCustomData::Fields(engine::FieldVisitor& visitor) {
    // Changing a name here changes which key is read.
    visitor.Field("musicEnabledUrl", musicEnabledUrl);
    visitor.Field("musicDisabledUrl", musicDisabledUrl);
    visitor.Field("musicHDDisabledUrl", musicHDDisabledUrl);
    visitor.Field("musicHDEnabledUrl", musicHDEnabledUrl);
    visitor.Field("mediaExtension", mediaExtension);
    visitor.Field("selectedEpisode", selectedEpisode);
}

}  // namespace QX
