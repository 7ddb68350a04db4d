#pragma once
// DenFeatureUnlocking: the den's reward-rule engine, a ZQD::Singleton manager. For now only the entry the
// end-of-content checks call: the rules, their SQLite progress table and the profile save come with the
// den work.
// - UpdateStatus(bundle) is called with every finished title; for now it only records the call
//   (updatedBundles, the bundle ids in order) so the callers can be checked.
// - Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogBundle.h"
#include "framework/ZqdSingleton.h"

class DenFeatureUnlocking : public ZQD::Singleton<DenFeatureUnlocking> {
public:
    DenFeatureUnlocking() { OptOutOfFrameCalls(); }

    void UpdateStatus(const std::shared_ptr<QX::CatalogBundle>& bundle);

    std::vector<std::string> updatedBundles;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
};
