// kadrum-export --home DIR --database FILE --first YYYY-MM-DD --last YYYY-MM-DD
//               (--jtv | --template FILE --mode ID) [--filter TITLE] [--today YYYY-MM-DD] OUT
//
// Runs one export of the database file of the program folder DIR, as the
// export wizard and the scheduled exports do, into the file OUT (the folder
// OUT for JTV). The export filters and parts of the day come from the
// user's settings; --today sets the clock to noon of that day. Messages go to the standard error stream. The exit
// status is 1 when the export failed, 2 on wrong arguments.
#include <cstdio>
#include <string>
#include <vector>

#include "../ExportCommand.h"
#include "core/TvDate.h"
#include "platform/settings/FileSettingsStore.h"

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<ExportCommand> command =
        ExportCommand::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!command) {
        std::fprintf(stderr, "kadrum-export: %s\n%s", error.c_str(), ExportCommand::kUsage);
        return 2;
    }
    if (command->today)
        SetClock([today = *command->today] { return today; });
    // Read only: nothing is written back.
    const kd::FileSettingsStore settings;
    std::vector<std::string> messages;
    const bool exported = command->Run(settings, messages);
    for (const std::string& message : messages)
        std::fprintf(stderr, "kadrum-export: %s\n", message.c_str());
    return exported ? 0 : 1;
}
