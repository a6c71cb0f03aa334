/*
 * Turns a programme into the cells of a grid row, with either plain or film columns. Matches
 * applies the filter first; Append and Rewrite then gather the row's film, which the filter may
 * still refuse on its encyclopedia flags, and write handle, colours and cells column by column. A
 * film gathered while the filter was asking is kept for that one programme and handed over to the
 * next gathering of it, so the work is not done twice. Const methods change this store, so one
 * object must not serve several threads at once.
 */
#include "views/logic/ProgrammeRowFill.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/CKdMovie.h"
#include "core/CKdTopic.h"
#include "core/CountryTable.h"
#include "core/GenreTable.h"
#include "core/RecordText.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/ChannelIndex.h"
#include "views/logic/FilmHonours.h"
#include "views/logic/GridCatalogue.h"
#include "views/logic/GridImageLayout.h"
#include "views/logic/GridModel.h"
#include "views/logic/GridSettings.h"
#include "views/logic/ProgrammeColumns.h"
#include "views/logic/TopicFilterSubject.h"

namespace {

constexpr std::uint32_t kSpacing = GridCell::kFullSpacing;
// The honours cell's sort key: every row the same.
constexpr std::uint32_t kHonoursKey = 0xFFFFFFFF;
// Genres a programme without genres takes from its category.
constexpr std::uint8_t kSeriesCategory = 3;
constexpr std::uint8_t kSeriesGenre = 6;
constexpr std::uint8_t kSportCategory = 10;
constexpr std::uint8_t kSportGenre = 1;
// Films and programmes keep their year as an offset from this one, with 0 for unknown: 194 stands
// for 1994.
constexpr long kFirstYear = 1800;

// No encyclopedia: the honours test only asks it about a film, and without
// an encyclopedia there is none.
class NoHonours : public FilmHonours {
public:
    std::optional<std::uint32_t> FilmFlags(std::uint32_t) override { return std::nullopt; }
    bool AnyDirector(std::uint32_t, const std::function<bool(std::uint16_t)>&) override { return false; }
    bool AnyAward(std::uint32_t, const std::function<bool(std::uint8_t)>&) override { return false; }
};

bool HasReviewOfKind(const CKdMovie& film, bool announcement)
{
    const auto& reviews = film.Reviews();
    return std::any_of(reviews.begin(), reviews.end(),
                       [announcement](const auto& review) { return review->IsAnnouncement() == announcement; });
}

std::string UpperJoined(const std::vector<std::string>& items)
{
    return kd::ToUpper(JoinStrings(items, ", "));
}

// The programme with the genres, countries and year of its row's film,
// gathered when the filter first asks for one of them.
class RowFilterSubject : public TopicFilterSubject {
public:
    // The identity comes as a function, so a filter that asks for no genres, countries or year
    // never pays for the gathering.
    RowFilterSubject(CKdTopic& topic, const CKdKernel& kernel, std::function<const RowFilmIdentity&()> identity)
        : TopicFilterSubject(topic, kernel), identity_(std::move(identity))
    {
    }

    const std::vector<std::uint8_t>& Genres() override { return identity_().genres; }
    const std::vector<std::uint8_t>& Countries() override { return identity_().countries; }
    std::uint8_t Year() override
    {
        const long year = identity_().year;
        // Back to the one-byte offset the filter compares: 1994 gives 194 and 2055 gives 255. 1800
        // itself, earlier years, an unknown year and anything from 2056 on give 0 instead of
        // wrapping round.
        return year > kFirstYear && year - kFirstYear <= 0xFF ? static_cast<std::uint8_t>(year - kFirstYear) : 0;
    }

private:
    std::function<const RowFilmIdentity&()> identity_;
};

} // namespace

ProgrammeRowFill::ProgrammeRowFill(const Context& context) : context_(context)
{
    // Collected once at construction, so the start cell of each row searches a short list of ids
    // and not all the experts.
    for (const auto& expert : context.kernel.GetExperts()) {
        if (expert->GetReliable() == 0)
            unreliableSources_.push_back(expert->GetId());
    }
}

const CKdChannel* ProgrammeRowFill::KernelChannel(std::uint16_t id) const
{
    const auto position = context_.kernelChannels.Find(id);
    const auto& channels = context_.kernel.GetChannels();
    // The index gives only a position. Checking the bounds and the id there keeps an index that no
    // longer fits the channel list from yielding a different channel.
    if (!position || *position >= channels.size() || channels[*position]->GetId() != id)
        return nullptr;
    return channels[*position].get();
}

void ProgrammeRowFill::FillLoadState(GridCell& cell, const CKdTopic& topic)
{
    // Emptied first because the cell may already hold pictures, and AddImage would put the new
    // ones after them. A programme without a film is left with the empty cell.
    cell.text.clear();
    cell.itemData = 0;
    cell.RemoveAllImages();
    const CKdMovie* film = topic.GetFilm();
    if (film == nullptr)
        return;
    if (HasReviewOfKind(*film, true))
        cell.AddImage(GridImageLayout::kAnnouncements, kSpacing);
    if (!film->Advices().empty())
        cell.AddImage(GridImageLayout::kAdvices, kSpacing);
    if (HasReviewOfKind(*film, false))
        cell.AddImage(GridImageLayout::kReviews, kSpacing);
    // One picture stands for both comments, whether it is the film or the programme that has one.
    if (!film->GetComment().empty() || !topic.GetComment().empty())
        cell.AddImage(GridImageLayout::kComment, kSpacing);
    const std::uint16_t state = film->GetSearchState();
    // Only states 1 to 4 have a picture; 0 and anything higher add none.
    if (state >= 1 && state <= 4)
        cell.AddImage(GridImageLayout::SearchState(state), kSpacing);
}

void ProgrammeRowFill::FillMark(GridCell& cell, std::uint8_t mark)
{
    // The mark is also the cell's sort key. Mark 0 means unmarked and leaves the cell without a
    // picture.
    cell.itemData = mark;
    cell.RemoveAllImages();
    if (mark != 0)
        cell.AddImage(GridImageLayout::Mark(mark), kSpacing);
}

bool ProgrammeRowFill::Matches(CKdTopic& topic) const
{
    // With plain columns there is no film identity to consult, so the filter judges the programme
    // directly and nothing is gathered.
    if (!context_.shape.movieColumns)
        return context_.filter.Match(topic, context_.kernel);
    RowFilterSubject subject(topic, context_.kernel, [this, &topic]() -> const RowFilmIdentity& {
        // The first question about this programme gathers its film and later ones get the same
        // stored identity. The store names no programme while it is being replaced, so an
        // exception in Gather cannot leave it credited to the wrong one.
        if (gatheredFor_ != &topic) {
            gatheredFor_ = nullptr;
            gathered_ = Gather(topic);
            gatheredFor_ = &topic;
        }
        return gathered_.identity;
    });
    return context_.filter.Match(subject);
}

std::optional<ProgrammeRowFill::Film> ProgrammeRowFill::GatherFilm(CKdTopic& topic) const
{
    Film film = Gather(topic);
    NoHonours noHonours;
    FilmHonours* honours = context_.catalogue != nullptr ? &context_.catalogue->Honours() : &noHonours;
    // This part of the filter needs the encyclopedia film, which is known only after gathering, so
    // a programme that passed Matches can still be turned down here. An empty result means that no
    // row should be written.
    if (!context_.filter.MatchCatalogueFlags(film.catalogueFilm, *honours))
        return std::nullopt;
    return film;
}

ProgrammeRowFill::Film ProgrammeRowFill::Gather(CKdTopic& topic) const
{
    // The stored film is moved out, so its claim is dropped first and it serves only once. A
    // second call for the same programme gathers afresh and does not read the moved-from remains.
    if (gatheredFor_ == &topic) {
        gatheredFor_ = nullptr;
        return std::move(gathered_);
    }
    Film film;
    // An empty film has no encyclopedia link either, so with plain columns the start cell shows
    // its ordinary picture and the honours cell none.
    if (!context_.shape.movieColumns)
        return film;
    RowFilmIdentity& identity = film.identity;
    if (const CKdMovie* movie = topic.GetFilm()) {
        // Original titles stand in only when the film has no Russian ones; originalTitles stays
        // empty on this branch.
        identity.titles = movie->RussianTitles().empty() ? movie->OriginalTitles() : movie->RussianTitles();
        identity.year = movie->GetYear() == 0 ? 0 : movie->GetYear() + kFirstYear;
        identity.countries = movie->Countries();
        identity.genres = movie->Genres();
        for (const std::string& name : movie->RussianDirectors())
            identity.directors.push_back(NaturalOrderName(name));
    } else {
        // Without a linked film the identity is taken from the programme itself. If it has no
        // Russian title, titles stays empty and the title cell falls back to originalTitles.
        topic.Analyse();
        topic.DetectGenres();
        if (!topic.GetRussianTitle().empty())
            identity.titles.push_back(topic.GetRussianTitle());
        if (!topic.GetOriginalTitle().empty())
            identity.originalTitles.push_back(topic.GetOriginalTitle());
        identity.year = topic.GetYear() == 0 ? 0 : topic.GetYear() + kFirstYear;
        identity.countries = topic.GetCountries();
        identity.genres = topic.GetGenres();
        // A negative category means none. Category id 3 gives genre 6 and id 10 gives genre 1;
        // other categories leave the genres empty.
        if (identity.genres.empty() && topic.GetCategory() >= 0) {
            if (const CKdCategory* category = context_.kernel.FindCategory(topic.GetCategory(), false)) {
                if (category->GetId() == kSeriesCategory)
                    identity.genres.push_back(kSeriesGenre);
                else if (category->GetId() == kSportCategory)
                    identity.genres.push_back(kSportGenre);
            }
        }
    }
    // The lookup goes by the identity, so it has to wait until titles, year, countries, genres and
    // directors are filled in.
    if (context_.catalogue != nullptr)
        film.catalogueFilm = context_.catalogue->FindFilm(identity);
    return film;
}

// Expects a blank cell: most cases add pictures without removing old ones and leave text or key
// alone when there is nothing to show. itemData holds the number behind the text for sorting.
void ProgrammeRowFill::FillCell(std::uint32_t id, CKdTopic& topic, const Film& film, GridCell& cell) const
{
    const RowFilmIdentity& identity = film.identity;
    const bool movie = context_.shape.movieColumns;
    switch (id) {
    case ProgrammeColumns::kMark:
        FillMark(cell, topic.GetMark());
        break;
    case ProgrammeColumns::kLoadState:
        FillLoadState(cell, topic);
        break;
    case ProgrammeColumns::kStart: {
        cell.text = times_.Start(topic, context_.nowFill, context_.shape.weekColumns);
        cell.itemData = static_cast<std::uint32_t>(topic.GetStart());
        // More than one confirmation outweighs an unreliable source: such a programme gets the
        // confirmed picture whatever its source is.
        std::uint32_t picture = GridImageLayout::kStartPlain;
        if (topic.GetConfirmations() > 1)
            picture = GridImageLayout::kStartConfirmed;
        else if (std::find(unreliableSources_.begin(), unreliableSources_.end(), topic.GetSource())
                 != unreliableSources_.end())
            picture = GridImageLayout::kStartUnreliable;
        // Each start picture must be followed directly in the image list by its variant for
        // programmes with an encyclopedia film, since that one is reached by adding 1.
        cell.AddImage(film.catalogueFilm ? picture + 1 : picture, kSpacing);
        break;
    }
    case ProgrammeColumns::kChannel: {
        cell.SetImageList(GridCell::ImageList::Logos);
        const auto position = context_.databaseChannels.Find(topic.GetChannel());
        const auto& locales = context_.database.Locales();
        if (position && *position < locales.size() && locales[*position]->GetChannel() == topic.GetChannel()) {
            cell.text = locales[*position]->GetTitle();
            // The key is the channel's place in the database plus one, so the fifth channel, at
            // position 4, gets 5. When channels go by title, all rows get 0 and the key no longer
            // tells them apart.
            cell.itemData = context_.settings.channelsByTitle ? 0 : static_cast<std::uint32_t>(*position + 1);
        }
        // The logo's number is the channel's position in the kernel list, not in the database list
        // used above. It is added only when KernelChannel confirms that the position still holds
        // this channel.
        if (const auto logo = context_.kernelChannels.Find(topic.GetChannel()); logo && KernelChannel(topic.GetChannel()))
            cell.AddImage(static_cast<std::uint32_t>(*logo), kSpacing);
        break;
    }
    case ProgrammeColumns::kCategory:
        if (movie) {
            std::vector<std::string> names;
            for (const std::uint8_t genre : identity.genres)
                names.emplace_back(GenreName(genre));
            cell.text = UpperJoined(names);
            // The text names all genres, but the picture is that of the first one only.
            if (!identity.genres.empty())
                cell.AddImage(GridImageLayout::Genre(identity.genres.front()), kSpacing);
        } else if (topic.GetCategory() >= 0) {
            const CKdCategory* category = context_.kernel.FindCategory(topic.GetCategory(), false);
            // A category with neither include nor exclude entries is not shown; the cell stays
            // empty.
            if (category != nullptr && (!category->GetInclude().empty() || !category->GetExclude().empty())) {
                cell.text = category->GetTitle();
                // The pictures of the categories were appended in kernel order.
                cell.AddImage(GridImageLayout::Category(static_cast<std::uint32_t>(topic.GetCategory())), kSpacing);
            }
        }
        break;
    case ProgrammeColumns::kTitle:
        // An encyclopedia-style title is preferred, Russian before original; the programme's own
        // title is the last resort and the only choice with plain columns.
        if (movie && !identity.titles.empty())
            cell.text = kd::ToUpper(identity.titles.front());
        else if (movie && !identity.originalTitles.empty())
            cell.text = kd::ToUpper(identity.originalTitles.front());
        else
            cell.text = kd::ToUpper(topic.GetTitle());
        break;
    case ProgrammeColumns::kYear:
        if (movie && identity.year != 0)
            cell.text = kd::Format("%ld", identity.year);
        break;
    case ProgrammeColumns::kCountry:
        if (movie) {
            std::vector<std::string> names;
            for (const std::uint8_t code : identity.countries)
                names.emplace_back(CountryName(code));
            cell.text = UpperJoined(names);
            if (!identity.countries.empty())
                cell.AddImage(GridImageLayout::Country(identity.countries.front()), kSpacing);
        }
        break;
    case ProgrammeColumns::kDirector:
        if (movie)
            cell.text = UpperJoined(identity.directors);
        break;
    case ProgrammeColumns::kHonours:
        cell.itemData = kHonoursKey;
        if (film.catalogueFilm && context_.catalogue != nullptr) {
            for (const GridCell::Picture& picture : context_.catalogue->HonoursPictures(*film.catalogueFilm))
                cell.AddImage(picture.index, picture.spacing);
        }
        break;
    case ProgrammeColumns::kFinish:
        cell.text = times_.Finish(topic, context_.nowFill, context_.shape.weekColumns);
        cell.itemData = static_cast<std::uint32_t>(topic.GetFinish());
        break;
    case ProgrammeColumns::kLength:
        cell.text = ProgrammeTimeText::Length(topic);
        // A length needs both ends. From 20:00 to 21:30 the key is 5400 seconds; with either end
        // unknown it stays at the blank cell's value.
        if (topic.GetStart() != 0 && topic.GetFinish() != 0)
            cell.itemData = static_cast<std::uint32_t>(topic.GetFinish() - topic.GetStart());
        break;
    default:
        break;
    }
}

void ProgrammeRowFill::FillCells(CKdTopic& topic, const Film& film, const std::vector<GridModel::Column>& columns,
                                 GridRow& row) const
{
    // The colours follow the moment held in the context, not the clock, so all rows written by one
    // fill are judged against the same time.
    const ProgrammeState state = context_.now.StateOf(topic);
    const GridSettings::Colours& colours = state == ProgrammeState::Before ? context_.settings.before
                                           : state == ProgrammeState::Now  ? context_.settings.now
                                                                           : context_.settings.after;
    row.programme = ProgrammeHandle(&topic);
    row.textColour = colours.text;
    row.backColour = colours.body;
    // Resizing keeps cells that already exist, contents included, which is why Rewrite resets them
    // before it comes here.
    row.cells.resize(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        FillCell(columns[i].id, topic, film, row.cells[i]);
}

bool ProgrammeRowFill::Append(CKdTopic& topic, GridModel& model) const
{
    // The film is settled before AppendRow, so a refused programme leaves no empty row behind.
    const std::optional<Film> film = GatherFilm(topic);
    if (!film)
        return false;
    FillCells(topic, *film, model.GetColumns(), model.AppendRow());
    return true;
}

bool ProgrammeRowFill::Rewrite(CKdTopic& topic, GridModel& model, std::size_t row) const
{
    const std::optional<Film> film = GatherFilm(topic);
    // On refusal the row keeps its old contents, and the caller learns from false that the
    // programme no longer belongs there.
    if (!film)
        return false;
    GridRow& contents = model.GetRow(row);
    // Without the reset the new pictures would join the old ones, and a text that no longer
    // applies, such as a year now unknown, would remain.
    for (GridCell& cell : contents.cells)
        cell.Reset();
    FillCells(topic, *film, model.GetColumns(), contents);
    // Comes last, so that whoever is told of the change finds the finished row.
    model.NotifyRowChanged(row);
    return true;
}
