#pragma once
// The search page of the help: an index of the words of the help's topics,
// each word followed by links to the topics that hold it, grouped by initial
// letter. The forms of one Russian word (база, базы, базой) share one entry. It is one static page that needs no script, so it works in any
// browser: the browser's own find goes to a word, and the links next to it
// lead to the topics.

#include <map>
#include <set>
#include <string>
#include <string_view>

class HelpSearchPage {
public:
    // A topic page of the help folder: its file name and its HTML (UTF-8).
    // Its title is the page's <title>; the navigation bars (<nav>) do not
    // count as its text.
    void AddTopic(const std::string& fileName, std::string_view html);

    // The page, UTF-8 and declared so.
    std::string Write() const;

private:
    struct Topic {
        std::string fileName;
        std::string title; // Windows-1251
    };

    struct Entry {
        std::set<std::string> forms; // lower case, Windows-1251
        std::set<std::string> files;
    };

    // Topics by their file names; entries by the stem their forms share.
    std::map<std::string, Topic> topics_;
    std::map<std::string, Entry> entries_;
};
