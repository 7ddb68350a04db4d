#include "menu/IntroAnimationAudioScriptableObject.h"

// Called on every use: registering again also reinstalls the loader after the loaders were cleared.
void IntroAnimationAudioScriptableObject::Register() {
    ConfigAsset::Register<IntroAnimationAudioScriptableObject>("IntroAnimationAudioScriptableObject");
}
