/*
 * Builds the listing as one string: first the channels, then the programmes by channel, day and
 * slot. Titles come from plain arithmetic on these numbers, without randomness, so the same shape
 * in the same time zone gives the same text. Stamps use the process's local zone, so the caller
 * sets the zone first.
 */
#include "bench/import/GeneratedXmltv.h"

#include <iterator>

#include "core/TvDate.h"
#include "tests/support/TestDates.h"

namespace kd::bench {

namespace {

// Both the spacing and the length of a programme, so each stop is the next start. Thirty slots
// from 06:00 end at 02:00 the next day; more than 36 would run into the next day's first slot.
constexpr int kStepMinutes = 40;

// Films of the demo encyclopedia, with their first country and year.
constexpr const char* kEncyclopediaFilms[][3] = {
    {"Броненосец «Потёмкин»", "СССР", "1925"}, {"Золотая лихорадка", "США", "1925"},
    {"Метрополис", "Германия", "1927"},       {"Огни большого города", "США", "1931"},
    {"Летят журавли", "СССР", "1957"},        {"Психо", "США", "1960"},
    {"Солярис", "СССР", "1972"},              {"Сталкер", "СССР", "1979"},
};

std::string Stamp(std::time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S %z", &local);
    return text;
}

struct Slot {
    std::string title;
    const char* country = "Франция";
    const char* year = "1999";
};

Slot SlotOf(int channel, long date, int k, bool retitled)
{
    Slot slot;
    switch (k % 4) {
    case 0: slot.title = retitled ? "Новости. Главное за день" : "Новости"; break;
    case 1:
        // With channel 2, date 19793 and k = 5 the sum is 19800, divisible by 8, and the film
        // index is 19795 % 8 = 3. The index leaves out k, so a channel repeats one film within a
        // day.
        if ((channel + date + k) % 8 == 0) {
            const auto& film = kEncyclopediaFilms[(channel + date) % std::size(kEncyclopediaFilms)];
            slot = {std::string("Х/ф «") + film[0] + "»", film[1], film[2]};
        } else {
            slot.title = "Х/ф «Фильм номер " + std::to_string(channel * 100 + date % 100) + "»";
        }
        break;
    // Titles are pasted into the XML as they stand, so quotes are escaped here already.
    case 2: slot.title = "Т/с &quot;Улицы разбитых фонарей&quot; " + std::to_string(k) + "-я серия"; break;
    default: slot.title = "Документальный цикл: " + std::to_string(k); break;
    }
    return slot;
}

} // namespace

std::string GeneratedXmltv(const XmltvShape& shape)
{
    std::string xmltv = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv generator-info-name=\"bench\">\n";
    for (int c = 1; c <= shape.channels; ++c)
        xmltv += "  <channel id=\"ch" + std::to_string(c) + ".tv\"><display-name lang=\"ru\">Канал " +
                 std::to_string(c) + "</display-name><display-name lang=\"en\">Channel " + std::to_string(c) +
                 "</display-name></channel>\n";
    for (int c = 1; c <= shape.channels; ++c)
        for (int d = 0; d < shape.days; ++d) {
            const std::time_t day = AddDays(shape.firstDay, d);
            // Counted from the epoch, not from firstDay, so listings with different first days
            // give the same date the same titles.
            const long date = static_cast<long>(day / 86400);
            for (int k = 0; k < shape.perDay; ++k) {
                const std::time_t start = kd::test::At(day, 6, k * kStepMinutes);
                const Slot slot = SlotOf(c, date, k, shape.retitled);
                xmltv += "  <programme start=\"" + Stamp(start) + "\" stop=\"" + Stamp(start + kStepMinutes * 60) +
                         "\" channel=\"ch" + std::to_string(c) + ".tv\">\n    <title lang=\"ru\">" + slot.title +
                         "</title>\n    <title lang=\"en\">Programme " + std::to_string(k) + "</title>\n";
                // Chosen by slot number, not by kind: k = 0 is news with the default country and
                // year, while k = 5 is a film slot and carries an encyclopedia film's own when it
                // shows one.
                if (k % 5 == 0)
                    xmltv += "    <desc lang=\"ru\">Описание передачи " + std::to_string(k) +
                             ", первая строка и вторая</desc>\n    <category lang=\"ru\">Фильм</category>\n"
                             "    <country>" + slot.country + "</country><date>" + slot.year + "</date>\n";
                xmltv += "  </programme>\n";
            }
        }
    xmltv += "</tv>\n";
    return xmltv;
}

} // namespace kd::bench
