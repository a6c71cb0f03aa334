#pragma once
// The options page "Общие::Базы": the clean-up of the open database (kept in
// the database), its saving, and the common database (kept in the kernel;
// it reaches the kernel file only after OK). Without a database or a kernel
// their controls stay disabled and Apply leaves them alone.

#include "options/CKdOptionsStorePage.h"
#include "options/logic/CommonDatabasePath.h"
#include "ui/XrcLayout.h"

class CKdOptionsBasesPage : public CKdOptionsStorePage {
public:
    static constexpr int kId = 296;

    explicit CKdOptionsBasesPage(OptionsServices& services);

    void OnInitDialog() override;
    bool OnApply() override;

    static XrcLayout LayoutLookups();

private:
    void UpdateControls();
    void ChooseCommonDatabase();

    const CommonDatabasePath commonPath_;
    std::int32_t archiveSize_ = 0;
    std::int32_t autoSaveDuration_ = 0;
};
