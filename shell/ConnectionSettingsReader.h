#pragma once
// Reads the proxy part of "Settings\Connections" for a job about to start,
// on the user-interface thread; the password is unprotected here and only
// held in the job's memory.

#include "loading/ConnectionSettings.h"

namespace kd {
class SecretProtector;
class SettingsStore;
} // namespace kd

ConnectionSettings ReadConnectionSettings(const kd::SettingsStore& store, const kd::SecretProtector& protector);
