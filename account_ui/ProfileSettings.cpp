#include "account_ui/ProfileSettings.h"

// Called on every use: registering again also reinstalls the loader after the loaders were cleared.
void ProfileSettings::Register() { ConfigAsset::Register<ProfileSettings>("ProfileSettings"); }
