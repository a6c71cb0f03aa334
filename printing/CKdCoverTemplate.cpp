/*
 * Turns a list of films into a disc-cover page. BuildXml looks up each film in the catalogue and
 * writes it once under every disc, and Generate passes that document through the style sheet and
 * writes the result to the stream. The description has to be loaded first, as it supplies the disc
 * type.
 */
#include "printing/CKdCoverTemplate.h"

#include "core/ProgressSink.h"
#include "core/RecordText.h"
#include "core/XmlText.h"
#include "encyclopedia/CKdCatalogue.h"
#include "platform/text/StringOps.h"
#include "printing/CoverParams.h"

namespace {

constexpr std::size_t kBufferStep = 1 << 20;

} // namespace

bool CKdCoverTemplate::LoadDescription(const std::string& path)
{
    // The base class reads the file, so items can be asked for only after it succeeded; on failure
    // the former disc type stays.
    if (!CKdTemplate::LoadDescription(path, "Cover"))
        return false;
    discType_ = DescriptionItem("DiscType");
    return true;
}

std::string CKdCoverTemplate::BuildXml(const CoverParams& params, bool preview, ProgressSink* progress) const
{
    std::string xml;
    xml.reserve(kBufferStep);
    xml += "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n";
    xml += kd::Format("<Covers Mode=\"%ld\" NumDiscs=\"%ld\" Title=\"", static_cast<long>(params.ModeCode),
                      static_cast<long>(params.NumDiscs)) +
           EscapeXmlAttribute(params.Title) + "\">\n";
    const long films = static_cast<long>(params.Films.size());
    // A preview needs one disc, but min keeps a count of 0 at 0, giving a Covers element with no
    // Cover in it.
    const long discs = preview ? std::min<long>(1, params.NumDiscs) : params.NumDiscs;
    for (long disc = 1; disc <= discs; ++disc) {
        xml += kd::Format("  <Cover No=\"%ld\">\n", disc);
        for (long film = 0; film < films; ++film) {
            // With 4 films and 2 discs, film index 1 of disc 2 reports (1 + 4) * 1000 / 8 = 625.
            // The divisor cannot be 0, as this runs only with at least one film and one disc. A
            // preview counts against all discs too and jumps to 1000 at the end.
            if (progress != nullptr)
                progress->SetProgress(static_cast<int>((film + (disc - 1) * films) * 1000 / (films * params.NumDiscs)));
            if (params.Catalogue == nullptr)
                continue;
            CKdCatalogue& catalogue = *params.Catalogue;
            const std::int32_t position = params.Films[static_cast<std::size_t>(film)];
            // Films holds positions in the title index, not record numbers. A negative one must be
            // caught before the cast, which would make it a huge position. Films without an entry
            // or a record are left out.
            const CKdCatMovieIndex* entry =
                position < 0 ? nullptr : catalogue.Indexes().Titles().Get(static_cast<std::uint32_t>(position));
            const std::uint32_t index = entry != nullptr ? entry->RecordId() : 0;
            const auto movie = entry != nullptr ? catalogue.GetMovie(index) : nullptr;
            if (movie)
                xml += IndentXml(movie->GetXml(catalogue, index, true), 4) + "\n";
        }
        xml += "  </Cover>\n";
    }
    xml += "</Covers>";
    if (progress != nullptr)
        progress->SetProgress(1000);
    return xml;
}

bool CKdCoverTemplate::Generate(std::ostream& output, const CoverParams& params, bool preview, ProgressSink* progress)
{
    if (progress != nullptr)
        progress->SetProgress(0);
    if (!IsXslLoaded() && !LoadXsl())
        return false;
    // The whole text exists before the first byte is written, so a failed transformation leaves
    // the stream untouched.
    const std::optional<std::string> text = ApplyStyleSheet(BuildXml(params, preview, progress), true);
    if (!text)
        return false;
    output.write(text->data(), static_cast<std::streamsize>(text->size()));
    output.flush();
    return static_cast<bool>(output);
}
