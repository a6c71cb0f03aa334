/*
 * Forwards each file command to the controller and drops its result, so the caller does not learn
 * of a cancelled or failed open or save.
 */
#pragma once
// The commands' view of the single-document controller.

#include "shell/DocumentController.h"
#include "shell/DocumentFileCommands.h"

class ControllerFileCommands : public DocumentFileCommands {
public:
    explicit ControllerFileCommands(DocumentController& controller) : controller_(controller) {}

    void New() override { controller_.New(); }
    void Open() override { controller_.OpenChosen(); }
    void Save() override { controller_.Save(); }
    void SaveAs() override { controller_.SaveAs(); }
    void OpenRecent(std::size_t index) override { controller_.OpenRecent(index); }

private:
    // Not owned; must outlive this object.
    DocumentController& controller_;
};
