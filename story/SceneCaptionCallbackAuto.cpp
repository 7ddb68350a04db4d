/*
 * Turns the narration driver's caption reports into the subclass's TriggerActionBegin and
 * TriggerActionEnd. Start finds the driver through the StoryStepMaster and subscribes; each report
 * is then matched to its timeline entry by TimelineAt. Begin actions go through a delayed task,
 * while end actions run inside the report. A subclass that overrides Start or OnDestroy must call
 * these versions to keep the subscriptions paired.
 */
#include "story/SceneCaptionCallbackAuto.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/Tasks.h"
#include "story/EventsManager.h"
#include "story/StoryCaptionSmarts.h"
#include "story/StoryStepMaster.h"

namespace {
constexpr std::uintptr_t kCaptionTag = 1;
}

void SceneCaptionCallbackAuto::Start() {
    StoryStepMaster* master = GetComponentInParent<StoryStepMaster>(true);
    StoryCaptionSmarts* driver = master ? master->Caption() : nullptr;
    // driver_ stays empty on this path, so OnDestroy has nothing to remove.
    if (!driver) return;
    driver_ = engine::Ref<StoryCaptionSmarts>(driver);
    if (callbackTimeline.size() < Captions.size())
        engine::Debug::LogWarning(
            fmt::format("{} on {}: the callback timeline has {} entries for {} captions; the missing ones stay off",
                        EventType(), gameObject()->name(), callbackTimeline.size(), Captions.size()));
    const engine::Ref<SceneCaptionCallbackAuto> self(this);
    driver->OnCaptionEnd.AddBound(this, kCaptionTag, [self](int previous, int caption) {
        if (SceneCaptionCallbackAuto* trigger = self.Get()) trigger->TriggerOnCaptionEnd(previous, caption);
    });
    driver->OnCaptionBegin.AddBound(this, kCaptionTag, [self](int previous, int caption) {
        if (SceneCaptionCallbackAuto* trigger = self.Get()) trigger->TriggerOnCaptionBegin(previous, caption);
    });
}

void SceneCaptionCallbackAuto::OnDestroy() {
    if (StoryCaptionSmarts* driver = driver_.Get()) {
        driver->OnCaptionEnd.RemoveBound(this, kCaptionTag);
        driver->OnCaptionBegin.RemoveBound(this, kCaptionTag);
        driver->OnCaptionComplete.RemoveBound(this, kCaptionTag);
    }
}

const CallbackTimeline* SceneCaptionCallbackAuto::TimelineAt(int index) const {
    // IsCaptionOn rejects negative indexes, so caption 0 (index -1) gives null. The second test
    // covers a short timeline: with 5 captions and 3 entries, caption 4 (index 3) gives null even
    // when it is switched on.
    if (!IsCaptionOn(index) || index >= static_cast<int>(callbackTimeline.size())) return nullptr;
    return &callbackTimeline[static_cast<std::size_t>(index)];
}

void SceneCaptionCallbackAuto::TriggerOnCaptionEnd(int /*previousCaptionIndex*/, int captionIndex) {
    const CallbackTimeline* entry = TimelineAt(captionIndex - 1);
    // An end report does not cancel a begin action that is still waiting: with Delay 4 and a
    // caption that ends after 3 seconds, the end action runs first.
    if (entry && entry->End) TriggerActionEnd();
}

void SceneCaptionCallbackAuto::TriggerOnCaptionBegin(int /*previousCaptionIndex*/, int captionIndex) {
    const CallbackTimeline* entry = TimelineAt(captionIndex - 1);
    if (!entry || !entry->Begin) return;
    const engine::Ref<SceneCaptionCallbackAuto> self(this);
    const engine::TaskHandle handle = engine::Tasks::Delay(
        entry->Delay,
        [self] {
            if (SceneCaptionCallbackAuto* trigger = self.Get()) trigger->TriggerActionBegin();
        },
        kDelayTag);
    handlesList.emplace_back(handle, entry->Delay);
    // Begins can repeat, so IsExist keeps the registration single. Without an EventsManager the
    // delayed task is still scheduled.
    if (EventsManager* events = EventsManager::Instance(); events && !events->IsExist(this)) events->Add(this);
}

void SceneCaptionCallbackAuto::Fields(engine::FieldVisitor& visitor) {
    SceneCaptionBase::Fields(visitor);
    visitor.Field("callbackTimeline", callbackTimeline);
}
