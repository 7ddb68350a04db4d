/*
 * Loads a story's cover only when its button can be seen, and opens the synopsis page on a click.
 * CheckVisible runs at the end of a frame after enabling or reuse, and whenever a scroll view
 * above moves; it passes visible buttons without a cover to LoadIcon. That tries the cache file,
 * then queues a download, and both routes end in ShowCover, which also stores the sprite on the
 * story. Because a button can be given another story at any time, tickets and story comparisons
 * keep late results off the wrong button.
 */
#include "menu/StoryButton_Synopsis.h"

#include <system_error>

#include <fmt/format.h>

#include "backend/AnalyticManager.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayFabManager.h"
#include "framework/AudioManager.h"
#include "framework/ZorlaManager.h"
#include "menu/ScreenManager.h"
#include "menu/StoryScreen.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/net/DownloadHandler.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/store/AtomicFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"
#include "platform/render/Screen.h"

namespace {
const bool registered =
    engine::MethodRegistry::Register<StoryButton_Synopsis>("OnClick", &StoryButton_Synopsis::OnClick);

// The menu's stories page, through the router that holds it.
const StoryScreen* StoriesPage() {
    const ScreenManager* router = ScreenManager::Instance();
    return router ? router->storyScreen.Get() : nullptr;
}
}  // namespace

void StoryButton_Synopsis::Fields(engine::FieldVisitor& visitor) {
    StoryButton::Fields(visitor);
    visitor.Field("storyThumbnail", storyThumbnail);
    visitor.Field("storyTypeIcon", storyTypeIcon);
    visitor.Field("clickSfx", clickSfx);
}

std::filesystem::path StoryButton_Synopsis::IconFilePath(const std::string& itemId) {
    return engine::Application::PersistentDataPath() / (itemId + "_Icon.bytes");
}

std::filesystem::path StoryButton_Synopsis::GetIconFilePath() const {
    // Without a story the name is just "_Icon.bytes"; LoadIcon returns before asking for a path in
    // that case.
    return IconFilePath(story ? story->catalogItem.itemId : std::string());
}

void StoryButton_Synopsis::Awake() {
    (void)registered;
    button_ = engine::Ref<engine::Button>(gameObject()->GetComponent<engine::Button>());
}

void StoryButton_Synopsis::SetInteractable(bool interactable) {
    if (engine::Button* button = button_.Get()) button->SetInteractable(interactable);
}

void StoryButton_Synopsis::Initialise(std::shared_ptr<Story> newStory, std::string newCategoryName) {
    StoryButton::Initialise(std::move(newStory), std::move(newCategoryName));
    // A request still waiting for the previous story is withdrawn. Ticket 0 stands for "no
    // request", so it is reset even when there is no queue.
    if (pendingTicket_)
        if (DownloadManager* queue = DownloadManager::Instance()) queue->Remove(pendingTicket_);
    pendingTicket_ = 0;
    transform()->SetLocalScale({1, 1, 1});
    transform()->SetLocalPosition({0, 0, 0});
    engine::Sprite* cover = story ? story->storyThumbnail.Get() : nullptr;
    if (engine::Image* thumbnail = storyThumbnail.Get()) {
        thumbnail->SetColor(cover ? engine::Color::White() : kPlaceholderTint);
        thumbnail->SetSprite(cover);
    }
    if (engine::Image* icon = storyTypeIcon.Get()) {
        const ZorlaManager* app = ZorlaManager::Instance();
        icon->SetSprite(app && story ? app->GetStoryTypeIcon(story->storyType) : nullptr);
    }
    // A pooled button already on show is looked at again with its new story.
    if (gameObject()->activeInHierarchy() && enabled()) {
        // An object that is already active gets no new OnEnable, so the same steps are repeated
        // here. checkScheduled_ prevents a second routine while one is still waiting for the end
        // of the frame.
        SetInteractable(HasCover());
        if (!HasCover() && !checkScheduled_) StartCoroutine(CheckAfterLayout());
    }
}

void StoryButton_Synopsis::OnEnable() {
    engine::Image* thumbnail = storyThumbnail.Get();
    if (story && thumbnail && thumbnail->sprite()) {
        const StoryScreen* page = StoriesPage();
        // OnDisable left the placeholder tint on the image, so a cover that is already loaded
        // needs its white tint back.
        if (page && page->ShowsEitherView()) thumbnail->SetColor(engine::Color::White());
    }
    SetInteractable(story && HasCover());
    // The ancestors are walked afresh on each enable, so a button that was moved under another
    // parent while disabled listens to its current scroll views.
    WatchScrolling();
    if (story && !HasCover()) StartCoroutine(CheckAfterLayout());
}

void StoryButton_Synopsis::OnDisable() {
    StopWatchingScrolling();
    checkScheduled_ = false;  // the routine ends with the object
    if (engine::Image* thumbnail = storyThumbnail.Get()) thumbnail->SetColor(kPlaceholderTint);
    SetInteractable(false);
}

void StoryButton_Synopsis::OnDestroy() { StopWatchingScrolling(); }

bool StoryButton_Synopsis::HasCover() const {
    const engine::Image* thumbnail = storyThumbnail.Get();
    return thumbnail && thumbnail->sprite();
}

engine::Routine StoryButton_Synopsis::CheckAfterLayout() {
    checkScheduled_ = true;
    // Screen rectangles are only meaningful once layout has placed the button; measuring earlier
    // could load covers that end up out of view, or miss visible ones.
    co_await engine::WaitForEndOfFrame{};
    checkScheduled_ = false;
    CheckVisible();
}

void StoryButton_Synopsis::CheckVisible() {
    // Checked again here because the button may have lost its story, gained a cover or been
    // switched off since the check was scheduled. It also makes the frequent scroll events cheap
    // for buttons that already have a cover.
    if (!story || HasCover() || !gameObject()->activeInHierarchy() || !enabled()) return;
    if (IsOnScreen()) LoadIcon();
}

bool StoryButton_Synopsis::IsOnScreen() const {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
    if (!rect) return true;  // not laid out by the UI: nothing to hide it
    const engine::Rect own = engine::RectTransformUtility::ScreenRectOf(rect, nullptr);
    const engine::Rect screen(0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height()));
    // On a screen 1080 wide, a cover spanning x 1200 to 1400 stops here.
    if (!own.Overlaps(screen)) return false;
    // Being within the screen is not enough, as a row can clip its content. With a mask spanning x
    // 0 to 800, a cover at 850 to 1000 overlaps a 1080-wide screen but not the mask, so it counts
    // as hidden. The walk goes up to the root because masks can be nested.
    for (const engine::Transform* up = transform()->parent(); up; up = up->parent()) {
        if (!up->gameObject()->GetComponent<engine::RectMask2D>()) continue;
        const auto* mask = dynamic_cast<const engine::RectTransform*>(up);
        if (mask && !own.Overlaps(engine::RectTransformUtility::ScreenRectOf(mask, nullptr))) return false;
    }
    return true;
}

void StoryButton_Synopsis::WatchScrolling() {
    // Removing the old listeners first keeps repeated calls from registering this button twice on
    // the same scroll view.
    StopWatchingScrolling();
    engine::Ref<StoryButton_Synopsis> self(this);
    for (engine::Transform* up = transform()->parent(); up; up = up->parent()) {
        auto* scroll = up->gameObject()->GetComponent<engine::ScrollRect>();
        // The loop does not stop at the first match: with a row scrolling inside a scrolling page,
        // a move of either one can bring the cover into view.
        if (!scroll) continue;
        const engine::ListenerToken token = scroll->onValueChanged.AddListener([self](engine::Vector2) {
            if (StoryButton_Synopsis* button = self.Get()) button->CheckVisible();
        });
        scrollWatch_.emplace_back(engine::Ref<engine::ScrollRect>(scroll), token);
    }
}

void StoryButton_Synopsis::StopWatchingScrolling() {
    // A scroll view that has been destroyed resolves to null and is skipped; its token is simply
    // dropped by the clear below.
    for (auto& [scroll, token] : scrollWatch_)
        if (engine::ScrollRect* live = scroll.Get()) live->onValueChanged.RemoveListener(token);
    scrollWatch_.clear();
}

bool StoryButton_Synopsis::ShowCover(std::span<const std::uint8_t> png) {
    // Requires a story, since it is dereferenced without a check. LoadIcon returns early without
    // one, and the download callback calls this only when the button's story equals the non-null
    // one it was queued for.
    engine::Texture* texture = engine::Texture::CreateFromImage(png, story->catalogItem.itemId + "_Icon");
    if (!texture) return false;
    // The sprite covers the whole texture, with its pivot in the centre.
    engine::Sprite* sprite = engine::Sprite::Create(
        texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f});
    if (engine::Image* thumbnail = storyThumbnail.Get()) {
        thumbnail->SetSprite(sprite);
        thumbnail->SetColor(engine::Color::White());
    }
    // Initialise reads this sprite back, so the next button given the same story shows the cover
    // without touching disk or network.
    story->SetThumbnail(sprite);
    SetInteractable(true);
    return true;
}

void StoryButton_Synopsis::LoadIcon() {
    if (!story) return;
    const std::filesystem::path file = GetIconFilePath();
    std::error_code error;
    // The error_code overload returns false on a file system error instead of throwing, which
    // leads on to the download.
    if (std::filesystem::exists(file, error)) {
        const engine::Result<std::string> bytes = engine::ReadWholeFile(file);
        if (bytes) {
            const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
            if (ShowCover({data, bytes->size()})) return;
        }
        // A cover that does not read would show the placeholder for good: fetch it again.
        engine::Debug::LogWarning(
            fmt::format("StoryButton_Synopsis: the cached cover {} does not read; fetching it again", file.string()));
        std::filesystem::remove(file, error);
    }
    DownloadManager* queue = DownloadManager::Instance();
    const PlayFabManager* connection = PlayFabManager::Instance();
    // The cache was tried first, so covers already on disk still appear offline.
    if (!connection || !connection->isConnected()) {
        // Only this button's waiting request goes; the other buttons' covers stay queued.
        if (queue && pendingTicket_) queue->Remove(pendingTicket_);
        pendingTicket_ = 0;
        return;
    }
    if (!queue) {
        engine::Debug::LogWarning("StoryButton_Synopsis: no download queue in the menu; the cover stays empty");
        return;
    }
    // Scrolling can bring the button here many times while its cover waits; without this test each
    // movement would queue the same picture again.
    if (pendingTicket_ && queue->IsQueued(pendingTicket_)) return;  // already waiting its turn
    engine::Ref<StoryButton_Synopsis> self(this);
    // Holding the shared_ptr keeps the story alive until the callback has run, so its address
    // cannot be reused by another story and the pointer comparisons below stay reliable. The file
    // path is captured too, so the picture is cached under the right id even if the button has
    // moved on.
    const std::shared_ptr<Story> forStory = story;
    pendingTicket_ = queue->Download(story->catalogItem.itemImageUrl, [self, forStory,
                                                                       file](engine::WebRequest& finished) {
        StoryButton_Synopsis* button = self.Get();
        // If the button now has another story, its ticket may belong to a newer request and must
        // be left alone.
        if (button && button->story == forStory) button->pendingTicket_ = 0;
        const engine::DownloadHandler* handler = finished.downloadHandler();
        if (!handler) return;
        const std::span<const std::uint8_t> data = handler->data();
        // Decoding comes before writing, so a reply that is not a picture, such as an error page,
        // never reaches the cache.
        auto decoded = engine::Texture::Decode(data);
        if (!decoded) {
            engine::Debug::LogWarning("StoryButton_Synopsis: the downloaded cover is no picture: " + decoded.error());
            return;
        }
        // Re-encoding gives the cache file one format, PNG, whichever decodable format the server
        // sent.
        const std::vector<std::uint8_t> png = (*decoded)->EncodeToPNG();
        if (engine::Status written = engine::WriteFileAtomically(
                file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
            !written)
            engine::Debug::LogWarning("StoryButton_Synopsis: the cover could not be cached: " + written.error());
        // The cache was written whether or not the button still wants this cover, so the download
        // is not wasted. A failed write is only logged, and the cover still shows from memory.
        if (button && button->story == forStory) button->ShowCover(png);
    });
}

bool StoryButton_Synopsis::IsBookCanBeShown() const {
    const ZorlaManager* app = ZorlaManager::Instance();
    // A missing ZorlaManager counts as music off, and an unset isContainMusic counts as no music.
    // With music off, only a story whose flag is set to true gives false.
    if (app && app->isMusicEnabled()) return true;
    return !(story && story->isContainMusic.value_or(false));
}

void StoryButton_Synopsis::OnClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(clickSfx.Get());
    if (!story) return;
    const StoryScreen* page = StoriesPage();
    // "Home" is also the fallback when the router or its stories page cannot be reached.
    const std::string source = page ? page->GetContentSourceScreenName() : std::string("Home");
    if (AnalyticManager* analytics = AnalyticManager::Instance()) analytics->currentCategoryName = categoryName;
    if (AnalyticsMaster* master = AnalyticsMaster::Instance())
        master->TrackEvent(AnalyticsEvent("content_select")
                               .Add({"category_name", categoryName})
                               .Add({"content_type", std::string(Story::TypeName(story->storyType))})
                               .Add({"content_title", story->catalogItem.displayName})
                               .Add({"content_source", source}),
                           true);
    // Clears the mark that a click on a recommended story may have left behind, before the
    // synopsis opens.
    if (AnalyticManager* analytics = AnalyticManager::Instance()) analytics->fromRecommendation = false;
    if (ScreenManager* router = ScreenManager::Instance()) router->ShowSynopsisScreen(story);
}
