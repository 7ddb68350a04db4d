/*
 * Delays the end panel with a task and keeps it from appearing for a story that has begun to
 * unload. ShowDelayed keeps the handle of each task; the start-unload report kills those tasks and
 * sets sceneUnload, which the next loaded report clears.
 */
#include "story/OtherContentsManager.h"

#include <exception>

#include <fmt/format.h>

#include "catalog/StoryManager.h"
#include "platform/engine/Debug.h"
#include "platform/tasks/Tasks.h"

namespace {
constexpr std::uintptr_t kStoryTag = 1;
}

// A story manager must exist by now: otherwise neither report is bound.
void OtherContentsManager::Awake() {
    StoryManager* manager = StoryManager::Instance();
    if (!manager) return;
    const engine::Ref<OtherContentsManager> self(this);
    manager->OnStoryLoaded.AddBound(this, kStoryTag, [self](std::shared_ptr<Story>) {
        if (OtherContentsManager* live = self.Get()) live->sceneUnload = false;
    });
    manager->OnStoryStartUnload.AddBound(this, kStoryTag, [self](std::shared_ptr<Story>) {
        if (OtherContentsManager* live = self.Get()) live->CancelPendingShows();
    });
}

void OtherContentsManager::OnDestroy() {
    if (StoryManager* manager = StoryManager::Instance()) {
        manager->OnStoryLoaded.RemoveBound(this, kStoryTag);
        manager->OnStoryStartUnload.RemoveBound(this, kStoryTag);
    }
}

void OtherContentsManager::CancelPendingShows() {
    // The flag alone is not enough: with a 3 s delay, an unload at 1 s and a load at 2 s, it is
    // false again when the delay ends.
    sceneUnload = true;
    // A show still waiting belongs to the story that is leaving: the next story must not get it.
    for (const engine::TaskHandle& pending : pendingShows_) engine::Tasks::Kill(pending);
    pendingShows_.clear();
}

void OtherContentsManager::ShowDelayed(float time, Action replay, Action close, Action other) {
    const engine::Ref<OtherContentsManager> self(this);
    // Drops the handles of finished tasks, so the list does not grow with each call.
    std::erase_if(pendingShows_, [](const engine::TaskHandle& pending) { return !engine::Tasks::IsRunning(pending); });
    pendingShows_.push_back(engine::Tasks::Delay(time, [self, replay = std::move(replay), close = std::move(close),
                                                        other = std::move(other)] {
        OtherContentsManager* live = self.Get();
        // Tested when the delay ends, since all three can change while it runs.
        if (!live || live->sceneUnload || live->applicationQuit) return;
        try {
            live->Show(replay, close, other);
        } catch (const std::exception& error) {
            engine::Debug::LogError(fmt::format("OtherContentsManager: showing the panel failed: {}", error.what()));
        }
    }));
}

// Without a panel, replay and close are dropped but `other` still runs.
void OtherContentsManager::Show(Action replay, Action close, Action other) {
    // The leading :: names the class, which the field of the same name hides here.
    if (::OtherContentsScreen* panel = OtherContentsScreen.Get()) panel->Show(std::move(replay), std::move(close));
    if (other) other();
}

void OtherContentsManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("OtherContentsScreen", OtherContentsScreen);
}
