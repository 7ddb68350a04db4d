#pragma once
// StoryButton_Synopsis: a story's cover button in the rows of the stories page; a click opens the story's
// synopsis page.
//
// - The cover is cached as <app data>/<catalog item id>_Icon.bytes (PNG, written atomically). While no cover
//   shows, the thumbnail is tinted (118, 125, 255) and the button cannot be clicked; a shown cover is
//   tinted white and makes it clickable.
// - When the button becomes visible without a cover (enabled, laid out on screen and inside every masking
//   ancestor; checked once the frame's layout is done and again whenever a scroll view above it moves), it
//   loads the cached file, or, with the backend connected, queues the cover on the story menu's small
//   download queue; offline it drops only its own waiting request. Buttons off screen load nothing, so a
//   long page costs only the covers in view. A cached file that does not decode is deleted and
//   fetched again. Once loaded, the cover is kept as the story's thumbnail for every button and page.
// - IsBookCanBeShown: with music off, a story that contains music is hidden.
// - Callbacks that arrive after the button is gone are dropped. Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalog/storymenu/DownloadManager.h"
#include "menu/StoryButton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/CallList.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/store/Math.h"

namespace engine {
class AudioClip;
class Button;
class Image;
class ScrollRect;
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

    void OnDestroy() override;

private:
    bool ShowCover(std::span<const std::uint8_t> png);
    bool HasCover() const;
    bool IsOnScreen() const;
    void CheckVisible();
    void WatchScrolling();
    void StopWatchingScrolling();
    engine::Routine CheckAfterLayout();

    engine::Ref<engine::Button> button_;
    DownloadManager::Ticket pendingTicket_ = 0;
    std::vector<std::pair<engine::Ref<engine::ScrollRect>, engine::ListenerToken>> scrollWatch_;
    bool checkScheduled_ = false;
};
