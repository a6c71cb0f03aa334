#pragma once
// What the application and document commands act on. None of it is owned;
// everything must outlive the command handlers.

class CKdApp;
class CKdDocument;
class CommandDialogs;
class DocumentFileCommands;
class DossierCommandTarget;
class FrameCommandTarget;
class GridCommandTarget;
class HistoryCommands;
class ProcessCommands;
class TreeCommandTarget;

struct CommandTargets {
    CKdApp& app;
    CKdDocument& document;
    ProcessCommands& processes;
    DocumentFileCommands& files;
    GridCommandTarget& grid;
    TreeCommandTarget& tree;
    DossierCommandTarget& dossier;
    FrameCommandTarget& frame;
    CommandDialogs& dialogs;
    HistoryCommands& history;
};
