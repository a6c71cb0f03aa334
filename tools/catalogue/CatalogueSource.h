#pragma once
// What an encyclopedia file is made from: the reference tables, persons,
// films, festivals with their nominations, and awards, as plain records that
// refer to each other by their index in these lists. The builder derives the
// rest (indexes, keys, flags, datasets, back references). Texts are
// Windows-1251.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CatalogueSource {
    struct Date {
        int year = 0; // full year; 0 for none
        int month = 0;
        int day = 0;
    };
    struct Genre {
        std::uint8_t id = 0; // the program's genre code
        std::string name;
    };
    struct Keyword {
        std::string name;
        std::string group;
    };
    struct Company {
        std::string name;
        std::uint8_t country = 0;
    };
    struct Certificate {
        std::uint32_t minimumAge = 0;
        std::string text;
    };
    struct Money {
        std::uint32_t value = 0;
        std::uint8_t currency = 0; // position in the currency table, 0 for none
    };
    struct Person {
        std::string russianName; // "surname, given names"
        std::string nativeName;
        bool classic = false;
        Date birth;
        Date death;
        // The person's countries; when empty, those of the films credited.
        std::vector<std::uint8_t> countries;
    };
    struct Title {
        std::string text;
        bool russian = false;
    };
    struct Film {
        std::vector<Title> titles;
        int year = 0;            // full year; 0 for none
        std::optional<bool> colour;
        std::optional<bool> sound;
        bool hit = false;
        bool voted = false;
        std::uint16_t shortestLength = 0;
        std::uint16_t longestLength = 0;
        std::string plot;
        std::optional<std::uint16_t> certificate;
        // Person indexes.
        std::vector<std::uint32_t> directors, actors, cameramen, composers, editors, producers, writers;
        std::vector<std::uint8_t> countries; // country table codes
        std::vector<std::uint8_t> genres;    // positions in the genre table
        std::vector<std::uint16_t> keywords;
        std::vector<std::uint8_t> languages;
        std::vector<std::uint32_t> companies;
        std::vector<std::uint16_t> reasons;
        Money budget;
        std::vector<Money> boxOffice;
    };
    struct Festival {
        std::uint16_t id = 0;
        std::string shortTitle;
        std::string fullTitle;
        std::string placement;
        std::uint8_t group = 0;
    };
    struct Nomination {
        std::string name;
        std::uint32_t festival = 0; // festival index
        std::uint8_t flags = 0;
    };
    struct Award {
        std::uint32_t film = 0;       // film index
        std::uint32_t nomination = 0; // nomination index
        std::uint16_t year = 0;
        std::uint16_t event = 1;      // event within the year, from 1
        bool nominatedOnly = false;
        std::string laureate;
        std::optional<std::uint32_t> person; // the laureate's person index
    };

    double stamp = 0;
    std::vector<Genre> genres;
    // Position 0 of the currency table stands for "no currency"; the builder
    // puts an empty entry there, so these are positions 1, 2, ...
    std::vector<std::string> currencies;
    std::vector<Keyword> keywords;
    std::vector<std::string> languages;
    std::vector<Company> companies;
    std::vector<std::string> reasons;
    std::vector<Certificate> certificates;
    std::vector<Person> persons;
    std::vector<Film> films;
    std::vector<Festival> festivals;
    std::vector<Nomination> nominations;
    std::vector<Award> awards;
};
