#pragma once
// The about box "О программе": the program's name and version, links to the
// maker's web site and mail address, the program's picture and "Закрыть".
// F1 opens the help topic "about.htm".

#include <string>

#include <wx/dialog.h>

class CKdAboutDialog : public wxDialog {
public:
    // Control ids.
    enum {
        kCloseButton = 1,
        kText = 1245,
        kSiteLabel = 1514,
        kMailLabel = 1515,
        kSiteLink = 1338,
        kMailLink = 1339,
        kPicture = 239,
    };
    static constexpr const char* kHelpTopic = "about.htm";

    // The program folder (as CKdApp gives it), the site's address and the
    // mail address are Windows-1251; the two addresses are settings of the
    // product.
    CKdAboutDialog(wxWindow* parent, std::string programFolder, const std::string& siteUrl,
                   const std::string& mailAddress);

    // Opens the help topic in the browser; false when the page is missing or
    // nothing opened it.
    bool ShowHelp() const;

    // The site's host name: the address without its scheme, port and path
    // ("https://www.example.org:8080/a" gives "www.example.org").
    static std::string HostName(const std::string& url);

private:
    const std::string programFolder_;
};
