#pragma once
// The options page "Сеть::Прокси-сервер": the HTTP proxy of the downloads.
// The password goes into the settings only in the protected form; when it
// cannot be protected the page writes nothing and says so.

#include "options/CKdOptionsStorePage.h"
#include "ui/XrcLayout.h"

class CKdOptionsProxyPage : public CKdOptionsStorePage {
public:
    static constexpr int kId = 299;

    explicit CKdOptionsProxyPage(OptionsServices& services);

    void OnInitDialog() override;
    bool OnApply() override;

    static XrcLayout LayoutLookups();

private:
    void UpdateControls();

    std::int32_t port_ = 0;
};
