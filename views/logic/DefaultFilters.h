#pragma once
// The default sets of filters, written over the whole list of their section:
// the view filters (the grid's tabs) when none exist or the first-run setup
// ends, the export filters when printing or exporting finds none.

#include <cstdint>
#include <vector>

#include "platform/settings/SettingsStore.h"

class CKdKernel;

// All programmes, the marked ones, recommendations, announcements and
// feature films; then one film filter per chosen genre code and one filter
// per chosen category (ids 3 and 10 first, 1 left out), each in the chosen
// order. Genres outside the genre table and categories the kernel lacks (all
// of them without a kernel) get no filter. The number written.
int CreateDefaultViewFilters(kd::SettingsStore& store, const CKdKernel* kernel,
                             const std::vector<std::uint8_t>* genres, const std::vector<std::uint8_t>* categories);

// The five export filters; 5.
int CreateDefaultExportFilters(kd::SettingsStore& store);
