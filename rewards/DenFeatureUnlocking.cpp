#include "rewards/DenFeatureUnlocking.h"

#include "platform/engine/Debug.h"

void DenFeatureUnlocking::UpdateStatus(const std::shared_ptr<QX::CatalogBundle>& bundle) {
    if (!bundle) {
        engine::Debug::LogWarning("DenFeatureUnlocking: no finished title to update the den rules with");
        return;
    }
    updatedBundles.push_back(bundle->itemId);
}
