#pragma once
// Pages of the test sheets: a two-page wizard that asks a name and a choice,
// a page that runs a job, and options pages that each keep one number in a
// store. Every handler call is logged, so tests see the order.

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "options/CKdOptionsPage.h"
#include "options/CKdWizardPage.h"

namespace kd {
class JobBridge;
} // namespace kd

void LoadTestPagesXrc();

struct TestWizardContext {
    std::string name; // Windows-1251
    bool remember = false;
    std::vector<std::string> calls;
};

class NamePage : public CKdWizardPage {
public:
    static constexpr int kId = 90001;
    explicit NamePage(TestWizardContext& context);

    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;
    bool OnKillActive() override;

private:
    TestWizardContext& context_;
};

class RememberPage : public CKdWizardPage {
public:
    static constexpr int kId = 90002;
    explicit RememberPage(TestWizardContext& context);

    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardBack() override;
    bool OnKillActive() override;
    bool OnWizardFinish() override;

private:
    TestWizardContext& context_;
};

// Starts a job when shown that reports two lines and its end to the page;
// at the end the page presses Finish itself.
class JobPage : public CKdWizardPage {
public:
    static constexpr int kId = 90003;
    explicit JobPage(kd::JobBridge& bridge);
    ~JobPage() override;

    bool OnSetActive() override;
    void HandleJobMessage(kd::JobMessage& message) override;

    const std::vector<std::string>& GetLines() const { return lines_; }
    bool HasEnded() const { return ended_; }

private:
    kd::JobBridge& bridge_;
    std::thread job_;
    std::vector<std::string> lines_;
    bool ended_ = false;
};

// One number under the page's key; a page that asks for a positive number
// refuses anything else.
class NumberPage : public CKdOptionsPage {
public:
    NumberPage(int id, const char* caption, std::string key, bool positive, std::map<std::string, std::string>& store,
               std::vector<std::string>& applied);

    void OnInitDialog() override;
    bool OnApply() override;

private:
    std::string key_;
    bool positive_;
    std::map<std::string, std::string>& store_;
    std::vector<std::string>& applied_;
};
