#include "views/logic/ProgrammeColumnContent.h"

#include <algorithm>
#include <vector>

#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "core/GenreTable.h"
#include "platform/text/Cp1251.h"
#include "views/logic/GridImageLayout.h"
#include "views/logic/PictureRowLayout.h"
#include "views/logic/ProgrammeColumns.h"

namespace {

using Column = ProgrammeColumns;

// The cell's width for the widest of the texts after one picture of the
// width (0 for none).
int CellWidth(const std::vector<std::string>& texts, int pictureWidth,
              const ProgrammeColumnContent::TextWidth& textWidth)
{
    int widest = 0;
    for (const std::string& text : texts)
        widest = std::max(widest, textWidth(text));
    if (widest == 0)
        return 0;
    std::vector<PictureRowLayout::Item> pictures;
    if (pictureWidth > 0)
        pictures.push_back({PictureRowLayout::Size {pictureWidth, GridImageLayout::kSmallSize}, 100});
    constexpr int kMargin = ProgrammeColumnContent::kMargin;
    const int textLeft = PictureRowLayout::Layout({0, 0, 10000, 20}, kMargin, pictures, true).textLeft;
    // The room ends one margin short of the edge; the grid line takes one more.
    return textLeft + widest + kMargin + 1;
}

} // namespace

int ProgrammeColumnContent::Width(std::uint32_t id, const ProgrammeColumnLayout::Shape& shape,
                                  const TextWidth& textWidth, const CKdBase* database, const CKdKernel* kernel)
{
    if (!textWidth)
        return 0;
    // Digits are of one width in the fonts the desktops use; the marks of
    // the days before and after are not.
    const std::vector<std::string> times = shape.weekColumns
                                               ? std::vector<std::string> {"00:00 RD, 00.00.0000", "00:00 ND, 00.00.0000"}
                                               : std::vector<std::string> {"00:00 RD", "00:00 ND"};
    switch (id) {
    case Column::kStart:
        return CellWidth(times, GridImageLayout::kSmallSize, textWidth);
    case Column::kFinish:
        return CellWidth(times, 0, textWidth);
    case Column::kLength:
        return CellWidth({"00:00"}, 0, textWidth);
    case Column::kYear:
        return CellWidth({"0000"}, 0, textWidth);
    case Column::kHonours: {
        // A classic director, a hit and the viewers' choice.
        const std::vector<PictureRowLayout::Item> pictures(
            3, {PictureRowLayout::Size {GridImageLayout::kSmallSize, GridImageLayout::kSmallSize}, 100});
        return PictureRowLayout::Layout({0, 0, 10000, 20}, kMargin, pictures, true).textLeft + 1;
    }
    case Column::kChannel: {
        std::vector<std::string> titles;
        if (database != nullptr) {
            for (const auto& locale : database->Locales()) {
                if (locale->IsSubscribed())
                    titles.push_back(locale->GetTitle());
            }
        }
        return CellWidth(titles, GridImageLayout::kLogoWidth, textWidth);
    }
    case Column::kCategory: {
        std::vector<std::string> names;
        if (shape.movieColumns) {
            for (const GenreRow& genre : GenreTable::Rows())
                names.push_back(kd::ToUpper(genre.singular));
        } else if (kernel != nullptr) {
            // Only categories with words of their own are shown.
            for (const auto& category : kernel->GetCategories()) {
                if (!category->GetInclude().empty() || !category->GetExclude().empty())
                    names.push_back(category->GetTitle());
            }
        }
        return CellWidth(names, GridImageLayout::kSmallSize, textWidth);
    }
    default:
        return 0;
    }
}
