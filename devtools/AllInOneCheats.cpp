#include "devtools/AllInOneCheats.h"

#include "catalog/CatalogManager.h"
#include "platform/engine/Preferences.h"

namespace {

// A developer change shows at once: the catalog loads again with it (a load already running keeps its
// own data; the change shows at the next refresh then).
void RefreshCatalog() {
    if (CatalogManager* catalog = CatalogManager::SharedManager()) catalog->RefreshCatalogData();
}

}  // namespace

std::string AllInOneCheats::GetTestContent() {
    if (!engine::Preferences::HasKey(kTestContentKey)) return {};
    return engine::Preferences::GetString(kTestContentKey);
}

void AllInOneCheats::SetTestContent(std::string_view entries) {
    engine::Preferences::SetString(kTestContentKey, entries);
    (void)engine::Preferences::Save();  // a failure is logged by Preferences and retried at the next save
    RefreshCatalog();
}

void AllInOneCheats::ClearTestContent() {
    engine::Preferences::DeleteKey(kTestContentKey);
    (void)engine::Preferences::Save();
    RefreshCatalog();
}

void AllInOneCheats::SwitchCatalogVersion(std::string_view version) {
    CatalogManager::SetCatalogVersion(std::string(version));
    RefreshCatalog();
}
