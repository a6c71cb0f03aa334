/*
 * Builds the image list for one page of the filter editor and remembers which pictures belong to
 * which item value. The constructor does all the work: it adds the root's two pictures, then those
 * of the page's items, noting their indices in a map through Add. Afterwards Of only looks values
 * up, so the indices stay right as long as nobody inserts or removes pictures in the list handed
 * out by GetList. Categories and channels come from the kernel, and without one these pages keep
 * just the root pictures.
 */
#include "dialogs/FilterEditorArt.h"

#include <array>

#include "core/CKdCategory.h"
#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "core/CountryTable.h"
#include "core/GenreTable.h"
#include "dialogs/DialogArt.h"
#include "views/GridImageLists.h"
#include "views/logic/FilterEditorModel.h"

namespace {

using Model = FilterEditorModel;

constexpr int kCategoryKind = 1;
constexpr int kChannelKind = 2;

// The root pictures, closed and open, by page.
constexpr std::array<std::array<int, 2>, Model::kPageCount> kRoots {
    {{11198, 11199}, {161, 162}, {157, 158}, {208, 207}, {210, 209}, {0, 0}, {10025, 10026}, {10023, 10024}, {0, 0}}};

// The marks 1 to 6 and the load states 1 to 8; 0 has no picture.
constexpr std::array<int, 6> kMarks {165, 166, 167, 168, 170, 206};
constexpr std::array<int, 8> kStates {179, 180, 181, 182, 183, 220, 10029, 10078};

// Also the index the next picture added will get, which is why it is read before each Add to the
// list.
int Count(const wxImageList& list) { return list.GetImageCount(); }

} // namespace

// The page indexes kRoots unchecked, so it must lie from 0 to Model::kPageCount - 1.
FilterEditorArt::FilterEditorArt(int page, const CKdKernel* kernel)
    : list_(std::make_unique<wxImageList>(DialogArt::kWidth, DialogArt::kHeight, true))
{
    const auto& roots = kRoots[static_cast<std::size_t>(page)];
    list_->Add(DialogArt::Picture(roots[0]), *wxWHITE);
    list_->Add(DialogArt::Picture(roots[1]), *wxWHITE);
    // One picture serves both states. After the two roots, value 1 gets index 2, value 2 index 3,
    // and so on.
    const auto addPicture = [this](std::uint32_t value, int resource) {
        Add(value, Count(*list_), Count(*list_));
        list_->Add(DialogArt::Picture(resource), *wxWHITE);
    };
    switch (page) {
    case Model::kColumns:
        // These two land at indices 2 and 3, which all twelve columns share.
        list_->Add(DialogArt::Picture(11200), *wxWHITE);
        list_->Add(DialogArt::Picture(11201), *wxWHITE);
        for (std::uint32_t id = 1; id <= 12; ++id)
            Add(id, 2, 3);
        break;
    case Model::kCategories:
        if (kernel == nullptr)
            break;
        for (const auto& category : kernel->GetCategories()) {
            if (category->GetInclude().empty() && category->GetExclude().empty())
                continue;
            const auto normal = GridImageLists::ModuleBitmapOf(kernel->GetBitmap(kCategoryKind, category->GetId(), 1),
                                                               DialogArt::kWidth, DialogArt::kHeight);
            const auto selected = GridImageLists::ModuleBitmapOf(
                kernel->GetBitmap(kCategoryKind, category->GetId(), 2), DialogArt::kWidth, DialogArt::kHeight);
            // Both pictures must exist before either is added, since the selected one is recorded
            // as the index right after the normal one: 2 and 3, then 4 and 5.
            if (!normal || !selected)
                continue;
            Add(category->GetId(), Count(*list_), Count(*list_) + 1);
            list_->Add(*normal, *wxWHITE);
            list_->Add(*selected, *wxWHITE);
        }
        break;
    case Model::kChannels:
        if (kernel == nullptr)
            break;
        {
            const std::vector<std::uint16_t> channels = DialogArt::KernelChannels(*kernel);
            // Without fixed pictures in front, logo i belongs to channels[i]; empty logos keep
            // that match.
            const std::unique_ptr<wxImageList> logos = DialogArt::MakeList({}, kernel, channels);
            for (std::size_t i = 0; i < channels.size(); ++i) {
                Add(channels[i], Count(*list_), Count(*list_));
                list_->Add(logos->GetBitmap(static_cast<int>(i)), *wxWHITE);
            }
        }
        break;
    case Model::kMarks:
        for (std::size_t i = 0; i < kMarks.size(); ++i)
            addPicture(static_cast<std::uint32_t>(i + 1), kMarks[i]);
        break;
    case Model::kStates:
        for (std::size_t i = 0; i < kStates.size(); ++i)
            addPicture(static_cast<std::uint32_t>(i + 1), kStates[i]);
        break;
    case Model::kGenres:
        for (const GenreRow& row : GenreTable::Rows())
            addPicture(row.id, 5001 + FindGenreRow(row.id));
        break;
    case Model::kCountries:
        // The code itself is the offset: code 7 takes picture 257.
        for (const CountryRow& row : CountryTable::Rows())
            addPicture(row.code, 250 + row.code);
        break;
    default: break;
    }
}

// A repeated value replaces the earlier pair.
void FilterEditorArt::Add(std::uint32_t value, int normal, int selected) { items_[value] = {normal, selected}; }

FilterEditorArt::Images FilterEditorArt::Of(std::uint32_t value) const
{
    const auto found = items_.find(value);
    return found == items_.end() ? Images {} : found->second;
}
