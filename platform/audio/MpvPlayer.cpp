#include "platform/audio/MpvPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include <mpv/client.h>

#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WakeSignal.h"

namespace engine {

namespace {

// Drives every live player: pumps its events, then runs its owner's frame callback. Players register
// themselves; Reset has nothing to drop, since the players belong to components and services that
// the runtime reset destroys (or that outlive it on purpose).
class MpvFrameSystem final : public FrameSystem {
public:
    static MpvFrameSystem& Instance() {
        static MpvFrameSystem system;
        return system;
    }
    void Add(MpvPlayer* player) {
        players_.push_back(player);
        Runtime::Get().AddSystem(this);
    }
    void Remove(MpvPlayer* player) { std::erase(players_, player); }

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Update) return;
        // A callback may destroy players (its own included) or make new ones: walk a snapshot and skip
        // the ones that went away.
        auto snapshot = players_;
        for (MpvPlayer* player : snapshot)
            if (std::find(players_.begin(), players_.end(), player) != players_.end()) player->RunFrame();
    }
    double SecondsUntilDue() const override {
        for (MpvPlayer* player : players_)
            if (player->NeedsFrame()) return 0.0;
        return std::numeric_limits<double>::infinity();
    }

private:
    std::vector<MpvPlayer*> players_;
};

std::string Trimmed(const char* text) {
    std::string s = text ? text : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

}  // namespace

Result<std::unique_ptr<MpvPlayer>> MpvPlayer::Create(const Options& options) {
    std::unique_ptr<MpvPlayer> player(new MpvPlayer(options));
    if (!player->handle_) return Error("libmpv could not be created");

    mpv_handle* h = player->handle_;
    auto set = [h](const char* name, const char* value) { mpv_set_option_string(h, name, value); };
    // An embedded player: no config files, terminal, key bindings, scripts or on-screen controls.
    set("config", "no");
    set("terminal", "no");
    set("input-default-bindings", "no");
    set("input-vo-keyboard", "no");
    set("osc", "no");
    set("ytdl", "no");
    set("load-scripts", "no");
    set("load-stats-overlay", "no");
    set("load-osd-console", "no");
    set("load-auto-profiles", "no");
    set("osd-level", "0");
    set("idle", "yes");
    set("hwdec", "no");
    set("keep-open", options.keepOpen ? "yes" : "no");
    set("vo", options.video ? "libmpv" : "null");
    if (!options.video) set("vid", "no");
    // Tests and scripted runs (the stepped clock) never make sound; otherwise mpv picks its own output.
    if (SilentAudio() || options.clock == MpvClock::Stepped) set("ao", "null");
    if (!options.audio) set("aid", "no");
    set("hr-seek", "yes");
    if (options.clock == MpvClock::Stepped) {
        // Paused between the owner's steps, and no sleeping while it steps: a frame step shows the next
        // frame as soon as it is decoded, not when its time comes.
        set("pause", "yes");
        set("untimed", "yes");
    }

    if (mpv_initialize(h) < 0) return Error("libmpv could not be initialised");
    mpv_request_log_messages(h, "error");
    mpv_set_wakeup_callback(h, &MpvPlayer::OnWakeup, player.get());
    MpvFrameSystem::Instance().Add(player.get());
    return player;
}

MpvPlayer::MpvPlayer(const Options& options) : options_(options), handle_(mpv_create()) {}

MpvPlayer::~MpvPlayer() {
    MpvFrameSystem::Instance().Remove(this);
    if (!handle_) return;
    mpv_set_wakeup_callback(handle_, nullptr, nullptr);
    mpv_terminate_destroy(handle_);
}

MpvClock MpvPlayer::CurrentClockMode() {
    return dynamic_cast<VirtualClock*>(&ActiveClock()) ? MpvClock::Stepped : MpvClock::Free;
}

bool MpvPlayer::SilentAudio() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && std::strcmp(driver, "dummy") == 0;
}

void MpvPlayer::Load(const std::string& urlOrPath) {
    lastErrorLine_.clear();
    const char* command[] = {"loadfile", urlOrPath.c_str(), "replace", nullptr};
    mpv_command_async(handle_, 0, command);
}

void MpvPlayer::Unload() {
    const char* command[] = {"stop", nullptr};
    mpv_command_async(handle_, 0, command);
}

void MpvPlayer::SetPaused(bool paused) {
    int flag = paused ? 1 : 0;
    mpv_set_property_async(handle_, 0, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvPlayer::SeekExact(double seconds) {
    const std::string target = std::to_string(std::max(0.0, seconds));
    const char* command[] = {"seek", target.c_str(), "absolute+exact", nullptr};
    mpv_command_async(handle_, 0, command);
}

void MpvPlayer::FrameStep() {
    const char* command[] = {"frame-step", nullptr};
    mpv_command_async(handle_, 0, command);
}

void MpvPlayer::SetVolume(float volume) {
    double value = std::clamp(static_cast<double>(volume), 0.0, 1.0) * 100.0;
    mpv_set_property_async(handle_, 0, "volume", MPV_FORMAT_DOUBLE, &value);
}

void MpvPlayer::SetOption(const char* name, const std::string& value) {
    mpv_set_property_string(handle_, name, value.c_str());
}

std::optional<double> MpvPlayer::GetDouble(const char* name) const {
    double value = 0;
    if (mpv_get_property(handle_, name, MPV_FORMAT_DOUBLE, &value) < 0 || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::int64_t> MpvPlayer::GetInt(const char* name) const {
    std::int64_t value = 0;
    if (mpv_get_property(handle_, name, MPV_FORMAT_INT64, &value) < 0) return std::nullopt;
    return value;
}

std::optional<bool> MpvPlayer::GetFlag(const char* name) const {
    int value = 0;
    if (mpv_get_property(handle_, name, MPV_FORMAT_FLAG, &value) < 0) return std::nullopt;
    return value != 0;
}

std::optional<std::string> MpvPlayer::GetString(const char* name) const {
    char* value = mpv_get_property_string(handle_, name);
    if (!value) return std::nullopt;
    std::string out = value;
    mpv_free(value);
    return out;
}

void MpvPlayer::Observe(const char* name) { mpv_observe_property(handle_, 0, name, MPV_FORMAT_NONE); }

void MpvPlayer::PumpEvents() {
    if (pumping_) return;
    pumping_ = true;
    frameWanted_ = false;
    // Events are collected first and handed out after: a handler may load another file, which must not
    // see the rest of this batch as its own.
    std::vector<MpvEvent> batch;
    for (;;) {
        mpv_event* event = mpv_wait_event(handle_, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        switch (event->event_id) {
            case MPV_EVENT_LOG_MESSAGE: {
                auto* message = static_cast<mpv_event_log_message*>(event->data);
                // The first error after a load names the cause; later ones only repeat the consequence.
                if (lastErrorLine_.empty()) lastErrorLine_ = Trimmed(message->text);
                break;
            }
            case MPV_EVENT_FILE_LOADED: batch.push_back({MpvEvent::Kind::FileLoaded, {}}); break;
            case MPV_EVENT_PLAYBACK_RESTART: batch.push_back({MpvEvent::Kind::PlaybackRestart, {}}); break;
            case MPV_EVENT_END_FILE: {
                auto* end = static_cast<mpv_event_end_file*>(event->data);
                if (end->reason == MPV_END_FILE_REASON_EOF) {
                    batch.push_back({MpvEvent::Kind::EndOfFile, {}});
                } else if (end->reason == MPV_END_FILE_REASON_ERROR) {
                    std::string why = lastErrorLine_.empty() ? mpv_error_string(end->error) : lastErrorLine_;
                    batch.push_back({MpvEvent::Kind::Error, std::move(why)});
                }
                break;
            }
            case MPV_EVENT_PROPERTY_CHANGE: {
                auto* property = static_cast<mpv_event_property*>(event->data);
                batch.push_back({MpvEvent::Kind::PropertyChanged, property->name ? property->name : ""});
                break;
            }
            default: break;
        }
    }
    pumping_ = false;
    if (!eventHandler_) return;
    auto handler = eventHandler_;  // the handler may replace itself
    for (const MpvEvent& event : batch) handler(event);
}

void MpvPlayer::OnWakeup(void* self) { static_cast<MpvPlayer*>(self)->Signal(); }

void MpvPlayer::Signal() {
    {
        std::lock_guard lock(signalMutex_);
        signalPending_ = true;
    }
    frameWanted_ = true;
    signalled_.notify_all();
    WakeSignal::Wake();
}

bool MpvPlayer::WaitForSignal(double seconds) {
    std::unique_lock lock(signalMutex_);
    const bool signalled =
        signalled_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return signalPending_; });
    signalPending_ = false;
    return signalled;
}

void MpvPlayer::SetFrameCallback(std::function<void()> tick, std::function<bool()> due) {
    tick_ = std::move(tick);
    due_ = std::move(due);
}

void MpvPlayer::RunFrame() {
    PumpEvents();
    if (tick_) {
        auto tick = tick_;  // the tick may destroy this player
        tick();
    }
}

bool MpvPlayer::NeedsFrame() const { return frameWanted_.load() || (due_ && due_()); }

}  // namespace engine
