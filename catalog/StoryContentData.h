#pragma once
// StoryContentData: the custom data of one narrated media item of the story menu: its four variant URLs
// (with or without background music, normal or HD) and the media extension, which nothing reads yet.
// Read with the field-based JSON reader: keys match exactly, missing keys stay empty.
#include <string>

#include "platform/engine/RefField.h"

struct StoryContentData {
    std::string musicEnabledUrl;
    std::string musicDisabledUrl;
    std::string mediaExtension;
    std::string musicHDEnabledUrl;
    std::string musicHDDisabledUrl;

    void Fields(engine::FieldVisitor& v) {
        v.Field("musicEnabledUrl", musicEnabledUrl);
        v.Field("musicDisabledUrl", musicDisabledUrl);
        v.Field("mediaExtension", mediaExtension);
        v.Field("musicHDEnabledUrl", musicHDEnabledUrl);
        v.Field("musicHDDisabledUrl", musicHDDisabledUrl);
    }
};
