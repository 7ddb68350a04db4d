/*
 * Registers the clip asset type under the name its constructor also uses.
 */
#include "framework/GeneralAudioData.h"

void GeneralAudioData::Register() { ConfigAsset::Register<GeneralAudioData>("GeneralAudioData"); }
