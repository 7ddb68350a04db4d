#pragma once
// NoConnectionScreen: the story menu's "no connection" page. The router opens it with the reason it failed
// and a close callback; the page's close control calls Close(), which runs that callback once.
//
// - Init(context, onClose) replaces any earlier callback (a second opening before a close keeps only the
//   newer one). Close() hides the page's object and then runs the callback; a Close without a pending
//   callback only hides the page.
// - The callback may reopen the page (a retry that fails again): it is taken out before it runs.
// - Main thread only.
#include <functional>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/RefField.h"

class NoConnectionScreen : public engine::ScriptBehaviour {
public:
    enum class ConnectionFailContext { InitialSetup = 0, StoryDownload = 2 };
    using OnClose = std::function<void()>;

    NoConnectionScreen() { OptOutOfFrameCalls(); }

    void Init(ConnectionFailContext context, OnClose onClose);
    void Close();

    ConnectionFailContext context() const { return context_; }
    bool hasPendingClose() const { return static_cast<bool>(onClose_); }

private:
    ConnectionFailContext context_ = ConnectionFailContext::InitialSetup;
    OnClose onClose_;
};

template <>
struct engine::EnumNames<NoConnectionScreen::ConnectionFailContext> {
    static constexpr std::string_view names[] = {"InitialSetup", "", "StoryDownload"};
};
