#pragma once
// What Next on the new-database wizard's file page decides: the path of the
// database, whether the file is opened instead of made, and the common
// database switch of the recent-file settings. A new personal database needs
// a path and, when a file of that path exists already, the user's consent
// before the new database replaces it; opening an existing one needs a path;
// the corporate database lies at the kernel's path, else in the databases
// folder, and is opened when its file exists. Paths are Windows-1251.

#include <functional>
#include <string>

class DatabaseFileChoice {
public:
    enum class Verdict {
        // "Необходимо указать полный путь к файлу!": the page stays.
        NeedPath,
        // The file exists: replace it only when the user agrees.
        AskOverwrite,
        Go,
    };
    struct Outcome {
        Verdict verdict = Verdict::Go;
        std::string path;
        bool openExisting = false;
        bool useCommonDb = false;
    };
    using FileExists = std::function<bool(const std::string& path)>;

    // The databases folder ends with a separator.
    DatabaseFileChoice(std::string databasesFolder, FileExists exists);

    // The choice (CreateWizardContext::FileChoice), the typed path and the
    // kernel's common-database path.
    Outcome Decide(int choice, const std::string& typedPath, const std::string& commonDbPath) const;

    // The question asked before an existing file is replaced.
    static std::string OverwriteQuestion(const std::string& path);

private:
    std::string folder_;
    FileExists exists_;
};
