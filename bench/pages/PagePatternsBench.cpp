// A page line that a site author's plausible pattern fails on, read by the
// recognition module (LoadFromBuffer, the whole call), and the same pattern
// on the same line with the standard library's backtracking matcher the
// module once used. The argument is the number of letters of the title;
// the backtracking time doubles with each, the module's stays flat.

#include <cstdio>
#include <regex>
#include <string>

#include <benchmark/benchmark.h>

#include "KadrumModule.h"
#include "platform/module/ModuleLibrary.h"
#include "platform/text/Cp1251.h"
#include "platform/xml/XmlDocument.h"

namespace {

constexpr const char* kPattern = R"(^(\d{1,2}):(\d\d)\s+((?:\w+\s?)+)$)";

// "19:00 " and words of five letters up to the count, then an age mark the
// pattern does not allow.
std::string Line(int letters)
{
    std::string line = "19:00 ";
    for (int i = 0; i < letters; ++i) {
        if (i > 0 && i % 5 == 0)
            line += ' ';
        line += static_cast<char>('a' + i % 26);
    }
    return line + " (12+)";
}

std::string Site()
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Site Id=\"PAGE\" Programs=\"1\" Announces=\"0\" "
                       "Topicality=\"this week\" Debug=\"0\"><Parser>"
                       "<Channel Pattern=\"^Channel: (.+)$\"/><Day Pattern=\"^(\\d{1,2})\\.(\\d{1,2})\\b\"/>"
                       "<Programme Pattern=\"") +
           kPattern + "\"/></Parser><Channels><Group><Channel Id=\"1\">One</Channel></Group></Channels></Site>";
}

void ModuleReadsTheLine(benchmark::State& state)
{
    kd::ModuleLibrary loader;
    if (!loader.Load(LOADER_MODULE)) {
        state.SkipWithError("the recognition module does not load");
        return;
    }
    const auto loadFromBuffer = loader.Find<LoadFromBufferFunction>("LoadFromBuffer");
    kd::XmlDocument site;
    site.LoadText(Site(), kd::XmlTextEncoding::Declared);
    const std::string page = "Channel: One\n27.12\n" + Line(static_cast<int>(state.range(0))) + "\n";
    const std::string output = "/dev/null";
    for (auto _ : state) {
        BufferRequest request{page.c_str(), output.c_str(), "", nullptr, {}, site.Raw(), nullptr, nullptr};
        benchmark::DoNotOptimize(loadFromBuffer(&request));
    }
}
BENCHMARK(ModuleReadsTheLine)->Arg(16)->Arg(20)->Arg(24)->Unit(benchmark::kMicrosecond);

void BacktrackingMatcherOnTheLine(benchmark::State& state)
{
    const std::regex pattern(kPattern, std::regex::ECMAScript | std::regex::optimize);
    const std::string line = Line(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::smatch match;
        benchmark::DoNotOptimize(std::regex_search(line, match, pattern));
    }
}
BENCHMARK(BacktrackingMatcherOnTheLine)->Arg(16)->Arg(20)->Arg(24)->Unit(benchmark::kMicrosecond);

} // namespace
