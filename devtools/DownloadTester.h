#pragma once
// DownloadTester: the download tester's list: on its first frame it makes one DownloadItem row per
// configured download, in order, from the row template under contentTransform, and initialises it with the
// download's id and address.
//
// - An address may begin with "{{BASE_URL}}", which stands for the backend's address (the local content
//   server in a default run), so a scene can point at the sample media without knowing its port.
// - The template itself stays as it is (normally inactive); each row is a copy.
// - Main thread only.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/FieldVisitor.h"

namespace engine {
class Transform;
}

class DownloadItem;

class DownloadTester : public engine::ScriptBehaviour {
public:
    struct DownloadData {
        std::string id;
        std::string url;
        void Fields(engine::FieldVisitor& visitor) {
            visitor.Field("id", id);
            visitor.Field("url", url);
        }
    };

    DownloadTester() { OptOutOfFrameCalls(); }

    std::vector<DownloadData> downloadsData;
    engine::Ref<DownloadItem> itemTemplate;
    engine::Ref<engine::Transform> contentTransform;

    // The address with a leading "{{BASE_URL}}" replaced by the backend's address.
    static std::string ResolveUrl(const std::string& url);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
