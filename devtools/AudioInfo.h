#pragma once
// Assets::AudioInfo: one test track of the download-and-play scenes: Id (also its saved file's name in the
// app data folder) and Url (where it is fetched from, and played from online).
#include <string>

#include "platform/store/FieldVisitor.h"

namespace Assets {

class AudioInfo {
public:
    std::string Id;
    std::string Url;
    void Fields(engine::FieldVisitor& visitor) {
        visitor.Field("Id", Id);
        visitor.Field("Url", Url);
    }
};

}  // namespace Assets
