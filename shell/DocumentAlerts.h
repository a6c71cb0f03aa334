#pragma once
// The alerts of the main frame that the document raises or clears.

#include <memory>
#include <vector>

class CKdTopic;
class CKdUpdate;

class DocumentAlerts {
public:
    virtual ~DocumentAlerts() = default;

    virtual void ClearAlerts() = 0;
    virtual void RaiseNewChannelsAlert() = 0;
    virtual void RaiseReminderAlert() = 0;
    // The notices of a merge and the programmes it added.
    virtual void RaiseNewProgramsAlert(std::vector<std::unique_ptr<CKdUpdate>>& updates,
                                       const std::vector<CKdTopic*>& added) = 0;
};
