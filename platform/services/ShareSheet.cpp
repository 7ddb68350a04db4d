/*
 * Keeps share requests in one function-local list, which Share appends to, Recorded exposes and
 * ResetForTests empties.
 */
#include "platform/services/ShareSheet.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/services/Clipboard.h"
#include "platform/net/Url.h"

namespace engine {

namespace {

// Created on first use, so no caller depends on the order in which static objects are initialised.
std::vector<ShareSheet::Request>& Requests() {
    static std::vector<ShareSheet::Request> requests;
    return requests;
}

}  // namespace

void ShareSheet::Share(const std::string& text, const std::string& subject, const std::string& url,
                       const std::string& title) {
    Requests().push_back(Request{text, subject, url, title});
    Clipboard::SetText(text);
    // The text may be personal; the line names only what kind of share it was.
    Debug::Log(fmt::format("ShareSheet: no share sheet on the desktop; {} characters{} copied to the clipboard",
                           text.size(), url.empty() ? std::string() : " with " + Url::ForLog(url)));
}

// This is the live list, not a snapshot: later shares extend it and a reset empties it.
const std::vector<ShareSheet::Request>& ShareSheet::Recorded() { return Requests(); }

void ShareSheet::ResetForTests() { Requests().clear(); }

}  // namespace engine
