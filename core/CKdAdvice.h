#pragma once
// A recommendation of a film by an adviser of the kernel: a rating and a
// body text. The film owns it; the advice refers back to the film.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/archive/SerialObject.h"

class CKdMovie;
class KernelLookup;

class CKdAdvice : public kd::SerialObject {
    KD_DECLARE_SERIAL(CKdAdvice)
public:
    CKdAdvice() = default;
    CKdAdvice(CKdMovie* film, std::uint32_t adviserId, std::uint8_t rating, std::string body);

    CKdAdvice(const CKdAdvice&) = delete;
    CKdAdvice& operator=(const CKdAdvice&) = delete;

    CKdMovie* GetFilm() const { return film_; }
    void SetFilm(CKdMovie* film) { film_ = film; }
    std::uint32_t GetAdviserId() const { return adviserId_; }
    std::uint8_t GetRating() const { return rating_; }
    const std::string& GetBody() const { return body_; }

    // The Advice element, with the adviser's description when the kernel
    // knows the adviser.
    std::string GetXml(const KernelLookup& kernel) const;

    void Serialize(kd::Archive& archive) override;

private:
    CKdMovie* film_ = nullptr;
    std::uint32_t adviserId_ = 0;
    std::uint8_t rating_ = 0;
    std::string body_;
};
