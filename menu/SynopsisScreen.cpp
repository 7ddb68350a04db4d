/*
 * Shows the synopsis of one story and offers the buttons that suit its kind: a chapter list, a
 * video or a single download. Initialise is the entry point: it swaps the story, rebuilds the
 * buttons, records the story's name and type in the preferences and finds a cover. Chapter buttons
 * are kept between stories and matched to storyContent by index, so a slot has to be bound again
 * before it is used for another story. Work that outlives a call, the chapter walk and the cover
 * download, holds a Ref to the page plus the story it began with, and compares both before
 * touching the page.
 */
#include "menu/SynopsisScreen.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <utility>

#include <fmt/format.h>

#include "backend/PlayFabManager.h"
#include "catalog/Story.h"
#include "catalog/storymenu/DownloadManager.h"
#include "framework/AudioManager.h"
#include "menu/ScreenManager.h"
#include "menu/StoryButton_Downloadable_Content.h"
#include "menu/StoryButton_Downloadable_Story.h"
#include "menu/StoryButton_PlayVideo.h"
#include "menu/StoryButton_Synopsis.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Transform.h"
#include "platform/net/DownloadHandler.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/serial/Instantiate.h"
#include "platform/store/AtomicFile.h"
#include "platform/tasks/TaskRoutine.h"
#include "platform/tasks/Tasks.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Text.h"

namespace {
// Runs during static initialisation. The chain evaluates left to right, so a Register that returns
// false leaves the names after it unregistered.
const bool registered =
    engine::MethodRegistry::Register<SynopsisScreen>("OnChaptersButtonClicked",
                                                     &SynopsisScreen::OnChaptersButtonClicked) &&
    engine::MethodRegistry::Register<SynopsisScreen>("OnPlayButtonClicked", &SynopsisScreen::OnPlayButtonClicked) &&
    engine::MethodRegistry::Register<SynopsisScreen>("OnDownloadAllButtonClicked",
                                                     &SynopsisScreen::OnDownloadAllButtonClicked);

// Pause after a chapter the walk has waited for; skipped chapters do not cost it.
constexpr float kAfterChapterSeconds = 0.1f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

void PlaySfx(engine::AudioClip* clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(clip);
}

// One chapter after another. Bound to the page and its story: Initialise kills it.
engine::TaskRoutine DownloadAllChapters(engine::Ref<SynopsisScreen> page, std::shared_ptr<Story> story) {
    // The story is a by-value shared_ptr, so it lives as long as the coroutine; the page is held
    // as a Ref and looked up again after the waits, because it may be gone by then.
    SynopsisScreen* start = page.Get();
    if (!start) co_return;
    start->isDownloadingAll = true;
    engine::Debug::Log(fmt::format("SynopsisScreen: downloading all {} chapters", story->storyContent.size()));
    for (std::size_t i = 0; i < story->storyContent.size(); ++i) {
        SynopsisScreen* live = page.Get();
        // Leaves isDownloadingAll alone on this exit: StopDownloadAll has cleared it when the
        // story changed, and by now the flag may describe the new story's walk.
        if (!live || live->story != story) co_return;
        const std::shared_ptr<StoryContent>& content = story->storyContent[i];
        // With three chapters of which the second is downloaded, index 0 is started and awaited,
        // index 1 falls through here, and index 2 is started. A chapter already in flight is
        // passed over without waiting for it.
        if (!content || content->isDownloading || content->isDownloaded()) continue;
        if (i >= live->storyContentButtons.size()) break;
        const engine::Ref<StoryButton_Downloadable_Content> button = live->storyContentButtons[i];
        StoryButton_Downloadable_Content* chapter = button.Get();
        // The slot may be empty or bound to other content; starting it would download the wrong
        // chapter.
        if (!chapter || chapter->storyContent() != content) continue;
        // If this call leaves isDownloading false, for instance because nothing was started, the
        // wait below is satisfied at once and the walk moves on instead of hanging.
        chapter->OnClickNoAudio();
        // Built in its own statement, never inside the co_await (see the g++ 12 note in Routine.h).
        engine::TaskWait chapterDone = engine::Tasks::WaitUntil([button, content] {
            // The captures are copies, so the predicate stays valid while the coroutine is
            // suspended. A destroyed button simply stops counting, and isDownloading alone then
            // decides.
            const StoryButton_Downloadable_Content* watched = button.Get();
            return !content->isDownloading || (watched && watched->downloadCompleted);
        });
        co_await std::move(chapterDone);
        co_await engine::Tasks::WaitSeconds(kAfterChapterSeconds);
    }
    // Reached after the last chapter or the break. Chapters that failed or were skipped while in
    // flight still count as missing, so the button is offered again for them.
    if (SynopsisScreen* live = page.Get(); live && live->story == story) {
        if (!live->IsAllContentsIsDownloaded()) SetShown(live->DownloadAllButton, true);
        live->isDownloadingAll = false;
    }
}
}  // namespace

// storyContentButtons is not visited: InitialiseButtons fills it at run time from chapterTemplate.
void SynopsisScreen::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("storyParts", storyParts);
    visitor.Field("chapterTemplate", chapterTemplate);
    visitor.Field("playButtonForAudioBook", playButtonForAudioBook);
    visitor.Field("chaptersButton", chaptersButton);
    visitor.Field("DownloadAllButton", DownloadAllButton);
    visitor.Field("Bookmark", Bookmark);
    visitor.Field("chaptersButtonArrow", chaptersButtonArrow);
    visitor.Field("chaptersSfx", chaptersSfx);
    visitor.Field("storyTitle", storyTitle);
    visitor.Field("storyDescription", storyDescription);
    visitor.Field("thumbnail", thumbnail);
    visitor.Field("downloadButton", downloadButton);
    visitor.Field("videoButton", videoButton);
}

// The page enabled last becomes Instance. OnDisable does not clear it, so a disabled page can
// still be reached through it.
void SynopsisScreen::OnEnable() {
    (void)registered;
    Instance = engine::Ref<SynopsisScreen>(this);
}

void SynopsisScreen::OnDisable() { SetShown(Bookmark, false); }

// Can be called with no walk running. A killed coroutine never reaches its closing lines, so the
// flag has to be cleared here. A chapter download that has already begun gets no call from this.
void SynopsisScreen::StopDownloadAll() {
    if (downloadAll_.IsValid()) engine::Tasks::Kill(downloadAll_);
    downloadAll_ = {};
    isDownloadingAll = false;
}

// Accepts null, which empties the texts and leaves the buttons hidden. The old walk is stopped
// before the story changes, and the story is set before the helpers below, which read it from the
// member.
void SynopsisScreen::Initialise(std::shared_ptr<Story> newStory) {
    StopDownloadAll();
    story = std::move(newStory);
    chapterButtonsVisible = false;
    if (engine::Text* title = storyTitle.Get()) title->SetText(story ? story->catalogItem.displayName : "");
    if (engine::RichTextLabel* description = storyDescription.Get())
        description->SetText(story ? story->catalogItem.description : "");
    InitialiseButtons();
    UpdateCurrentStoryData();
    if (engine::Image* cover = thumbnail.Get()) {
        // LoadCover stores its sprite on the Story, so a later visit to the same story finds it
        // here and needs neither disk nor network.
        engine::Sprite* sprite = story ? story->storyThumbnail.Get() : nullptr;
        if (sprite) {
            cover->SetSprite(sprite);
            cover->SetColor(engine::Color::White());
        } else {
            cover->SetColor(StoryButton_Synopsis::kPlaceholderTint);
            if (story) LoadCover();
        }
    }
    SetArrow(false);
}

// Hides everything first, then shows one layout. Going from a story with eight chapters to one
// with three rebinds slots 0 to 2, while slots 3 to 7 stay hidden with their old binding.
void SynopsisScreen::InitialiseButtons() {
    for (const auto& entry : storyContentButtons)
        if (StoryButton_Downloadable_Content* button = entry.Get()) button->gameObject()->SetActive(false);
    SetShown(chaptersButton, false);
    SetShown(playButtonForAudioBook, false);
    SetShown(DownloadAllButton, false);
    if (StoryButton_Downloadable_Story* button = downloadButton.Get()) button->gameObject()->SetActive(false);
    if (StoryButton_PlayVideo* button = videoButton.Get()) button->gameObject()->SetActive(false);
    if (!story) return;

    if (story->hasMultipleParts) {
        SetShown(chaptersButton, true);
        SetShown(playButtonForAudioBook, true);
        for (std::size_t i = 0; i < story->storyContent.size(); ++i) {
            // Since the loop starts at 0 and either fills a slot or breaks, i is never greater
            // than the list's size here, so emplace_back lands exactly at index i. A slot whose
            // button was destroyed is refilled in place.
            if (i >= storyContentButtons.size() || !storyContentButtons[i].Get()) {
                StoryButton_Downloadable_Content* model = chapterTemplate.Get();
                if (!model) {
                    engine::Debug::LogWarning("SynopsisScreen: no chapter template; the chapters are not listed");
                    break;
                }
                engine::Transform* parent = storyParts.Get() ? storyParts.Get() : transform();
                engine::GameObject* copy = engine::Instantiate(model->gameObject(), parent);
                auto* button = copy->GetComponent<StoryButton_Downloadable_Content>();
                if (i >= storyContentButtons.size())
                    storyContentButtons.emplace_back(button);
                else
                    storyContentButtons[i] = engine::Ref<StoryButton_Downloadable_Content>(button);
            }
            StoryButton_Downloadable_Content* button = storyContentButtons[i].Get();
            if (!button) continue;
            button->Initialise(story, story->storyContent[i], static_cast<int>(i));
            // The chapter list starts closed, matching chapterButtonsVisible, which Initialise has
            // just set to false.
            button->gameObject()->SetActive(false);
        }
        if (!IsAllContentsIsDownloaded()) SetShown(DownloadAllButton, true);
        if (engine::RichTextLabel* description = storyDescription.Get()) description->transform()->SetAsLastSibling();
    } else if (story->storyType == Story::StoryType::Video) {
        if (StoryButton_PlayVideo* button = videoButton.Get()) {
            button->gameObject()->SetActive(true);
            button->Initialise(story, "");
        }
        // For a video this button fetches the single file, so it is withheld while that is in
        // flight or already held.
        SetShown(DownloadAllButton, !story->isDownloading && !story->isDownloaded);
    } else if (StoryButton_Downloadable_Story* button = downloadButton.Get()) {
        button->gameObject()->SetActive(true);
        button->Initialise(story, "");
    }
}

void SynopsisScreen::UpdateCurrentStoryData() {
    engine::Preferences::SetString(kCurrentStoryNameKey, currentStoryName());
    engine::Preferences::SetString(kCurrentStoryTypeKey, currentStoryType());
}

// A null chapter counts as missing. A story with an empty chapter list gives true, because all_of
// holds for an empty range, so no Download All button appears for it.
bool SynopsisScreen::IsAllContentsIsDownloaded() const {
    if (!story) return false;
    return std::all_of(story->storyContent.begin(), story->storyContent.end(),
                       [](const std::shared_ptr<StoryContent>& content) { return content && content->isDownloaded(); });
}

std::string SynopsisScreen::GetIconFilePath() const {
    return story ? StoryButton_Synopsis::IconFilePath(story->catalogItem.itemId).string() : std::string();
}

std::string SynopsisScreen::currentStoryName() const { return story ? story->catalogItem.displayName : kNoStory; }

std::string SynopsisScreen::currentStoryType() const { return story ? Story::TypeName(story->storyType) : kNoStory; }

void SynopsisScreen::SetArrow(bool open) {
    if (engine::Image* arrow = chaptersButtonArrow.Get())
        arrow->transform()->SetLocalEulerAngles({0, 0, open ? -180.0f : 0.0f});
}

// Bounded by both counts, because slots past the story's own chapters may still be bound to a
// longer story shown earlier.
void SynopsisScreen::OnChaptersButtonClicked() {
    PlaySfx(chaptersSfx.Get());
    chapterButtonsVisible = !chapterButtonsVisible;
    const std::size_t count = story ? story->storyContent.size() : 0;
    for (std::size_t i = 0; i < count && i < storyContentButtons.size(); ++i)
        if (StoryButton_Downloadable_Content* button = storyContentButtons[i].Get())
            button->gameObject()->SetActive(chapterButtonsVisible);
    SetArrow(chapterButtonsVisible);
}

void SynopsisScreen::OnPlayButtonClicked() {
    PlaySfx(chaptersSfx.Get());
    if (!story || storyContentButtons.empty()) return;
    // The stored value is a zero-based index kept per storyID. With five chapters, 4 resumes the
    // last one, while 7 or -1 falls back to index 0, which the log calls chapter 1.
    int track = engine::Preferences::GetInt(LastTrackKey(story->storyID), 0);
    const int chapters = static_cast<int>(std::min(story->storyContent.size(), storyContentButtons.size()));
    if (track < 0 || track >= chapters) {
        engine::Debug::Log(fmt::format("SynopsisScreen: stored track {} is not a chapter of {}; starting chapter 1",
                                       track, story->storyID));
        track = 0;
    }
    if (StoryButton_Downloadable_Content* button = storyContentButtons[static_cast<std::size_t>(track)].Get())
        button->OnClickPlay();
}

// Audio stories walk their chapters one by one; other types hand over to the video button. Presses
// during a running download are dropped before the offline notice is considered.
void SynopsisScreen::OnDownloadAllButtonClicked() {
    PlaySfx(chaptersSfx.Get());
    if (!story) return;
    const bool online = PlayFabManager::HasActiveInternetConnection();
    if (story->storyType == Story::StoryType::Audio) {
        if (isDownloadingAll || storyContentButtons.empty()) return;
        if (!online) {
            engine::Debug::Log("No Internet Connection!");
            StoryButton_Downloadable::ShowNoConnection();
            return;
        }
        for (std::size_t i = 0; i < story->storyContent.size() && i < storyContentButtons.size(); ++i)
            if (StoryButton_Downloadable_Content* button = storyContentButtons[i].Get())
                button->gameObject()->SetActive(true);
        SetArrow(chapterButtonsVisible);
        // Has to come before the next line, since it clears the flag. The flag in turn is set
        // before Run, so that a walk with nothing left to fetch can clear it last.
        StopDownloadAll();
        isDownloadingAll = true;
        downloadAll_ = engine::Tasks::Run(DownloadAllChapters(engine::Ref<SynopsisScreen>(this), story));
        return;
    }
    if (story->isDownloading) return;
    if (!online) {
        StoryButton_Downloadable::ShowNoConnection();
        return;
    }
    SetShown(DownloadAllButton, false);
    if (StoryButton_PlayVideo* button = videoButton.Get()) button->DownloadVideo();
}

// Needs a story. Tries the cached file first and falls back to the network; if both are
// unavailable, the placeholder tint stays until a later Initialise tries again.
void SynopsisScreen::LoadCover() {
    const std::filesystem::path file = GetIconFilePath();
    const std::shared_ptr<Story> forStory = story;
    const engine::Ref<SynopsisScreen> self(this);
    // Shared by the disk and network paths, and copied into the download callback, so it captures
    // no raw page pointer. It returns false only when the bytes give no texture, which sends the
    // disk path on to the download.
    auto show = [self, forStory](std::span<const std::uint8_t> png) {
        engine::Texture* texture = engine::Texture::CreateFromImage(png, forStory->catalogItem.itemId + "_Icon");
        if (!texture) return false;
        engine::Sprite* sprite = engine::Sprite::Create(
            texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
            {0.5f, 0.5f});
        // Stored before the page check, so a cover that arrives after the reader has moved to
        // another story is still kept for its own story.
        forStory->SetThumbnail(sprite);
        SynopsisScreen* page = self.Get();
        if (page && page->story == forStory)
            if (engine::Image* cover = page->thumbnail.Get()) {
                cover->SetSprite(sprite);
                cover->SetColor(engine::Color::White());
            }
        return true;
    };
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing, which leads to
    // the download.
    if (std::filesystem::exists(file, error)) {
        const engine::Result<std::string> bytes = engine::ReadWholeFile(file);
        if (bytes && show({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()})) return;
        engine::Debug::LogWarning("SynopsisScreen: the cached cover does not read: " + file.string());
    }
    const PlayFabManager* connection = PlayFabManager::Instance();
    DownloadManager* queue = DownloadManager::Instance();
    if (!connection || !connection->isConnected() || !queue) return;
    queue->Download(story->catalogItem.itemImageUrl, [show, file](engine::WebRequest& finished) {
        const engine::DownloadHandler* handler = finished.downloadHandler();
        if (!handler) return;
        auto decoded = engine::Texture::Decode(handler->data());
        if (!decoded) {
            engine::Debug::LogWarning("SynopsisScreen: the downloaded cover is no picture: " + decoded.error());
            return;
        }
        // The picture is encoded again, so the cache holds PNG data whatever format the server
        // sent.
        const std::vector<std::uint8_t> png = (*decoded)->EncodeToPNG();
        // The atomic write keeps an interrupted save from leaving half a picture in the cache. A
        // failed write is only logged, and the cover is still shown from memory.
        if (engine::Status written = engine::WriteFileAtomically(
                file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
            !written)
            engine::Debug::LogWarning("SynopsisScreen: the cover could not be cached: " + written.error());
        show(png);
    });
}
