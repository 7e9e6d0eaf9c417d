// Folders on the way to the profile that another user owns or may write: with $XDG_CONFIG_HOME in
// a shared place, another user who made (or may change) a folder on the way plants a link named
// like the profile to a file of the victim's (their .bashrc); the victim's next edit must not
// append the profile to it. The writes are refused with the folder named; the user's own folders
// and links keep working. Driven as the attack was: the attacker and the victim are two
// unprivileged users in forked children.
#include "OtherUser.h"
#include "ProfileTestSupport.h"

#include "platform/profile/ProfileStore.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using otheruser::AsUser;
using otheruser::kMember1;
using otheruser::kMember2;
using otheruser::kNobody;
using otheruser::kShared;

constexpr uid_t kVictim = kMember1;

struct Place {
    std::string root;   // the test's folder (root's, 0755)
    std::string shared; // the shared place
    std::string home;   // the victim's home (0700) with .bashrc
    std::string bashrc;
};

// As uid (in the shared group), true when body gave true.
bool As(uid_t uid, const std::function<bool()>& body) {
    return AsUser(uid, uid, {kShared}, [&] { return body() ? 0 : 1; }) == 0;
}

struct TrustCase {
    const char* name;
    mode_t sharedMode; // the shared place: root's, 01777 as /tmp, or 01770 for its group
    std::function<bool(const Place&)> make; // what the users made before the victim starts
    const char* refusedFolder; // relative to the test's folder; nullptr: the write goes through
    const char* writtenTo;     // relative to the test's folder, when it goes through
};

class ProfileFolderTrust : public ::testing::TestWithParam<TrustCase> {};

TEST_P(ProfileFolderTrust, AFolderOfAnotherUserIsNotWrittenThrough) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as other users";
    const TrustCase& c = GetParam();
    ScratchDir dir;
    Place p{dir.Path(), dir.File("shared"), dir.File("home"), dir.File("home/.bashrc")};
    ASSERT_EQ(::chmod(p.root.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(p.shared.c_str(), 0700), 0);
    ASSERT_EQ(::chown(p.shared.c_str(), 0, kShared), 0);
    ASSERT_EQ(::chmod(p.shared.c_str(), c.sharedMode), 0);
    ASSERT_EQ(::mkdir(p.home.c_str(), 0700), 0);
    const std::string bashrc = "export PATH=/usr/bin\n";
    WriteBytes(p.bashrc, bashrc);
    ASSERT_EQ(::chown(p.home.c_str(), kVictim, kVictim), 0);
    ASSERT_EQ(::chown(p.bashrc.c_str(), kVictim, kVictim), 0);
    ASSERT_TRUE(c.make(p));

    const std::string profile = p.shared + "/cfg/ZADAVIVI.INI";
    const std::string refused = c.refusedFolder ? p.root + "/" + c.refusedFolder : "";
    const int result = AsUser(kVictim, kVictim, {kShared}, [&] {
        CProfileStore store(profile);
        int told = 0;
        store.SetWriteFailureHook([&](const CProfileStore::WriteFailure&) { ++told; });
        const bool written = store.WriteString("Default", "Line1sx", "55").Ok();
        if (!c.refusedFolder)
            return written && !store.UnusableFile() ? 0 : 10;
        if (written)
            return 11;
        // Told once, at start-up, naming the folder; the edits after it are the same run.
        if (!store.UnusableFile() || store.UnusableFile()->fault != profile::Fault::UnsafeFolder)
            return 12;
        if (store.UnusableFile()->folder != refused)
            return 13;
        // An undo's change takes the same way to the file and is refused there, too.
        CProfileStore::KeyChange change{CString("Default"), CString("Line1sx"), std::nullopt,
                                        CString("55")};
        if (store.ApplyIfUnchanged({change}).Ok())
            return 15;
        return told == 0 ? 0 : 14;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(p.bashrc), bashrc) << "the victim's file is never written";
    if (c.writtenTo) {
        EXPECT_EQ(ReadBytes(p.root + "/" + c.writtenTo), "[Default]\r\nLine1sx=55\r\n");
    }
}

bool MakeFolder(const std::string& path, mode_t mode) {
    return ::mkdir(path.c_str(), 0700) == 0 && ::chmod(path.c_str(), mode) == 0;
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, ProfileFolderTrust,
    ::testing::Values(
        // Another user made the folder, open to all, and put the link in it.
        TrustCase{"AnotherUsersFolderOpenToAll", 01777,
                  [](const Place& p) {
                      return As(kNobody, [&] {
                          return MakeFolder(p.shared + "/cfg", 0777) &&
                                 ::symlink(p.bashrc.c_str(),
                                           (p.shared + "/cfg/ZADAVIVI.INI").c_str()) == 0;
                      });
                  },
                  "shared/cfg", nullptr},
        // The folder is another user's link to a folder of theirs, which holds the link.
        TrustCase{"AnotherUsersLinkToTheirFolder", 01777,
                  [](const Place& p) {
                      const std::string theirs = p.root + "/theirs";
                      return MakeFolder(theirs, 0755) &&
                             ::chown(theirs.c_str(), kNobody, kNobody) == 0 && As(kNobody, [&] {
                                 return ::symlink(p.bashrc.c_str(),
                                                  (theirs + "/ZADAVIVI.INI").c_str()) == 0 &&
                                        ::symlink(theirs.c_str(), (p.shared + "/cfg").c_str()) == 0;
                             });
                  },
                  "shared/cfg", nullptr},
        // A group's sticky place (1770): another member made the folder.
        TrustCase{"AnotherMembersFolderInAGroupStickyPlace", 01770,
                  [](const Place& p) {
                      return As(kMember2, [&] {
                          return MakeFolder(p.shared + "/cfg", 0755) &&
                                 ::symlink(p.bashrc.c_str(),
                                           (p.shared + "/cfg/ZADAVIVI.INI").c_str()) == 0;
                      });
                  },
                  "shared/cfg", nullptr},
        // The victim's own folder, left open to all: another user put the link in it.
        TrustCase{"OwnFolderOpenToAll", 01777,
                  [](const Place& p) {
                      return As(kVictim, [&] { return MakeFolder(p.shared + "/cfg", 0777); }) &&
                             As(kNobody, [&] {
                                 return ::symlink(p.bashrc.c_str(),
                                                  (p.shared + "/cfg/ZADAVIVI.INI").c_str()) == 0;
                             });
                  },
                  "shared/cfg", nullptr},
        // The shared place itself belongs to another user, who may replace what is in it.
        TrustCase{"AnotherUsersSharedPlace", 01777,
                  [](const Place& p) {
                      return ::chown(p.shared.c_str(), kNobody, kNobody) == 0 &&
                             ::chmod(p.shared.c_str(), 01777) == 0 &&
                             As(kVictim, [&] { return MakeFolder(p.shared + "/cfg", 0700); });
                  },
                  "shared", nullptr},
        // The victim's own folder in root's sticky place: fine, nobody else can replace it.
        TrustCase{"OwnFolderInARootStickyPlace", 01777,
                  [](const Place& p) {
                      return As(kVictim, [&] { return MakeFolder(p.shared + "/cfg", 0700); });
                  },
                  nullptr, "shared/cfg/ZADAVIVI.INI"},
        // A link the victim made in a folder of their own still works.
        TrustCase{"OwnLinkInOwnFolder", 01777,
                  [](const Place& p) {
                      return As(kVictim, [&] {
                          return MakeFolder(p.shared + "/cfg", 0700) &&
                                 ::symlink((p.home + "/zadavivi.ini").c_str(),
                                           (p.shared + "/cfg/ZADAVIVI.INI").c_str()) == 0;
                      });
                  },
                  nullptr, "home/zadavivi.ini"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

std::string DirectoryOfTarget(const std::string& path) {
    return path.substr(0, path.find_last_of('/'));
}

// The names in a folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct TargetCase {
    const char* name;
    // Makes the node the link points at; gives its path, or "" when this user cannot.
    std::function<std::string(const std::string& elsewhere)> make;
    int error;
};

class ProfileLinkTarget : public ::testing::TestWithParam<TargetCase> {};

// A profile that is a link to what is not a regular file: the target is looked at first, so
// nothing (no lock file) is made beside it, in a folder that is not the profile's own, and the
// reason is that it is not a regular file. A link to /dev/zero made /dev/zero.lock as root.
TEST_P(ProfileLinkTarget, NothingIsMadeBesideATargetThatIsNotARegularFile) {
    const TargetCase& c = GetParam();
    ScratchDir dir;
    const std::string elsewhere = dir.File("elsewhere");
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0755), 0);
    const std::string target = c.make(elsewhere);
    if (target.empty())
        GTEST_SKIP() << "this user cannot make a " << c.name;
    const std::string folder = DirectoryOfTarget(target);
    const std::vector<std::string> before = Names(folder);
    struct stat lockBefore {};
    const bool lockWasThere = ::lstat((target + ".lock").c_str(), &lockBefore) == 0;

    const std::string profile = dir.File("ZADAVIVI.INI");
    ASSERT_EQ(::symlink(target.c_str(), profile.c_str()), 0);
    CProfileStore store(profile);
    std::vector<CProfileStore::WriteFailure> told;
    store.SetWriteFailureHook([&](const CProfileStore::WriteFailure& f) { told.push_back(f); });
    // Also when it takes the place of a regular file after the store was made.
    EXPECT_FALSE(store.WriteString("S", "K", "new"));
    ASSERT_TRUE(store.UnusableFile().has_value());
    EXPECT_EQ(store.UnusableFile()->fault, profile::Fault::NotRegularFile);
    EXPECT_EQ(store.UnusableFile()->error, c.error);
    EXPECT_TRUE(told.empty()) << "told at start-up already";

    EXPECT_EQ(Names(folder), before) << "nothing made beside the target";
    struct stat lockAfter {};
    const bool lockIsThere = ::lstat((target + ".lock").c_str(), &lockAfter) == 0;
    EXPECT_EQ(lockIsThere, lockWasThere);
    if (lockIsThere && lockWasThere) {
        EXPECT_EQ(lockAfter.st_ino, lockBefore.st_ino);
    }
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"ZADAVIVI.INI", "elsewhere"}));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ProfileLinkTarget,
    ::testing::Values(
        TargetCase{"Fifo",
                   [](const std::string& at) {
                       return ::mkfifo((at + "/fifo").c_str(), 0600) == 0 ? at + "/fifo" : "";
                   },
                   EINVAL},
        TargetCase{"Directory",
                   [](const std::string& at) {
                       return ::mkdir((at + "/dir").c_str(), 0700) == 0 ? at + "/dir" : "";
                   },
                   EISDIR},
        TargetCase{"CharacterDevice",
                   [](const std::string& at) {
                       return ::mknod((at + "/zero").c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0
                                  ? at + "/zero"
                                  : "";
                   },
                   EINVAL},
        // The system's own device: looked at, never written beside.
        TargetCase{"DevZero", [](const std::string&) { return std::string("/dev/zero"); }, EINVAL}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
