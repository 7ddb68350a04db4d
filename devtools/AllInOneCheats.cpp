#include "devtools/AllInOneCheats.h"

#include "catalog/CatalogManager.h"
#include "platform/engine/PlayerPrefs.h"

namespace {

// A developer change shows at once: the catalog loads again with it (a load already running keeps its
// own data; the change shows at the next refresh then).
void RefreshCatalog() {
    if (CatalogManager* catalog = CatalogManager::SharedManager()) catalog->RefreshCatalogData();
}

}  // namespace

std::string AllInOneCheats::GetTestContent() {
    if (!engine::PlayerPrefs::HasKey(kTestContentKey)) return {};
    return engine::PlayerPrefs::GetString(kTestContentKey);
}

void AllInOneCheats::SetTestContent(std::string_view entries) {
    engine::PlayerPrefs::SetString(kTestContentKey, entries);
    (void)engine::PlayerPrefs::Save();  // a failure is logged by PlayerPrefs and retried at the next save
    RefreshCatalog();
}

void AllInOneCheats::ClearTestContent() {
    engine::PlayerPrefs::DeleteKey(kTestContentKey);
    (void)engine::PlayerPrefs::Save();
    RefreshCatalog();
}

void AllInOneCheats::SwitchCatalogVersion(std::string_view version) {
    CatalogManager::SetCatalogVersion(std::string(version));
    RefreshCatalog();
}
