/*
 * Builds a small, fully linked kernel for tests that need category and channel titles. Each call
 * fills the categories first, then the channels, and finally lets the channels resolve their
 * category against that list. The caller owns the result and may change it without affecting other
 * tests.
 */
#pragma once
// The kernel of the filter tests: categories with ids beyond their count
// (the default filters name id 10) and channels with and without films.

#include <memory>
#include <vector>

#include "core/CKdCategory.h"
#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "tests/support/TestText.h"

namespace views_test {

inline std::unique_ptr<CKdKernel> MakeFilterKernel()
{
    using kd::test::W;
    auto kernel = std::make_unique<CKdKernel>();
    auto& categories = kernel->GetCategories();
    categories.push_back(std::make_unique<CKdCategory>(1, W("Кино"), W("Художественные фильмы"), W("х/ф"), ""));
    categories.push_back(std::make_unique<CKdCategory>(3, W("Сериалы"), W("Сериалы & мыло"), W("т/с;сериал"), ""));
    categories.push_back(std::make_unique<CKdCategory>(4, W("Детям"), W("Детские передачи"), W("мульт"), ""));
    categories.push_back(std::make_unique<CKdCategory>(10, W("Спорт"), W("Спортивные передачи"), W("футбол"), ""));
    categories.push_back(std::make_unique<CKdCategory>(255, W("(неопределённая)"), "", "", ""));
    auto& channels = kernel->GetChannels();
    channels.push_back(std::make_unique<CKdChannel>(1, 1, W("Первый"), std::vector<std::uint16_t> {}, 0, 1));
    channels.push_back(std::make_unique<CKdChannel>(7, 1, W("Спорт-ТВ"), std::vector<std::uint16_t> {}, 10, 1));
    // The angle brackets make the description tests prove that titles are escaped.
    channels.push_back(std::make_unique<CKdChannel>(2450, 2, W("Кино <HD>"), std::vector<std::uint16_t> {}, 1, 1));
    // Must run after the last category is added, as the channels look theirs up in the finished
    // list.
    for (const auto& channel : channels)
        channel->ResolveCategory(categories);
    return kernel;
}

} // namespace views_test
