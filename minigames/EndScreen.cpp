#include "minigames/EndScreen.h"
