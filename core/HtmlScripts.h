#pragma once
// What may run in an HTML page taken from a web site: script elements,
// event-handler attributes ("on..." of any letter case) and script
// addresses. Pages shown away from their site lose them. The review
// plug-ins compile this unit too: it depends on nothing but platform/text.

#include <string>

class HtmlScripts {
public:
    // Removes script elements and event handlers; a script address becomes
    // "#". Comments and the rest stay as they are.
    static void Remove(std::string& text);
};
