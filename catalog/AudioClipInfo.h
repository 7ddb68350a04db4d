#pragma once
// AudioClipInfo: one entry of "AudioClipInfosData.json": a downloaded story clip's length, looked up by the
// story media player through Url, which holds the clip's local file path (not its web address).
#include <string>
#include <utility>

#include "platform/engine/RefField.h"

struct AudioClipInfo {
    std::string Url;
    float Duration = 0;

    AudioClipInfo() = default;
    AudioClipInfo(std::string url, float duration) : Url(std::move(url)), Duration(duration) {}

    void Fields(engine::FieldVisitor& v) {
        v.Field("Url", Url);
        v.Field("Duration", Duration);
    }
};
