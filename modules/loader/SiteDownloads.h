#pragma once
// The download dialect of a site description: which pages of the site hold
// the listing of one channel and day.
//
//   <Site Id="DEMO" Programs="1" Announces="0" ...>
//     <Downloads Days="7">
//       <Listing Url="http://host/tv/{date:%Y-%m-%d}/{channel}.xml" Channels="1,5"/>
//       <Listing Url="http://host/text/{date}/{channel}.txt"/>
//     </Downloads>
//     <Channels><Group><Channel Id="1" Code="first">...</Channel></Group></Channels>
//   </Site>
//
// Days: how many days from the Monday of the current week the site
// publishes (7 unless given). Each Listing is fetched for the site's
// channels (those of its Channels attribute, when it has one) that the
// program asks for: {channel} stands for the channel's Code (else its id),
// {id} for its id, {date} for the day as yyyymmdd and {date:FORMAT} for the
// day in strftime's FORMAT. A channel-day is fetched only when the status
// matrix says that something the site offers (programmes, announcements)
// is missing there. Each page goes as it came into the incoming folder, one
// file per channel and day.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "KadrumModule.h"

struct _xmlDoc;

class SiteDownloads {
public:
    static constexpr int kDefaultDays = 7;
    // Days of the window before the Monday of the current week (the program
    // asks from the Monday four weeks back).
    static constexpr int kDaysBeforeThisWeek = 28;

    explicit SiteDownloads(struct _xmlDoc* site);

    bool IsUsable() const { return !listings_.empty() && offers_ != 0; }

    // Fetches what the request asks for and puts a node per file into its
    // results. KD_RESULT_SUCCESS when a page was saved, POSTPONED when
    // nothing was wanted, ERROR when every fetch failed, CANCELLED once the
    // cancel flag was raised.
    std::int32_t Run(ProgramsRequest& request) const;

    // A URL template with the placeholders filled in; the code is
    // percent-encoded where it is not a plain URL character.
    static std::string FillTemplate(const std::string& pattern, std::time_t day, const std::string& code,
                                    std::uint16_t id);

private:
    struct Listing {
        std::string url;
        std::vector<std::uint16_t> channels; // empty: all of the site's
    };
    struct Channel {
        std::uint16_t id;
        std::string code;
    };

    const Channel* FindChannel(std::uint16_t id) const;
    // Saves the page as a new file of the folder; its path, empty on failure.
    std::string Save(const char* folder, const std::string& url, const Channel& channel, std::time_t day,
                     const KdHttpBody& body) const;

    std::string name_;
    std::uint8_t offers_ = 0; // 1 programmes, 2 announcements
    int days_ = kDefaultDays;
    std::vector<Listing> listings_;
    std::vector<Channel> channels_;
};
