#pragma once
// The payload types of WM_THREAD_DATA, by code:
//   1 StatusText, 3 UpdaterLine, 9 DuplicateSearchProgress: std::string, or
//     none (code 1: clear the status)
//   2 UpdatedKernel: CKdKernel
//   4 ProgramsDelivery, 5 ReviewsDelivery, 7 AdvicesDelivery,
//   8 StartTimeCorrections: the records of the same names (core/)
//   6 DownloadResult: no payload; the result code is the message's value
//   10 AutoExportDone: AutoExportResults
// and of WM_PROTOCOL_LINE: ProtocolLine.

#include <memory>
#include <string>
#include <vector>

class CKdAutoExport;
class CKdMovie;

// The scheduled exports a job ran, each with its new last-run time.
struct AutoExportResults {
    std::vector<std::shared_ptr<CKdAutoExport>> items;
};

// A status line of a review plug-in for the search log of the film it
// searches for. The film may have left the database since the line was
// made: the receiver looks for it before it writes.
struct ProtocolLine {
    CKdMovie* owner = nullptr;
    std::string text; // Windows-1251
};
