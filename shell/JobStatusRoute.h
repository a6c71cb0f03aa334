#pragma once
// Where a status text a job posted goes: the job-status pane of the status
// bar and the programme job's log in the process manager. Texts are
// Windows-1251.

#include <string>

struct JobStatusRoute {
    // Not for a text beginning with "...".
    bool showInPane;
    // Not for the analysis and export progress texts ("Идёт анализ...",
    // "Идёт экспорт..."), which would flood the log.
    bool addToLog;

    static JobStatusRoute Of(const std::string& text);
};
