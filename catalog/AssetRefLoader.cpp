#include "catalog/AssetRefLoader.h"

// The helpers are templates, defined in the header.
