#pragma once
// Whether the folders on the way to the profile may be written through: a write goes into the
// profile's folder (a temporary file, the lock file, a rename), and a link on the way decides
// where that folder is. Another user who owns or may write a folder on the way could put a link
// there and turn the user's next keystroke into a write to a file of the user's own (their shell
// start-up file, say). So, as OpenSSH's strict modes have it for its key files, every folder on
// the way (and every folder a link on the way lies in) must be:
//  - owned by the user or by root (for root: also by the owner of the profile file, so root
//    may write a user's profile, as with sudo), and
//  - writable by nobody else, unless it has the sticky bit (as /tmp): then others may add
//    entries but not replace ours, so the entry taken from it must be owned as above, too.
// One exception: a profile its owner shares with a group (chgrp, chmod g+w on the file and its
// folder) may be written by the group's members. The folder that holds the file may then be
// another member's and writable by its group when the file is a regular file (not a link) of the
// folder's group, writable by that group: its members may write the file anyway, and nothing
// here follows a link in that folder (a rename replaces a name, never a link's target).
// A link the user made in a folder of their own is followed as before.

#include "platform/profile/ProfileFile.h"

#include <string>

namespace profile {

// Success, or EACCES with Fault::UnsafeFolder and the folder named. Missing folders (made later,
// the user's own) are fine. path may be relative (to the working directory).
DiskStatus CheckFoldersOnPath(const std::string& path);

} // namespace profile
