#pragma once
// QX::ItemCustomData: the custom data of a catalog item (one media file or audio-book episode): the four
// media addresses with and without background music in the two qualities. Empty texts stand for keys the
// backend left out; selectedEpisode is run-time state.
//
// - Read with the field-based JSON reader: keys must match the field names exactly (letter case
//   included), absent keys and nulls keep the defaults, keys the record does not know are ignored.
// - Read() logs one warning naming the owning item when the text is not a JSON object or holds a value
//   of the wrong type, and gives the error; the caller then uses the defaults (a fresh record) and must
//   not log the same failure again. An empty text is an item without custom data: defaults, no log.
#include <string>
#include <string_view>

#include "platform/engine/RefField.h"
#include "platform/store/Result.h"

namespace QX {

struct ItemCustomData {
    std::string musicEnabledUrl;
    std::string musicDisabledUrl;
    std::string musicHDDisabledUrl;
    std::string musicHDEnabledUrl;
    std::string mediaExtension;
    bool selectedEpisode = false;  // run-time

    // `owner` names the item in the log line (its item id).
    static engine::Result<ItemCustomData> Read(std::string_view text, std::string_view owner);

    void Fields(engine::FieldVisitor& visitor);
};

}  // namespace QX
