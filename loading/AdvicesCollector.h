#pragma once
// Turns the records of a recommendations answer into an AdvicesDelivery:
// each record is bound to the programme the database has on its channel,
// day and start; a programme with a film gets the recommendation for that
// film, one without a film gets a film of the delivery, of a showing of the
// same film within 30 days, or a new one. The database and the kernel are
// only read; what is new goes into the delivery.

#include <string>
#include <vector>

#include "core/AdvicesDelivery.h"
#include "loading/AdvicesAnswer.h"

class CKdBase;
class CKdKernel;
class CKdUnit;

class AdvicesCollector {
public:
    AdvicesCollector(const CKdBase& base, const CKdKernel& kernel, AdvicesDelivery& delivery);

    // True when the record was taken or was known already; false when its
    // adviser is not switched on or the database lacks its programme.
    bool StoreAdvice(const AdviceRecord& record);
    // The film for a programme that has none; the programme, and for a new
    // film the other showings of it, are bound to it in the delivery.
    CKdMovie* FindAdviceFilm(CKdTopic& topic, const std::vector<std::string>& titles);
    // The day list sorted, each day once.
    void Finish();

    bool IsEmpty() const { return delivery_.newAdvices.empty() && delivery_.newFilms.empty(); }

private:
    bool IsNewFilm(const CKdMovie* film) const;
    bool HasAdvice(const CKdMovie& film, std::uint32_t adviser) const;
    // The channel-days of the channel within 30 days of the day, in order.
    std::vector<const CKdUnit*> NearbyDays(std::uint16_t channel, std::time_t day) const;

    const CKdBase& base_;
    const CKdKernel& kernel_;
    AdvicesDelivery& delivery_;
};
