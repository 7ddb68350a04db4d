/*
 * Registers the asset type under the name its file's "type" field carries.
 */
#include "framework/SoundsData.h"

void SoundsData::Register() { ConfigAsset::Register<SoundsData>("SoundsData"); }
