/*
 * Fills a list with download rows by copying a template once per configured entry. Start activates
 * and names a copy, then hands its id and resolved address to DownloadItem::Init; a copy that
 * could not be made is skipped.
 */
#include "devtools/DownloadTester.h"

#include "backend/BackendClient.h"
#include "devtools/DownloadItem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/serial/Instantiate.h"

namespace {
constexpr std::string_view kBaseUrl = "{{BASE_URL}}";
}

std::string DownloadTester::ResolveUrl(const std::string& url) {
    // Searching backwards from position 0 is a prefix test: "{{BASE_URL}}/a.mp4" becomes the base
    // address plus "/a.mp4", while a marker further in stays untouched.
    if (url.rfind(kBaseUrl, 0) != 0) return url;
    return BackendClient::settings().baseUrl + url.substr(kBaseUrl.size());
}

void DownloadTester::Start() {
    DownloadItem* original = itemTemplate.Get();
    if (!original) {
        engine::Debug::LogWarning("DownloadTester: no row template; nothing to show");
        return;
    }
    for (const DownloadData& data : downloadsData) {
        DownloadItem* row = engine::Instantiate(original, contentTransform.Get());
        if (!row) continue;
        row->gameObject()->SetActive(true);
        row->gameObject()->SetName(data.id);
        row->Init(data.id, ResolveUrl(data.url));
    }
}

void DownloadTester::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("downloadsData", downloadsData);
    visitor.Field("itemTemplate", itemTemplate);
    visitor.Field("contentTransform", contentTransform);
}
