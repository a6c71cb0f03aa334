#pragma once
// What the settings file is written from and read into: the settings store
// with the application's cache of it (and the kernel, the bookmarks and the
// scheduled exports the application holds), the open database, the protector
// of the proxy password, and the records other parts of the program plug in.
// Nothing here is owned.

#include "platform/protect/SecretProtector.h"
#include "shell/CKdApp.h"
#include "shell/SettingsListXml.h"

class CKdBase;

struct SettingsXmlModel {
    CKdApp& app;
    const kd::SecretProtector& protector;
    // The open database; without one the file has no database part.
    CKdBase* database = nullptr;
    // Unset while their records are not part of the program: the export
    // leaves their elements out, the import refuses elements holding
    // entries it cannot read.
    const SettingsListXml* autoExports = nullptr;
    const SettingsListXml* filters = nullptr;
};
