#pragma once
// The device and version lines a support mail ends with, so whoever answers it knows what the family runs:
// the player id (when the mail carries it), device model, system, graphics device and version, the backend
// connection's catalogue and storage versions ("Release" or "Development"), the app's version and build.
// Each line starts with a line break; the caller adds the closing rule.
#include <string>

enum class SupportMailPlayerId { Included, Left };

std::string SupportMailDeviceLines(SupportMailPlayerId playerId);

// "Release" for 0, "Development" for anything else: how a backend connection's version reads in a mail or
// on the developer screen.
const char* BackendVersionName(int value);
