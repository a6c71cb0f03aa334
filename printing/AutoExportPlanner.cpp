/*
 * Keeps a sorted view of the export entries beside the list itself. list_ shares ownership of the
 * entries, while lines_ holds their texts with raw pointers to them, so both must change together.
 * InsertLine places a line and selects it; adding and changing go through it, and Select turns an
 * index out of range into no selection.
 */
#include "printing/AutoExportPlanner.h"

#include <algorithm>

#include "core/RecordText.h"
#include "platform/text/Cp1251.h"
#include "printing/ExportFilterList.h"
#include "printing/TemplateFolder.h"

AutoExportPlanner::AutoExportPlanner(List& list, const std::string& templateFolder, kd::SettingsStore& settings)
    : list_(list), templates_(TemplateFolder::Load<CKdExportTemplate>(templateFolder, TemplateFolder::kExportExtension))
{
    // The defaults must exist before the filters are loaded, and the filters before the lines,
    // whose texts use them.
    ExportFilterList::AddDefaultsWhenEmpty(settings);
    filters_ = CKdFilter::LoadListFromRegistry(settings, CKdFilter::kExportSection);
    for (const auto& entry : list_)
        InsertLine(*entry);
    Select(0);
}

void AutoExportPlanner::InsertLine(CKdAutoExport& entry)
{
    std::string text = entry.GetListText(templates_, filters_);
    const auto at = std::upper_bound(lines_.begin(), lines_.end(), text, [](const std::string& wanted, const Line& line) {
        return kd::CompareNoCase(wanted, line.text) < 0;
    });
    // Taken before the insertion, which invalidates the iterator.
    selection_ = static_cast<int>(at - lines_.begin());
    lines_.insert(at, {std::move(text), &entry});
}

void AutoExportPlanner::Select(int line)
{
    selection_ = line >= 0 && static_cast<std::size_t>(line) < lines_.size() ? line : -1;
}

CKdAutoExport* AutoExportPlanner::GetSelected() const
{
    return selection_ < 0 ? nullptr : lines_[static_cast<std::size_t>(selection_)].entry;
}

void AutoExportPlanner::Add(std::shared_ptr<CKdAutoExport> entry)
{
    list_.push_back(std::move(entry));
    InsertLine(*list_.back());
}

void AutoExportPlanner::SelectedChanged()
{
    CKdAutoExport* entry = GetSelected();
    if (entry == nullptr)
        return;
    lines_.erase(lines_.begin() + selection_);
    InsertLine(*entry);
}

void AutoExportPlanner::RemoveSelection()
{
    CKdAutoExport* entry = GetSelected();
    if (entry == nullptr)
        return;
    lines_.erase(lines_.begin() + selection_);
    std::erase_if(list_, [entry](const std::shared_ptr<CKdAutoExport>& kept) { return kept.get() == entry; });
    Select(selection_ > 0 ? selection_ - 1 : 0);
}

std::string AutoExportPlanner::DescribeSelection(const CKdKernel* kernel, const CKdBase* base) const
{
    const CKdAutoExport* entry = GetSelected();
    if (entry == nullptr)
        return {};
    return "<Data>\n" + IndentXml(entry->Describe(kernel, base, templates_, filters_), 2) + "\n</Data>";
}
