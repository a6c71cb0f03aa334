#pragma once
// The name of an entry of an incoming ZIP or RAR archive, in Windows-1251
// and reduced to its last part. Old Russian archives store names in the DOS
// code page (866); newer ones in UTF-8 (ZIP's UTF-8 flag, RAR's Unicode
// names). The archive reader hands a ZIP name without the flag over as if
// it were DOS Latin (437), so such a name is taken back to its bytes first.

#include <string>

struct archive_entry;

// Empty when the entry has no name, or its name ends in a separator.
std::string ArchiveEntryName(archive_entry* entry, bool zip);

// The same for a name as the reader gave it: utf8 its UTF-8 form (null when
// it has none), raw its own bytes.
std::string DecodeArchiveEntryName(const char* utf8, const char* raw, bool zip);
