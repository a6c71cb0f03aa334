/*
 * Builds the navigation tree of the encyclopedia for the chosen mode and tab, and turns the
 * selected node into a captioned list of films, titles or awards for the grid. SwitchMode,
 * OnTabChanged and Find set the mode, tab and search text and then call Fill, which rebuilds the
 * tree and shows the list of the node it selected. Each node carries a number whose meaning
 * depends on mode, tab and depth, so the code that appends a node and the code that later reads
 * its number must agree. Large person and company branches start with a placeholder child and are
 * filled on expansion. Places are stored as the texts and numbers from the selected node up to the
 * top, and are found again by walking down.
 */
#include "views/logic/CatalogueTree.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "core/CountryTable.h"
#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CatalogueError.h"
#include "encyclopedia/CatalogueFlags.h"
#include "encyclopedia/TitleLetterIndex.h"
#include "encyclopedia/TitleTextIndex.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "views/logic/CatalogueTreeGrid.h"
#include "views/logic/TreeFillGuard.h"

namespace {

// The literals are UTF-8 while the tree and the encyclopedia use Windows-1251. After conversion
// each letter is one byte, which the loops over the alphabets and the comparisons of first letters
// depend on.
std::string W(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

// Pictures of the tree's image list, normal and selected.
struct Pictures {
    int normal;
    int selected;
};
// The selected picture is the normal one plus 1 in every pair; AddPlaceholder is given only the
// normal number and counts on that.
constexpr Pictures kGroup {2, 3};
constexpr Pictures kPerson {6, 7};
constexpr Pictures kMarkedPerson {8, 9};
constexpr Pictures kFestival {10, 11};
constexpr Pictures kNomination {12, 13};
constexpr Pictures kYear {14, 15};
constexpr Pictures kLetter {16, 17};
constexpr Pictures kCountry {18, 19};
constexpr Pictures kCompany {20, 21};

// Tabs by mode.
constexpr int kAlphabet = 0;
// These numbers are positions in the titles of TabTitles, so both must change together. The
// companies mode has the same three tabs as the persons mode and uses the person constants too.
constexpr int kPersonCountries = 1;
constexpr int kPersonSearch = 2;
constexpr int kFilmYears = 1;
constexpr int kFilmCountries = 2;
constexpr int kFilmLanguages = 3;
constexpr int kFilmThemes = 4;
constexpr int kFilmSearch = 5;
constexpr int kFestivalList = 0;
constexpr int kNominationList = 1;
constexpr int kFestivalYears = 2;

// Only nominations with this bit contribute nodes to the festival tabs.
constexpr std::uint8_t kListedNomination = 0x01;
// Event years outside 1800 to 2099 get no node, so an odd key in the data does not put a
// meaningless year into the tree.
constexpr std::uint32_t kFirstYear = 1800;
constexpr std::uint32_t kLastYear = 2099;

const char* const kPlaceholder = "подождите...";
const char* const kPersonLetters = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЭЮЯ";
// The leading "#" is the node for names that begin with something other than a listed letter. It
// is recognised by its text, and the company search in this string starts at position 1 to step
// over it.
const char* const kFilmLetters = "#АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЭЮЯ";
const char* const kCompanyLetters = "#АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЭЮЯABCDEFGHIJKLMNOPQRSTUVWXYZ";
const char* const kLowerRussian = "абвгдеёжзийклмнопрстуфхцчшщьыъэюя";

struct RoleText {
    std::uint16_t role;
    const char* group;   // the alphabet's and the countries' role node
    const char* found;   // the search group
    const char* caption; // before the person's name
};
// In the alphabet's order.
constexpr std::array<RoleText, 7> kRoles {{
    {PersonRole::kDirector, "Режиссёры", "Найденные режиссёры", "Режиссёр "},
    {PersonRole::kActor, "Актёры и актрисы", "Найденные актёры и актрисы", "Актёр/актриса "},
    {PersonRole::kCameraman, "Операторы", "Найденные операторы", "Оператор "},
    {PersonRole::kEditor, "Монтажёры", "Найденные монтажёры", "Монтажёр "},
    {PersonRole::kComposer, "Композиторы", "Найденные композиторы", "Композитор "},
    {PersonRole::kProducer, "Продюсеры", "Найденные продюсеры", "Продюсер "},
    {PersonRole::kWriter, "Сценаристы", "Найденные сценаристы", "Сценарист "},
}};
// The countries' and the search's order of the roles.
constexpr std::array<std::uint16_t, 7> kSearchOrder {PersonRole::kDirector, PersonRole::kActor,
                                                    PersonRole::kCameraman, PersonRole::kComposer,
                                                    PersonRole::kEditor,   PersonRole::kProducer,
                                                    PersonRole::kWriter};

// Matches one exact role, so 0 or a combination of bits gives null. Callers that pass a role from
// kSearchOrder use the answer unchecked, which holds as long as each role there also has a row in
// kRoles.
const RoleText* FindRole(std::int64_t role)
{
    for (const RoleText& text : kRoles) {
        if (text.role == role)
            return &text;
    }
    return nullptr;
}

// Directors are the default, so any value that is not one of the six other roles also reads the
// directors' dataset.
CatalogueDataset CountryDatasetOf(std::int64_t role)
{
    switch (role) {
    case PersonRole::kActor: return CatalogueDataset::ActorsByCountry;
    case PersonRole::kCameraman: return CatalogueDataset::CameramenByCountry;
    case PersonRole::kComposer: return CatalogueDataset::ComposersByCountry;
    case PersonRole::kEditor: return CatalogueDataset::EditorsByCountry;
    case PersonRole::kProducer: return CatalogueDataset::ProducersByCountry;
    case PersonRole::kWriter: return CatalogueDataset::WritersByCountry;
    default: return CatalogueDataset::DirectorsByCountry;
    }
}

// The stored year counts from 1800: day 5, month 3, year 95 gives "05.03.1895". A stored year of 0
// means no date to FormatPersonEntry, which then does not call this.
std::string Date(const CatalogueDate& date)
{
    return kd::Format("%02ld.%02ld.%04ld", static_cast<long>(date.day), static_cast<long>(date.month),
                      static_cast<long>(date.year) + 1800);
}

// Only the text is lowered here. The pattern must come in lower case already, so that callers
// convert it once before their loop; a capital in it would match nothing.
bool Contains(std::string_view text, std::string_view lowerPattern)
{
    return kd::ToLower(text).find(lowerPattern) != std::string::npos;
}


} // namespace

CatalogueTree::CatalogueTree(TreeWidget& tree, CKdCatalogue& catalogue, CatalogueTreeGrid& grid)
    : tree_(tree), catalogue_(catalogue), grid_(grid)
{
}

CatalogueTree::~CatalogueTree() = default;

std::vector<std::string> CatalogueTree::TabTitles(int mode)
{
    std::vector<const char*> titles;
    switch (mode) {
    case kPersons:
    case kCompanies: titles = {"Алфавит", "Страны", "Поиск"}; break;
    case kFilms: titles = {"Алфавит", "Годы", "Страны", "Языки", "Темы", "Поиск"}; break;
    case kFestivals: titles = {"Фестивали", "Номинации", "Годы"}; break;
    default: break;
    }
    std::vector<std::string> tabs;
    for (const char* title : titles)
        tabs.push_back(W(title));
    return tabs;
}

// A placeholder is told by its text alone, since its number 0 is also used by real nodes. An
// invalid node is not a placeholder.
bool CatalogueTree::IsPlaceholder(const TreeWidget& tree, TreeNode node)
{
    return node.IsOk() && tree.GetText(node) == W(kPlaceholder);
}

// Adds the life dates that are known: both as "(birth - death)", one alone with the Russian
// abbreviation for born or died, and nothing when both years are 0.
std::string CatalogueTree::FormatPersonEntry(const CKdCatPersonIndex& entry)
{
    std::string text(entry.Name());
    const CatalogueDate& birth = entry.Birth();
    const CatalogueDate& death = entry.Death();
    if (birth.year != 0 && death.year != 0)
        text += " (" + Date(birth) + " - " + Date(death) + ")";
    else if (birth.year != 0)
        text += W(" (р. ") + Date(birth) + ")";
    else if (death.year != 0)
        text += W(" (ум. ") + Date(death) + ")";
    return text;
}

// ---- modes and tabs ----

bool CatalogueTree::IndexInRange(int mode, std::int64_t index)
{
    if (index < 0)
        return false;
    // The sign was checked above, so the cast keeps the value. What the index counts depends on
    // the mode: for festivals it is an award, not a festival.
    const auto at = static_cast<std::uint64_t>(index);
    switch (mode) {
    case kPersons: return at < catalogue_.Indexes().Persons().size();
    case kFilms: return at < catalogue_.Films().Count();
    case kCompanies: return at < catalogue_.Indexes().Companies().size();
    case kFestivals: return at < catalogue_.Awards().Count();
    default: return false;
    }
}

// Precedence of the tab: a stored place, then the film tab asked for, then the search tab when a
// record or a pattern is given, else the first. A record that the mode does not hold is dropped to
// -1 beforehand, so it does not lead to the search tab.
void CatalogueTree::SwitchMode(int mode, const Request& asked)
{
    // A film tab's index is its node's value, not a record.
    Request request = asked;
    if (!(mode == kFilms && request.tabOrRole) && !IndexInRange(mode, request.index))
        request.index = -1;
    mode_ = mode;
    // Without this, text searched in the mode before would be searched again on the new mode's
    // search tab.
    searchText_.clear();
    tree_.SetTabs(TabTitles(mode));
    const bool given = request.index >= 0 || !request.pattern.empty();
    int tab = 0;
    if (request.place != nullptr)
        tab = request.place->tab;
    else if (mode == kFilms && request.tabOrRole)
        tab = *request.tabOrRole;
    else if (given && (mode == kPersons || mode == kCompanies))
        tab = kPersonSearch;
    else if (given && mode == kFilms)
        tab = kFilmSearch;
    // A stored or requested tab can be one the mode lacks, such as tab 5 in a mode with three
    // tabs; it becomes 0.
    if (tab < 0 || static_cast<std::size_t>(tab) >= TabTitles(mode).size())
        tab = 0;
    // Set before the widget is told, so that a change call for this same tab returns at once from
    // OnTabChanged instead of filling the tree twice.
    tab_ = tab;
    tree_.SelectTab(tab);
    Fill(request, false);
}

void CatalogueTree::OnTabChanged(int tab)
{
    if (tab < 0 || static_cast<std::size_t>(tab) >= TabTitles(mode_).size() || tab == tab_)
        return;
    tab_ = tab;
    Fill({}, false);
}

// Needs at least two characters, and the festivals mode has no search tab; in both cases the
// answer is false and nothing changes. The text is kept in searchText_, from which the fill of the
// search tab takes it.
bool CatalogueTree::Find(const std::string& text)
{
    if (text.size() < 2 || mode_ == kFestivals)
        return false;
    searchText_ = text;
    const int search = mode_ == kFilms ? kFilmSearch : kPersonSearch;
    if (tab_ != search) {
        tab_ = search;
        tree_.SelectTab(search);
    }
    // The request is empty on purpose: with no record, pattern or place, each fill goes by the
    // current tab and searches for searchText_.
    Fill({}, true);
    return true;
}

void CatalogueTree::Fill(const Request& request, bool noTab)
{
    switch (mode_) {
    case kPersons: FillPersons(request); break;
    case kFilms: FillFilms(request, noTab); break;
    case kCompanies: FillCompanies(request); break;
    case kFestivals: FillFestivals(request); break;
    default: {
        // An unknown mode leaves an empty tree rather than the nodes of the mode before.
        const TreeFillGuard guard(tree_, ready_);
        tree_.DeleteAll();
        break;
    }
    }
}

void CatalogueTree::SelectAfterFill(TreeNode node)
{
    if (node.IsOk())
        tree_.Select(node);
}

// While a tree is being filled or a branch expanded, selections move as a side effect. ready_
// keeps those from writing lists; the fills write one themselves at the end.
void CatalogueTree::OnSelChanged()
{
    if (ready_)
        ShowSelected();
}

// The film to select matters only in the films mode, whose search list can point at one film.
void CatalogueTree::ShowSelected(std::int64_t filmToSelect)
{
    switch (mode_) {
    case kPersons: ShowPersonFilms(); break;
    case kFilms: ShowFilmList(filmToSelect); break;
    case kCompanies: ShowCompanyFilms(); break;
    case kFestivals: ShowFestivalFilms(); break;
    default: break;
    }
}

// Gives a branch a child so that it can be expanded before its real content is read. The expansion
// deletes it.
TreeNode CatalogueTree::AddPlaceholder(TreeNode parent, int image)
{
    return tree_.Append(parent, W(kPlaceholder), image, image + 1, 0);
}

// ---- persons ----

void CatalogueTree::AddPersonNode(TreeNode parent, std::uint32_t position)
{
    // The position is in the person index, but the node stores the record id, because
    // ShowPersonFilms passes the node's number to GetPerson. A position that the index does not
    // hold adds nothing.
    const CKdCatPersonIndex* entry = catalogue_.Indexes().Persons().Get(position);
    if (entry == nullptr)
        return;
    const Pictures pictures = (entry->Roles() & PersonRole::kAutoSelected) != 0 ? kMarkedPerson : kPerson;
    tree_.Append(parent, FormatPersonEntry(*entry), pictures.normal, pictures.selected, entry->RecordId());
}

// Shows one known person under a group for each of their roles. The first group's node is chosen,
// and a later group replaces it when its role is the one asked for: for a director who also acts,
// asking for the actor role ends on the second group. The index must be in range, as FillPersons
// checks. The name becomes the search text, so the search tab can repeat it.
void CatalogueTree::ShowPerson(std::uint32_t index, std::uint32_t role)
{
    const CKdCatPersonIndex& entry = catalogue_.Indexes().Persons()[index];
    TreeNode chosen;
    for (const RoleText& text : kRoles) {
        if ((entry.Roles() & text.role) == 0)
            continue;
        const TreeNode group = tree_.Append(TreeNode(), W(text.found), kGroup.normal, kGroup.selected, text.role);
        AddPersonNode(group, index);
        tree_.Expand(group);
        if (text.role == role || !chosen.IsOk())
            chosen = tree_.GetFirstChild(group);
    }
    searchText_ = std::string(entry.Name());
    SelectAfterFill(chosen);
}

void CatalogueTree::SearchPersons(const std::string& text)
{
    searchText_ = text;
    const std::string pattern = kd::ToLower(text);
    const auto& persons = catalogue_.Indexes().Persons();
    // The whole index is walked once per role, so a person with two roles appears in two groups,
    // and the groups come in this order.
    for (const std::uint16_t role : kSearchOrder) {
        TreeNode group;
        for (std::size_t i = 0; i < persons.size(); ++i) {
            const CKdCatPersonIndex& entry = persons[i];
            if ((entry.Roles() & PersonRole::kSearchMask & role) == 0 || entry.Name().empty() ||
                !Contains(entry.Name(), pattern))
                continue;
            // The group is made at its first hit, so a role without hits leaves no empty heading.
            if (!group.IsOk())
                group = tree_.Append(TreeNode(), W(FindRole(role)->found), kGroup.normal, kGroup.selected, role);
            AddPersonNode(group, static_cast<std::uint32_t>(i));
        }
        if (group.IsOk()) {
            tree_.SortChildrenByText(group);
            tree_.Expand(group);
        }
    }
}

// A valid record comes before a pattern or a stored search, and those come before the plain
// content of the tab. The inner block ends the guard before ShowPersonFilms runs, so the list is
// written once, for the final selection.
void CatalogueTree::FillPersons(const Request& request)
{
    {
        const TreeFillGuard guard(tree_, ready_);
        tree_.DeleteAll();
        const auto& persons = catalogue_.Indexes().Persons();
        if (request.index >= 0 && static_cast<std::size_t>(request.index) < persons.size()) {
            ShowPerson(static_cast<std::uint32_t>(request.index), static_cast<std::uint32_t>(request.tabOrRole.value_or(0)));
        } else if (!request.pattern.empty() || (request.place != nullptr && tab_ == kPersonSearch)) {
            SearchPersons(request.place != nullptr ? request.place->pattern : request.pattern);
            if (request.place != nullptr)
                SelectHistoryPath(*request.place, true);
            else
                SelectAfterFill(tree_.GetFirstChild(TreeNode()));
            tree_.FocusTree();
        } else if (tab_ == kAlphabet) {
            const std::string letters = W(kPersonLetters);
            TreeNode actors;
            for (const RoleText& role : kRoles) {
                const TreeNode node = tree_.Append(TreeNode(), W(role.group), kGroup.normal, kGroup.selected, role.role);
                if (role.role == PersonRole::kActor)
                    actors = node;
                // With seven roles and thirty letters this makes 210 letter nodes. Their persons
                // are left to ExpandPersonNode, and the role stays in the parent's number, where
                // it is read back.
                for (const char letter : letters) {
                    const TreeNode child =
                        tree_.Append(node, std::string(1, letter), kLetter.normal, kLetter.selected, 0);
                    AddPlaceholder(child, kMarkedPerson.normal);
                }
            }
            tree_.SortChildrenByText(TreeNode());
            // A stored place selects its own node, or clears the selection if it is gone.
            // Otherwise the actors' node is selected by its handle, because the sort has moved it.
            if (request.place != nullptr)
                SelectHistoryPath(*request.place, true);
            else
                SelectAfterFill(actors);
        } else if (tab_ == kPersonCountries) {
            for (const CountryRow& row : CountryTable::Rows()) {
                const TreeNode country =
                    tree_.Append(TreeNode(), row.russian, kCountry.normal, kCountry.selected, row.code);
                // Here the role node lies below the country, so the country code is in the parent
                // and the role in the node that is expanded, the reverse of the alphabet tab.
                for (const std::uint16_t role : kSearchOrder) {
                    const TreeNode node =
                        tree_.Append(country, W(FindRole(role)->group), kGroup.normal, kGroup.selected, role);
                    AddPlaceholder(node, kMarkedPerson.normal);
                }
                tree_.SortChildrenByText(country);
            }
            tree_.SortChildrenByText(TreeNode());
            if (request.place != nullptr)
                SelectHistoryPath(*request.place, true);
            else
                SelectAfterFill(tree_.GetFirstChild(TreeNode()));
        } else {
            // The same minimum of two characters as in Find; with less, the search tab stays
            // empty.
            if (searchText_.size() > 1)
                SearchPersons(searchText_);
            SelectAfterFill(tree_.GetFirstChild(TreeNode()));
        }
    }
    ShowPersonFilms();
}

// Replaces the placeholder by the persons of the branch. A branch without one has been filled
// before and is left alone, so repeated calls add no duplicates.
void CatalogueTree::ExpandPersonNode(TreeNode node)
{
    const TreeNode first = tree_.GetFirstChild(node);
    if (!IsPlaceholder(tree_, first))
        return;
    const TreeNode parent = tree_.GetParent(node);
    if (!parent.IsOk())
        return;
    // The old value is restored rather than set to true, because SelectHistoryPath also expands
    // branches in the middle of a fill, when ready_ must stay down.
    const bool wasReady = ready_;
    ready_ = false;
    std::vector<std::uint32_t> positions;
    const auto& persons = catalogue_.Indexes().Persons();
    if (tab_ == kAlphabet) {
        const std::int64_t role = tree_.GetData(parent);
        const std::string letter = tree_.GetText(node);
        for (std::size_t i = 0; i < persons.size(); ++i) {
            const CKdCatPersonIndex& entry = persons[i];
            if ((entry.Roles() & role) != 0 && !entry.Name().empty() && !letter.empty() && entry.Name()[0] == letter[0])
                positions.push_back(static_cast<std::uint32_t>(i));
        }
    } else if (tab_ == kPersonCountries) {
        try {
            // The record lists positions in the person index, the same kind of number that the
            // alphabet branch collects. If it is missing or unreadable, the branch simply ends up
            // empty.
            if (const auto record = catalogue_.FindDatasetEntry(CountryDatasetOf(tree_.GetData(node)),
                                                                static_cast<std::uint32_t>(tree_.GetData(parent))))
                positions.assign(record->List().begin(), record->List().end());
        } catch (const CatalogueError&) {
        }
    }
    // Deleted even when no person was found, so an empty branch loses its waiting text and is not
    // searched again.
    tree_.Delete(first);
    for (const std::uint32_t position : positions)
        AddPersonNode(node, position);
    tree_.SortChildrenByText(node);
    ready_ = wasReady;
}

void CatalogueTree::ShowEmptyFilms() { grid_.ShowFilmList(W("Список фильмов"), {}, CatalogueTreeGrid::kNone, 0); }

void CatalogueTree::ShowPersonFilms()
{
    const TreeNode node = tree_.GetSelection();
    const TreeNode parent = tree_.GetParent(node);
    // Depth counts the top row as 1: group and person in a search, role, letter and person in the
    // alphabet, country, role and person in the countries. An expanded letter without persons has
    // no children either, and only its depth shows that it is not a person.
    const int depth = tab_ == kPersonSearch ? 2 : 3;
    // Person 0 is a person like any other, so the node is told by its place.
    if (!node.IsOk() || !parent.IsOk() || tree_.GetFirstChild(node).IsOk() || IsPlaceholder(tree_, node) ||
        tree_.GetDepth(node) != depth) {
        ShowEmptyFilms();
        return;
    }
    // The alphabet has a letter between the person and the role, so the role is one step further
    // up there.
    const TreeNode roleNode = tab_ == kAlphabet ? tree_.GetParent(parent) : parent;
    const std::int64_t role = tree_.GetData(roleNode);
    const std::int64_t id = tree_.GetData(node);
    std::shared_ptr<const CKdCatPerson> person;
    try {
        if (id >= 0)
            person = catalogue_.GetPerson(static_cast<std::uint32_t>(id));
    } catch (const CatalogueError&) {
    }
    const RoleText* text = FindRole(role);
    // An unreadable person or an unknown role gives the empty list, so the grid does not keep the
    // films of the node selected before.
    if (!person || text == nullptr) {
        ShowEmptyFilms();
        return;
    }
    std::string caption = W(text->caption) + kd::ToUpper(person->GetRussianName(true));
    if (tab_ == kPersonCountries)
        caption = tree_.GetText(tree_.GetParent(parent)) + ". " + caption;
    const std::vector<std::uint32_t> films(person->Films().begin(), person->Films().end());
    grid_.ShowFilmList(caption, films, static_cast<std::int32_t>(id), static_cast<std::uint32_t>(role));
}

// ---- films ----

void CatalogueTree::FillFilms(const Request& request, bool noTab)
{
    // Both are settled inside the guarded block and used after it: which film the list should
    // select, and whether a list is to be shown at all.
    std::int64_t filmToSelect = -1;
    bool listNow = true;
    {
        const TreeFillGuard guard(tree_, ready_);
        tree_.DeleteAll();
        const bool film = request.index >= 0 && static_cast<std::uint64_t>(request.index) < catalogue_.Films().Count();
        // A film opened directly is shown as a search for its own title: its first title entry
        // marked as Russian becomes the search text, ShowFilmList runs the search, and the film is
        // selected among the hits. A request with a tab is not handled here, since its index is
        // then a node's value.
        if (film && !request.tabOrRole && !noTab) {
            const TreeNode root = tree_.Append(TreeNode(), W("Найденные фильмы"), kGroup.normal, kGroup.selected, 0);
            SelectAfterFill(root);
            std::optional<std::uint32_t> entry;
            try {
                if (const auto record = catalogue_.GetMovie(static_cast<std::uint32_t>(request.index))) {
                    for (const std::uint32_t title : record->Titles()) {
                        const CKdCatMovieIndex* index = catalogue_.Indexes().Titles().Get(title);
                        if (index != nullptr && (index->Flags() & MovieFlag::kRussianTitle) != 0) {
                            entry = title;
                            break;
                        }
                    }
                }
            } catch (const CatalogueError&) {
            }
            if (entry)
                searchText_ = std::string(catalogue_.Indexes().Titles()[*entry].Title());
            filmToSelect = request.index;
        } else if (!request.pattern.empty() || (request.place != nullptr && tab_ == kFilmSearch)) {
            const TreeNode root = tree_.Append(TreeNode(), W("Найденные фильмы"), kGroup.normal, kGroup.selected, 0);
            SelectAfterFill(root);
            // Only the text is set. Unlike persons and companies, found films do not become nodes;
            // ShowFilmList searches for them when it sees the selected heading.
            searchText_ = request.place != nullptr ? request.place->pattern : request.pattern;
        } else if (tab_ == kFilmSearch && searchText_.size() < 2) {
            // With fewer than two characters there is nothing to search for. listNow stays false
            // so that ShowFilmList does not replace this caption by the general empty one.
            grid_.ShowFilmList(W("Результаты поиска не определены"), {}, CatalogueTreeGrid::kNone, 0);
            listNow = false;
        } else {
            // The index counts as a node's value only when a tab was asked for as well.
            const auto asked = [&](std::int64_t value) { return request.tabOrRole && request.index == value; };
            TreeNode chosen;
            TreeNode root;
            const auto makeRoot = [&](const char* text) {
                root = tree_.Append(TreeNode(), W(text), kGroup.normal, kGroup.selected, 0);
            };
            switch (tab_) {
            case kAlphabet: {
                makeRoot("Фильмы по алфавиту");
                const std::string letters = W(kFilmLetters);
                for (std::size_t i = 0; i < letters.size(); ++i)
                    tree_.Append(root, std::string(1, letters[i]), kLetter.normal, kLetter.selected,
                                 static_cast<std::int64_t>(i));
                if (request.place == nullptr)
                    chosen = root;
                break;
            }
            case kFilmYears: {
                makeRoot("Фильмы по годам");
                const CKdCatIndexes& indexes = catalogue_.Indexes();
                // A first year of 0 stands for no years and must not start the loop, which would
                // otherwise count up from 0.
                for (std::uint32_t year = indexes.FirstYear(); year != 0 && year <= indexes.LastYear(); ++year) {
                    const TreeNode node =
                        tree_.Append(root, kd::Format("%ld", static_cast<long>(year)), kYear.normal, kYear.selected, year);
                    if (asked(year))
                        chosen = node;
                }
                break;
            }
            case kFilmCountries:
                makeRoot("Фильмы по странам");
                for (const CountryRow& row : CountryTable::Rows()) {
                    const TreeNode node = tree_.Append(root, row.russian, kCountry.normal, kCountry.selected, row.code);
                    if (asked(row.code))
                        chosen = node;
                }
                break;
            case kFilmLanguages: {
                makeRoot("Фильмы по языкам");
                const auto& languages = catalogue_.Indexes().Languages();
                // The node stores the number plus 1, while a request names the plain number:
                // language 0 is asked for as 0, stored as 1, and ShowFilmList takes the 1 off
                // again.
                for (std::size_t i = 0; i < languages.size(); ++i) {
                    const TreeNode node = tree_.Append(root, languages[i].Name(), kCountry.normal, kCountry.selected,
                                                       static_cast<std::int64_t>(i) + 1);
                    if (asked(static_cast<std::int64_t>(i)))
                        chosen = node;
                }
                break;
            }
            case kFilmThemes: {
                const auto& keywords = catalogue_.Indexes().Keywords();
                // Keywords of one group need not be neighbours in the index, so the map finds the
                // group's node again by its text. The reference into the map stores the new node
                // at its first keyword.
                std::map<std::string, TreeNode> groups;
                for (std::size_t i = 0; i < keywords.size(); ++i) {
                    TreeNode& group = groups[keywords[i].Group()];
                    if (!group.IsOk())
                        group = tree_.Append(TreeNode(), keywords[i].Group(), kGroup.normal, kGroup.selected,
                                             static_cast<std::int64_t>(i));
                    const TreeNode node = tree_.Append(group, keywords[i].Name(), kCountry.normal, kCountry.selected,
                                                       static_cast<std::int64_t>(i) + 1);
                    if (asked(static_cast<std::int64_t>(i)))
                        chosen = node;
                }
                for (const auto& [text, group] : groups)
                    tree_.SortChildrenByText(group);
                tree_.SortChildrenByText(TreeNode());
                break;
            }
            default: makeRoot("Найденные фильмы"); chosen = root; break;
            }
            // The themes have a top node per group and no common root, so they sort their levels
            // themselves above and skip this.
            if (root.IsOk()) {
                tree_.SortChildrenByText(root);
                tree_.Expand(root);
            }
            ShowEmptyFilms();
            // Film trees have no placeholders, so the path is walked without expanding branches.
            if (request.place != nullptr)
                SelectHistoryPath(*request.place, false);
            else
                SelectAfterFill(chosen.IsOk() ? chosen : tree_.GetFirstChild(TreeNode()));
        }
    }
    if (listNow)
        ShowFilmList(filmToSelect);
    else
        tree_.FocusTree();
}

std::vector<std::uint32_t> CatalogueTree::SearchTitles() { return TitleTexts().FindAll(searchText_); }

// Both title indexes are built at first use and kept, so the trees that need neither do not pay
// for going through all titles.
const TitleLetterIndex& CatalogueTree::TitleLetters()
{
    if (!titleLetters_)
        titleLetters_ = std::make_unique<const TitleLetterIndex>(catalogue_.Indexes().Titles(), W(kLowerRussian));
    return *titleLetters_;
}

const TitleTextIndex& CatalogueTree::TitleTexts()
{
    if (!titleTexts_)
        titleTexts_ = std::make_unique<const TitleTextIndex>(catalogue_.Indexes().Titles());
    return *titleTexts_;
}

void CatalogueTree::ShowFilmList(std::int64_t filmToSelect)
{
    const TreeNode node = tree_.GetSelection();
    const bool topLevel = node.IsOk() && !tree_.GetParent(node).IsOk();
    // A top node is a heading and has no list of its own, except on the search tab, where it
    // stands for the results. A node with children, such as a theme group, gives the empty list
    // too.
    if (!node.IsOk() || (topLevel && tab_ != kFilmSearch) || tree_.GetFirstChild(node).IsOk()) {
        ShowEmptyFilms();
        return;
    }
    const std::int64_t data = tree_.GetData(node);
    // Reads one record's title entries. A negative key, a missing record or a read error gives an
    // empty list, which is still shown under its caption, so the user sees what was asked for.
    const auto datasetList = [&](CatalogueDataset which, std::int64_t key) {
        std::vector<std::uint32_t> entries;
        if (key < 0)
            return entries;
        try {
            if (const auto record = catalogue_.FindDatasetEntry(which, static_cast<std::uint32_t>(key)))
                entries.assign(record->List().begin(), record->List().end());
        } catch (const CatalogueError&) {
        }
        return entries;
    };
    const std::string text = tree_.GetText(node);
    const auto select = static_cast<std::int32_t>(filmToSelect);
    switch (tab_) {
    case kAlphabet: {
        const bool other = text == "#";
        // The nodes show capitals, but the letter index was built from the lower-case alphabet, so
        // the letter is lowered for the look-up.
        const char letter = kd::ToLower(text.empty() ? '\0' : text[0]);
        const TitleLetterIndex& letters = TitleLetters();
        const std::vector<std::uint32_t>& entries = other ? letters.Others() : letters.Starting(letter);
        const std::string caption =
            other ? W("Список фильмов с названиями, начинающимися с цифры или символа")
                  : W("Список фильмов с названиями, начинающимися с буквы ") + kd::ToUpper(text);
        grid_.ShowTitleList(caption, entries, CatalogueTreeGrid::kNone);
        break;
    }
    case kFilmYears:
        grid_.ShowTitleList(W("Список фильмов, снятых (вышедших) в ") + kd::Format("%ld", static_cast<long>(data)) +
                                W(" году"),
                            datasetList(CatalogueDataset::FilmsByYear, data), CatalogueTreeGrid::kNone);
        break;
    case kFilmCountries:
        grid_.ShowTitleList(W("Список фильмов, снятых в стране: ") + kd::ToUpper(CountryName(static_cast<int>(data))),
                            datasetList(CatalogueDataset::FilmsByCountry, data), CatalogueTreeGrid::kNone);
        break;
    case kFilmLanguages:
        // Takes off the 1 added when the node was made, so node 1 reads record 0. The themes below
        // do the same.
        grid_.ShowTitleList(W("Список фильмов, снятых на языке: ") + kd::ToUpper(text),
                            datasetList(CatalogueDataset::FilmsByLanguage, data - 1), CatalogueTreeGrid::kNone);
        break;
    case kFilmThemes:
        grid_.ShowTitleList(W("Список фильмов, где упоминается: ") + kd::ToUpper(text),
                            datasetList(CatalogueDataset::FilmsByKeyword, data - 1), CatalogueTreeGrid::kNone);
        break;
    default:
        // The only list that can arrive with a film to select; -1 means none.
        grid_.ShowTitleList(W("Результаты поиска: ") + kd::ToUpper(searchText_),
                            topLevel ? SearchTitles() : std::vector<std::uint32_t> {}, select);
        break;
    }
}

// ---- companies ----

void CatalogueTree::AddCompanyNode(TreeNode parent, std::uint32_t position)
{
    const CKdCatCompany* company = catalogue_.Indexes().Companies().Get(position);
    if (company == nullptr)
        return;
    // A country code without a name leaves the company's name alone, without empty brackets.
    const std::string_view country = CountryName(company->Country());
    const std::string text =
        country.empty() ? company->Name() : company->Name() + " [" + std::string(country) + "]";
    // Stores the position plus 1, so company 0 becomes 1. ShowCompanyFilms can then refuse
    // everything below 1, which covers headings and placeholders.
    tree_.Append(parent, text, kCompany.normal, kCompany.selected, static_cast<std::int64_t>(position) + 1);
}

// The heading is added before the search, so it stays even when no company matches; the person
// search, by contrast, adds its groups only with a hit.
void CatalogueTree::SearchCompanies(const std::string& text)
{
    searchText_ = text;
    const TreeNode root = tree_.Append(TreeNode(), W("Найденные компании"), kGroup.normal, kGroup.selected, 0);
    const std::string pattern = kd::ToLower(text);
    const auto& companies = catalogue_.Indexes().Companies();
    for (std::size_t i = 0; i < companies.size(); ++i) {
        if (Contains(companies[i].Name(), pattern))
            AddCompanyNode(root, static_cast<std::uint32_t>(i));
    }
    tree_.SortChildrenByText(root);
    tree_.Expand(root);
}

// Follows the same precedence as FillPersons: a valid record, then a pattern or a stored search,
// then the content of the tab.
void CatalogueTree::FillCompanies(const Request& request)
{
    {
        const TreeFillGuard guard(tree_, ready_);
        tree_.DeleteAll();
        const auto& companies = catalogue_.Indexes().Companies();
        if (request.index >= 0 && static_cast<std::size_t>(request.index) < companies.size()) {
            const TreeNode root = tree_.Append(TreeNode(), W("Найденные компании"), kGroup.normal, kGroup.selected, 0);
            AddCompanyNode(root, static_cast<std::uint32_t>(request.index));
            tree_.Expand(root);
            // A known company is selected itself, not its heading, so its films are listed at
            // once.
            SelectAfterFill(tree_.GetFirstChild(root));
            searchText_ = companies[static_cast<std::size_t>(request.index)].Name();
        } else if (!request.pattern.empty() || (request.place != nullptr && tab_ == kPersonSearch)) {
            SearchCompanies(request.place != nullptr ? request.place->pattern : request.pattern);
            if (request.place != nullptr)
                SelectHistoryPath(*request.place, true);
            else
                SelectAfterFill(tree_.GetFirstChild(TreeNode()));
            tree_.FocusTree();
        } else {
            if (tab_ == kAlphabet) {
                const std::string letters = W(kCompanyLetters);
                for (std::size_t i = 0; i < letters.size(); ++i) {
                    const TreeNode node = tree_.Append(TreeNode(), std::string(1, letters[i]), kLetter.normal,
                                                       kLetter.selected, static_cast<std::int64_t>(i));
                    AddPlaceholder(node, kCompany.normal);
                }
            } else if (tab_ == kPersonCountries) {
                // Number 0 collects the companies whose country code is 0, because
                // ExpandCompanyNode compares the code with the node's number. The table's
                // countries follow with their own codes.
                const TreeNode none = tree_.Append(TreeNode(), W("(интернациональные)"), kCountry.normal,
                                                   kCountry.selected, 0);
                AddPlaceholder(none, kCompany.normal);
                for (const CountryRow& row : CountryTable::Rows()) {
                    const TreeNode node =
                        tree_.Append(TreeNode(), row.russian, kCountry.normal, kCountry.selected, row.code);
                    AddPlaceholder(node, kCompany.normal);
                }
            } else if (searchText_.size() > 1) {
                SearchCompanies(searchText_);
            }
            if (tab_ != kPersonSearch)
                tree_.SortChildrenByText(TreeNode());
            if (request.place != nullptr)
                SelectHistoryPath(*request.place, true);
            else
                SelectAfterFill(tree_.GetFirstChild(TreeNode()));
        }
    }
    ShowCompanyFilms();
}

// Works like ExpandPersonNode, but goes through all companies for both tabs, and tests either the
// first letter or the country code.
void CatalogueTree::ExpandCompanyNode(TreeNode node)
{
    const TreeNode first = tree_.GetFirstChild(node);
    if (!IsPlaceholder(tree_, first))
        return;
    const bool wasReady = ready_;
    ready_ = false;
    tree_.Delete(first);
    const auto& companies = catalogue_.Indexes().Companies();
    const std::string letters = W(kCompanyLetters);
    const std::string text = tree_.GetText(node);
    for (std::size_t i = 0; i < companies.size(); ++i) {
        const std::string& name = companies[i].Name();
        bool listed = false;
        if (tab_ == kAlphabet) {
            const char first = name.empty() ? '\0' : kd::ToUpper(name[0]);
            // The "#" branch takes names whose first character is not a listed letter, and empty
            // names. For a name that begins with "2", the search from position 1 finds nothing, so
            // it is listed here. A name in lower case still finds its letter, as the character was
            // raised above.
            listed = text == "#" ? letters.find(first, 1) == std::string::npos || first == '\0'
                                 : !text.empty() && first == text[0];
        } else {
            listed = companies[i].Country() == tree_.GetData(node);
        }
        if (listed)
            AddCompanyNode(node, static_cast<std::uint32_t>(i));
    }
    tree_.SortChildrenByText(node);
    ready_ = wasReady;
}

void CatalogueTree::ShowCompanyFilms()
{
    const TreeNode node = tree_.GetSelection();
    const bool topLevel = node.IsOk() && !tree_.GetParent(node).IsOk();
    const std::int64_t data = tree_.GetData(node);
    // Leaves through the empty list for headings, placeholders, branches with children and emptied
    // branches whose number is 0.
    if (!node.IsOk() || (topLevel && tab_ != kPersonSearch) || tree_.GetFirstChild(node).IsOk() || data < 1 ||
        IsPlaceholder(tree_, node)) {
        ShowEmptyFilms();
        return;
    }
    std::vector<std::uint32_t> entries;
    try {
        // Films by company are addressed by the company's position, so the number is checked
        // against the size of this dataset before reading. A position beyond it shows an empty
        // list under the company's caption.
        if (static_cast<std::uint64_t>(data - 1) < catalogue_.Dataset(CatalogueDataset::FilmsByCompany).Count()) {
            if (const auto record =
                    catalogue_.GetDatasetEntry(CatalogueDataset::FilmsByCompany, static_cast<std::uint32_t>(data - 1)))
                entries.assign(record->List().begin(), record->List().end());
        }
    } catch (const CatalogueError&) {
    }
    grid_.ShowTitleList(W("Список фильмов производства: ") + kd::ToUpper(tree_.GetText(node)), entries,
                        CatalogueTreeGrid::kNone);
}

// ---- festivals ----

void CatalogueTree::FillFestivals(const Request& request)
{
    const CKdCatIndexes& indexes = catalogue_.Indexes();
    const auto& festivals = indexes.Festivals();
    const auto& nominations = indexes.Nominations();
    // Nominations of a festival whose events make up its years.
    const auto listed = [&](std::size_t festival) {
        // Collects pointers to the festival's nominations that carry the listed bit, in index
        // order. It scans all nominations at each call.
        std::vector<const CKdCatNomination*> found;
        for (std::size_t n = 0; n < nominations.size(); ++n) {
            if (nominations[n].Festival() == festival && (nominations[n].Flags() & kListedNomination) != 0)
                found.push_back(&nominations[n]);
        }
        return found;
    };
    const auto title = [&](std::size_t f) { return festivals[f].ShortTitle() + " (" + festivals[f].FullTitle() + ")"; };
    // Becomes true once an award has led to its festival, so that the selection of the first
    // festival below does not override it.
    bool direct = false;
    {
        const TreeFillGuard guard(tree_, ready_);
        tree_.DeleteAll();
        if (tab_ == kFestivalList) {
            for (std::size_t f = 0; f < festivals.size(); ++f) {
                const TreeNode node = tree_.Append(TreeNode(), title(f), kFestival.normal, kFestival.selected,
                                                   static_cast<std::int64_t>(f));
                // An event key holds the year in the upper 16 bits and the edition in the lower
                // 16. The map keeps the highest edition for each year: the key 130940930 is 1998 *
                // 65536 + 2, so 1998 maps to 2.
                std::map<std::uint32_t, std::uint32_t> editions;
                for (const CKdCatNomination* nomination : listed(f)) {
                    for (std::size_t e = 0; e < nomination->Events().size(); ++e) {
                        const std::uint32_t key = nomination->Events()[e].Key();
                        const std::uint32_t year = key >> 16;
                        if (year >= kFirstYear && year <= kLastYear)
                            editions[year] = std::max(editions[year], key & 0xFFFF);
                    }
                }
                for (const auto& [year, highest] : editions) {
                    // One edition needs no suffix, so the node reads "1998". With a highest
                    // edition of 2 the nodes are "1998/1" and "1998/2". The node's number is
                    // packed like the event key, so ShowFestivalFilms can compare the two
                    // directly.
                    if (highest < 2) {
                        tree_.Append(node, kd::Format("%ld", static_cast<long>(year)), kYear.normal, kYear.selected,
                                     static_cast<std::int64_t>(year << 16 | highest));
                        continue;
                    }
                    for (std::uint32_t edition = 1; edition <= highest; ++edition)
                        tree_.Append(node, kd::Format("%ld/%ld", static_cast<long>(year), static_cast<long>(edition)),
                                     kYear.normal, kYear.selected, static_cast<std::int64_t>(year << 16 | edition));
                }
                tree_.SortChildrenByText(node);
            }
            tree_.SortChildrenByText(TreeNode());
            // An award opens the edition it was given at: its nomination names the festival, and
            // its year and edition are looked up among the children's packed numbers. If the award
            // cannot be read or its nomination is unknown, the first festival is selected instead.
            if (request.index >= 0 && static_cast<std::uint64_t>(request.index) < catalogue_.Awards().Count()) {
                std::shared_ptr<const CKdCatAward> award;
                try {
                    award = catalogue_.GetAward(static_cast<std::uint32_t>(request.index));
                } catch (const CatalogueError&) {
                }
                const CKdCatNomination* nomination = award ? nominations.Get(award->Nomination()) : nullptr;
                if (nomination != nullptr) {
                    const TreeNode festival = tree_.FindChildByData(TreeNode(), nomination->Festival());
                    tree_.Expand(festival);
                    SelectAfterFill(tree_.FindChildByData(festival, award->YearEvent()));
                    direct = true;
                }
            }
        } else if (tab_ == kNominationList) {
            for (std::size_t f = 0; f < festivals.size(); ++f) {
                const TreeNode node = tree_.Append(TreeNode(), title(f), kFestival.normal, kFestival.selected,
                                                   static_cast<std::int64_t>(f));
                // The pointer difference gives the nomination's position in the index, which
                // ShowFestivalFilms passes to Get. It relies on the nominations lying side by side
                // in memory.
                for (const CKdCatNomination* nomination : listed(f))
                    tree_.Append(node, nomination->Name(), kNomination.normal, kNomination.selected,
                                 nomination - &nominations[0]);
                tree_.SortChildrenByText(node);
            }
            tree_.SortChildrenByText(TreeNode());
        } else {
            const TreeNode root = tree_.Append(TreeNode(), W("Фестивали по годам"), kGroup.normal, kGroup.selected, 0);
            // The set drops years that several nominations share and keeps the rest in ascending
            // order.
            std::set<std::uint32_t> years;
            for (std::size_t n = 0; n < nominations.size(); ++n) {
                if ((nominations[n].Flags() & kListedNomination) == 0)
                    continue;
                for (std::size_t e = 0; e < nominations[n].Events().size(); ++e) {
                    const std::uint32_t year = nominations[n].Events()[e].Key() >> 16;
                    if (year >= kFirstYear && year <= kLastYear)
                        years.insert(year);
                }
            }
            for (const std::uint32_t year : years)
                tree_.Append(root, kd::Format("%ld", static_cast<long>(year)), kYear.normal, kYear.selected, year);
            tree_.SortChildrenByText(root);
            tree_.Expand(root);
        }
        if (request.place != nullptr)
            SelectHistoryPath(*request.place, false);
        else if (!direct)
            SelectAfterFill(tree_.GetFirstChild(TreeNode()));
    }
    ShowFestivalFilms();
}

void CatalogueTree::ShowFestivalFilms()
{
    const TreeNode node = tree_.GetSelection();
    const TreeNode parent = tree_.GetParent(node);
    const std::int64_t data = tree_.GetData(node);
    // A nomination's number may be 0; editions and years never are.
    if (!node.IsOk() || !parent.IsOk() || tree_.GetFirstChild(node).IsOk() || (data == 0 && tab_ != kNominationList)) {
        ShowEmptyFilms();
        return;
    }
    const CKdCatIndexes& indexes = catalogue_.Indexes();
    const auto& nominations = indexes.Nominations();
    std::vector<std::uint32_t> awards;
    const auto append = [&awards](const CKdCatDataset& event) {
        awards.insert(awards.end(), event.List().begin(), event.List().end());
    };
    std::string caption;
    if (tab_ == kFestivalList) {
        // On this tab the node's number is the edition, and the parent's is the festival's
        // position.
        const CKdCatFestival* festival = indexes.Festivals().Get(static_cast<std::uint64_t>(tree_.GetData(parent)));
        if (festival == nullptr) {
            ShowEmptyFilms();
            return;
        }
        // Unpacks the number the way it was built: 130940930 gives year 1998 and edition 2, so the
        // caption ends in "1998/2". Editions 0 and 1 show the year alone.
        const auto year = static_cast<long>(data >> 16);
        const auto edition = static_cast<long>(data & 0xFFFF);
        caption = edition < 2 ? kd::Format("%s - %ld", festival->FullTitle().c_str(), year)
                              : kd::Format("%s - %ld/%ld", festival->FullTitle().c_str(), year, edition);
        // The awards of one edition are spread over the festival's nominations. In each of them
        // the event with the same key is added, and the search goes on with the next nomination.
        for (const std::uint32_t position : festival->Nominations()) {
            const CKdCatNomination* nomination = nominations.Get(position);
            if (nomination == nullptr)
                continue;
            for (std::size_t e = 0; e < nomination->Events().size(); ++e) {
                if (nomination->Events()[e].Key() == static_cast<std::uint32_t>(data)) {
                    append(nomination->Events()[e]);
                    break;
                }
            }
        }
    } else if (tab_ == kNominationList) {
        const CKdCatNomination* nomination = nominations.Get(static_cast<std::uint64_t>(data));
        const CKdCatFestival* festival = nomination == nullptr ? nullptr : indexes.Festivals().Get(nomination->Festival());
        if (festival == nullptr) {
            ShowEmptyFilms();
            return;
        }
        caption = festival->FullTitle() + ". " + nomination->Name();
        // A nomination's list covers all its events, whatever their year.
        for (std::size_t e = 0; e < nomination->Events().size(); ++e)
            append(nomination->Events()[e]);
    } else {
        caption = W("Фильмы-участники фестивалей ") + kd::Format("%ld", static_cast<long>(data)) + W(" года");
        for (std::size_t n = 0; n < nominations.size(); ++n) {
            for (std::size_t e = 0; e < nominations[n].Events().size(); ++e) {
                if ((nominations[n].Events()[e].Key() >> 16) == static_cast<std::uint32_t>(data)) {
                    append(nominations[n].Events()[e]);
                    break;
                }
            }
        }
    }
    // Award columns are asked for only when one edition of a festival is shown. The other two tabs
    // pass false and get the plain film columns.
    grid_.ShowAwardSet(caption, awards, tab_ == kFestivalList);
}

// ---- expansion and stored places ----

void CatalogueTree::OnExpanding(TreeNode node)
{
    // Films and festivals build their trees completely, so they have nothing to do here.
    if (mode_ == kPersons)
        ExpandPersonNode(node);
    else if (mode_ == kCompanies)
        ExpandCompanyNode(node);
}

// Finds a stored place again and selects its node. GetPlace stores the path from the node up to
// the top, so it is walked from the last element to the first: with three levels, 2 is the top row
// and 0 the node itself. On failure the selection is cleared, and the fill that called this then
// shows an empty list.
bool CatalogueTree::SelectHistoryPath(const Place& place, bool lazy)
{
    const std::size_t levels = std::min(place.texts.size(), place.values.size());
    TreeNode parent;
    TreeNode found;
    for (std::size_t level = levels; level-- > 0;) {
        // Branches with a placeholder must be filled before their children can be compared.
        // Without this, a stored person would be sought among the waiting text.
        if (parent.IsOk() && lazy)
            OnExpanding(parent);
        TreeNode match;
        for (TreeNode child = tree_.GetFirstChild(parent); child.IsOk(); child = tree_.GetNextSibling(child)) {
            // Both must agree, since neither is enough alone: letter nodes share the number 0 in
            // the persons tree, and the same letter text stands under several roles.
            if (tree_.GetText(child) == place.texts[level] && tree_.GetData(child) == place.values[level]) {
                match = child;
                break;
            }
        }
        // A node above the last level must have children, or the rest of the path cannot be found.
        if (!match.IsOk() || (level > 0 && !tree_.GetFirstChild(match).IsOk())) {
            tree_.ClearSelection();
            return false;
        }
        if (level > 0)
            tree_.Expand(match);
        parent = match;
        found = match;
    }
    // A place without levels was stored while nothing was selected, and it ends the same way.
    if (!found.IsOk()) {
        tree_.ClearSelection();
        return false;
    }
    tree_.Select(found);
    return true;
}

// Compares the stored path with the selected node and its ancestors, from the node upwards. It
// changes nothing in the tree.
bool CatalogueTree::MatchesHistoryItem(const Place& place) const
{
    // Each film search has the same heading with number 0, so two searches differ only in their
    // text.
    if (mode_ == kFilms && place.tab == kFilmSearch && place.pattern != searchText_)
        return false;
    const std::size_t levels = std::min(place.texts.size(), place.values.size());
    TreeNode node = tree_.GetSelection();
    std::size_t level = 0;
    for (; node.IsOk(); node = tree_.GetParent(node), ++level) {
        if (level >= levels || tree_.GetText(node) != place.texts[level] || tree_.GetData(node) != place.values[level])
            return false;
    }
    // Both paths must end together, so a place is not matched by a node that lies higher up in the
    // tree. An empty place matches nothing.
    return level == levels && levels > 0;
}

// Records the path from the node upwards, the order that SelectHistoryPath and MatchesHistoryItem
// expect. With nothing selected the path stays empty, while the tab and search text are still
// kept.
CatalogueTree::Place CatalogueTree::GetPlace() const
{
    Place place;
    place.tab = tab_;
    place.pattern = searchText_;
    for (TreeNode node = tree_.GetSelection(); node.IsOk(); node = tree_.GetParent(node)) {
        place.texts.push_back(tree_.GetText(node));
        place.values.push_back(tree_.GetData(node));
    }
    return place;
}
