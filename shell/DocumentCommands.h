#pragma once
// The commands of the programme database document, which the frame routes
// here before the application's: most go on to the view that owns the data
// (grid, tree, dossier pane) or to the history; the document carries out
// four itself: the channel subscription, the auto-selection settings, the
// export wizard and the statistics. Each comes with its enabling rule.

#include <cstdint>

#include "shell/CommandState.h"
#include "shell/CommandTable.h"
#include "shell/CommandTargets.h"

class DocumentCommands {
public:
    explicit DocumentCommands(const CommandTargets& targets);
    DocumentCommands(const DocumentCommands&) = delete;
    DocumentCommands& operator=(const DocumentCommands&) = delete;

    bool Handles(int id) const { return table_.Handles(id); }
    // Nothing when the command is disabled.
    void Execute(int id) { table_.Execute(id); }
    CommandState GetState(int id) const { return table_.GetState(id); }

private:
    void AddCommands();
    void OnChannels();
    void OnAutoSelection();
    void OnExport();
    void OnStatistics();
    // Asks first when more than one row is selected; false when declined.
    bool ConfirmForSelection(const char* question) const;

    bool InProgrammes() const;
    bool HasProgrammes() const;
    // The encyclopedia modes while the dossier pane shows a film of it.
    bool CanBookmark() const;

    CommandTargets targets_;
    CommandTable table_;
};
