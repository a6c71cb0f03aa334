#pragma once
// The scheduled-export job: writes the due exports one by one on a thread of
// its own and hands the entries back to the main window with their new
// last-attempt times (data code 10), whatever each run gave. Its status
// texts (data code 1) say that it exports and, in the process log, why a run
// failed.
//
// Every run arrives prepared (AutoExportRun): the job reads nothing of the
// database, the kernel or the encyclopedia, so the windows may go on using
// them while it writes.

#include <memory>
#include <vector>

#include "loading/CKdThreadLight.h"
#include "printing/AutoExportRun.h"

class CKdAutoExport;

class CKdThreadAutoExport : public CKdThreadLight {
public:
    struct Item {
        // The job's own copy of the entry; its last attempt is stamped.
        std::shared_ptr<CKdAutoExport> entry;
        AutoExportRun run;
    };

    CKdThreadAutoExport(const JobEnvironment& environment, kd::TargetId target, std::vector<Item> items);

    JobKind Kind() const override { return JobKind::AutoExport; }

protected:
    int Run() override;

private:
    void PostStatus(std::unique_ptr<std::string> text);

    std::vector<Item> items_;
};
