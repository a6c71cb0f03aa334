#pragma once
// A programme item as a filter sees it. The category, the title analysis and
// the genres of the title are derived the first time they are asked for and
// stay with the programme, as everywhere else. The programme and the kernel
// are not owned.

#include "views/logic/FilterSubject.h"

class CKdChannel;
class CKdKernel;
class CKdMovie;
class CKdTopic;

class TopicFilterSubject : public FilterSubject {
public:
    TopicFilterSubject(CKdTopic& topic, const CKdKernel& kernel);

    // Chooses the programme's category once, as the views do: the film
    // category is offered unless the programme's kernel channel is one whose
    // category id is 4 or more, and the channel's own category is the
    // fallback.
    static void ResolveCategory(CKdTopic& topic, const CKdKernel& kernel);
    // The same with the programme's kernel channel already looked up (null
    // when the kernel has none of that id).
    static void ResolveCategory(CKdTopic& topic, const CKdKernel& kernel, const CKdChannel* channel);

    std::uint16_t Channel() override;
    std::uint8_t Mark() override;
    std::optional<std::uint8_t> CategoryId() override;
    bool HasFilm() override;
    std::uint16_t SearchState() override;
    bool HasReview() override;
    bool HasAnnouncement() override;
    bool HasAdvice() override;
    bool HasComment() override;
    const std::vector<std::uint8_t>& Genres() override;
    const std::vector<std::uint8_t>& Countries() override;
    std::uint8_t Year() override;
    bool MatchesText(std::string_view lowerCasePattern) override;

private:
    CKdTopic& topic_;
    const CKdKernel& kernel_;
    CKdMovie* const film_;
};
