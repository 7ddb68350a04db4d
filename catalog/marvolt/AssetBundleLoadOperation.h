#pragma once
// marvolt::AssetBundleLoadOperation: a pending load of the local bundle manager, updated every frame by
// the manager until Update() answers false. It is the story loader's operation under this namespace's name:
// one contract, one Wait (`co_await AssetBundleLoadOperation::Wait(op)`).
#include "catalog/AssetBundles/AssetBundleLoadOperation.h"

namespace marvolt {

using AssetBundleLoadOperation = AssetBundles::AssetBundleLoadOperation;

}  // namespace marvolt
