#pragma once
// The pictures of the filter editor's lists: one image list (24 x 16) per
// page with a pair of lists, the root's closed and open pictures first,
// then those of the items: the column sheet, a category's two logo-module
// pictures (only for a category that names its words), a channel's logo,
// the signs of the marks and load states, a genre's letter, a country's
// flag. Items without a picture show none.

#include <cstdint>
#include <map>
#include <memory>

#include <wx/imaglist.h>

class CKdKernel;

class FilterEditorArt {
public:
    struct Images {
        int normal = -1;
        int selected = -1;
    };
    static constexpr Images kRoot {0, 1};

    // The pictures of the page (FilterEditorModel's numbering); the kernel
    // gives the categories and channels.
    FilterEditorArt(int page, const CKdKernel* kernel);

    wxImageList& GetList() const { return *list_; }
    // The pictures of an item by its value; none without.
    Images Of(std::uint32_t value) const;

private:
    void Add(std::uint32_t value, int normal, int selected);

    std::unique_ptr<wxImageList> list_;
    std::map<std::uint32_t, Images> items_;
};
