#pragma once
// FaqLinkHandler: makes the links of a rich FAQ text (`description`, <link="id">…</link> tags) clickable.
//
// - Only a click of the primary pointer button counts. The link under the pointer is looked up in
//   `description`'s layout; without one nothing happens, with one its index is logged.
// - Links number 0, 1, 4, 8 and 11 (their place among the text's links) write to the support address
//   ("mailto:" + MailLink::SupportAddress()), whatever their id says; every other link opens its id.
// - NOTE: link ids come from remote text. Everything goes through engine::UrlOpener::Open, which opens only
//   http, https and mailto links and refuses anything else (a "file:" link never starts a program) with a
//   log line. With no valid support address the mail links log a line and open nothing.
// - DownloadJson(address, callback) is a routine: one GET; on success the text is logged and handed to the
//   callback; a failure is logged (HTTP errors apart from connection errors) and the callback is not run.
// - Main thread only.
#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RichTextLabel.h"

class FaqLinkHandler : public engine::ScriptBehaviour, public engine::IPointerClickHandler {
public:
    FaqLinkHandler() { OptOutOfFrameCalls(); }

    engine::Ref<engine::RichTextLabel> description;

    // True for the link places that always open the support mail.
    static bool IsSupportMailLink(int linkIndex);
    // Opens the link at linkIndex of description's current text as a click on it would.
    void OpenLink(int linkIndex);

    void OnPointerClick(engine::PointerEventData& eventData) override;
    engine::Routine DownloadJson(std::string address, std::function<void(const std::string&)> callback);

    void Fields(engine::FieldVisitor& visitor) override;
};
