#pragma once
// Puts listing files the user chose into the incoming cache folder, where the
// programme job recognises them. Each file is copied, never moved, under a
// new unique name beginning with "imp" that keeps the file's own name after
// it (ImportedFileName), so that the halves of a JTV pair still find each
// other. The copy is written in the staging
// folder first and renamed into the incoming folder only when complete, so
// the job never reads half a file; a name already taken there is never
// replaced. Both folders must lie on one file system.
//
// Paths and folders are Windows-1251 texts; the folders end with "/" and are
// made when missing.

#include <string>
#include <vector>

// The paths of the queued copies, in the order of the files; a file that
// cannot be copied is left out.
std::vector<std::string> QueueListingFiles(const std::vector<std::string>& files, const std::string& stagingFolder,
                                           const std::string& incomingFolder);
