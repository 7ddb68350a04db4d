#include "catalog/AddressableAssetsLoader.h"

// No behaviour of its own: content scenes place it as a marker.
