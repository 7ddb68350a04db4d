#pragma once
// NoConnectionScreen: the story menu's "no connection" page. The router opens it with the reason it failed
// and a close callback; the page's close control calls Close(), which runs that callback once.
//
// - Initialise(context) puts the context's message into descriptionText (a value without one leaves the
//   text as it was). Init(context, onClose) does that and replaces any earlier callback (a second opening before a close keeps only the
//   newer one). Close() hides the page's object and then runs the callback; a Close without a pending
//   callback only hides the page.
// - The callback may reopen the page (a retry that fails again): it is taken out before it runs.
// - Main thread only.
#include <functional>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

namespace engine {
class Text;
}

class NoConnectionScreen : public engine::ScriptBehaviour {
public:
    enum class ConnectionFailContext { InitialSetup = 0, StoryDownload = 2 };
    using OnClose = std::function<void()>;

    static constexpr const char* kInitialSetupMessage =
        "Please connect your device to the internet for first time setup.";
    static constexpr const char* kStoryDownloadMessage =
        "Please connect your device to the internet to download this story.";

    NoConnectionScreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Text> descriptionText;

    void Initialise(ConnectionFailContext context);
    void Init(ConnectionFailContext context, OnClose onClose);
    void Close();

    ConnectionFailContext context() const { return context_; }
    bool hasPendingClose() const { return static_cast<bool>(onClose_); }

    void Fields(engine::FieldVisitor& visitor) override;

private:
    ConnectionFailContext context_ = ConnectionFailContext::InitialSetup;
    OnClose onClose_;
};

template <>
struct engine::EnumNames<NoConnectionScreen::ConnectionFailContext> {
    static constexpr std::string_view names[] = {"InitialSetup", "", "StoryDownload"};
};
