#pragma once
// Assets::AudioState: what the download-and-play scenes know of a test track on this machine: its Id and,
// when it has been saved, LocalUrl, the path of the saved file.
#include <optional>
#include <string>

namespace Assets {

class AudioState {
public:
    std::string Id;
    std::optional<std::string> LocalUrl;
};

}  // namespace Assets
