/*
 * Runs the scheduled exports on copies: CopyDue duplicates the due entries, Prepare pairs each
 * duplicate with its run, and ApplyResults later brings the last attempts back into the stored
 * list and the settings. The stored entries stay untouched in between.
 */
#include "shell/AutoExportSchedule.h"

#include "loading/ThreadDataPayloads.h"

std::shared_ptr<CKdAutoExport> AutoExportSchedule::ReadEntry(const kd::SettingsStore& store,
                                                             const std::string& section, int index)
{
    auto entry = std::make_shared<CKdAutoExport>();
    entry->LoadFromRegistry(store, section, index);
    return entry;
}

void AutoExportSchedule::WriteEntry(kd::SettingsStore& store, const std::string& section, int index,
                                    const std::shared_ptr<CKdAutoExport>& entry)
{
    if (entry)
        entry->SaveToRegistry(store, section, index);
}

std::vector<std::shared_ptr<CKdAutoExport>> AutoExportSchedule::CopyDue(const CKdApp::AutoExportList& entries,
                                                                        bool periodic)
{
    std::vector<std::shared_ptr<CKdAutoExport>> due;
    for (const auto& entry : entries)
        if (entry && entry->IsDue(periodic))
            due.push_back(std::make_shared<CKdAutoExport>(*entry));
    return due;
}

std::vector<CKdThreadAutoExport::Item> AutoExportSchedule::Prepare(
    const std::vector<std::shared_ptr<CKdAutoExport>>& due, const AutoExportContext& context)
{
    std::vector<CKdThreadAutoExport::Item> items;
    // The entries are dereferenced unchecked, so the list must hold no null; CopyDue never puts
    // one in.
    for (const auto& entry : due)
        items.push_back({entry, entry->Prepare(context)});
    return items;
}

void AutoExportSchedule::ApplyResults(CKdApp::AutoExportList& entries, const AutoExportResults& results,
                                      kd::SettingsStore& store, const std::string& section)
{
    for (const auto& result : results.items) {
        if (!result)
            continue;
        for (std::size_t index = 0; index < entries.size(); ++index) {
            // Results are copies, so they are matched by content, not by pointer. A result without
            // an equal entry is dropped.
            if (entries[index] && entries[index]->IsEqual(*result)) {
                entries[index]->SetLastAttempt(result->GetLastAttempt());
                entries[index]->SaveToRegistry(store, section, static_cast<int>(index));
                break;
            }
        }
    }
}
