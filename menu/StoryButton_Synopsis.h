#pragma once
// StoryButton_Synopsis: a story's cover button in the rows of the stories page; a click opens the story's
// synopsis page.
//
// - The cover is cached as <app data>/<catalog item id>_Icon.bytes (PNG, written atomically). While no cover
//   shows, the thumbnail is tinted (118, 125, 255) and the button cannot be clicked; a shown cover is
//   tinted white and makes it clickable.
// - When the button becomes visible (its object active and the component enabled) without a cover, it loads
//   the cached file, or, with the backend connected, queues the cover on the story menu's small download
//   queue; offline it drops only its own waiting request. A cached file that does not decode is deleted and
//   fetched again. Once loaded, the cover is kept as the story's thumbnail for every button and page.
// - IsBookCanBeShown: with music off, a story that contains music is hidden.
// - Callbacks that arrive after the button is gone are dropped. Main thread only.
#include <filesystem>
#include <memory>
#include <string>

#include "catalog/storymenu/DownloadManager.h"
#include "menu/StoryButton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/store/Math.h"

namespace engine {
class AudioClip;
class Button;
class Image;
}  // namespace engine

class StoryButton_Synopsis : public StoryButton {
public:
    static constexpr engine::Color kPlaceholderTint{118.0f / 255.0f, 125.0f / 255.0f, 1.0f, 1.0f};

    StoryButton_Synopsis() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Image> storyThumbnail;
    engine::Ref<engine::Image> storyTypeIcon;
    engine::Ref<engine::AudioClip> clickSfx;

    void Initialise(std::shared_ptr<Story> newStory, std::string newCategoryName) override;
    void OnClick() override;
    bool IsBookCanBeShown() const;
    std::filesystem::path GetIconFilePath() const;
    static std::filesystem::path IconFilePath(const std::string& itemId);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The cover: from the cache file, else queued for download (online), once per call.
    void LoadIcon();
    void SetInteractable(bool interactable);

private:
    bool ShowCover(std::span<const std::uint8_t> png);
    void BecameVisible();

    engine::Ref<engine::Button> button_;
    DownloadManager::Ticket pendingTicket_ = 0;
};
