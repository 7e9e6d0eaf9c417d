// A profile directory shared with other local users ($XDG_CONFIG_HOME pointed at a shared place):
// another user can neither freeze the writer through the lock, nor block or read its writes
// through the temporary file, nor make it write elsewhere through a link; and the members of a
// shared profile's group keep it between them.
//
// The other users are unprivileged uids in forked children (setgid/setuid), so the tests need
// root to start from; they skip without it.
#include "OtherUser.h"
#include "ProfileTestSupport.h"

#include "platform/profile/ProfileStore.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using otheruser::AsUser;
using otheruser::Holder;
using otheruser::kMember1;
using otheruser::kMember2;
using otheruser::kNobody;
using otheruser::kShared;

class ProfileShared : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to act as other users";
        // A shared place: sticky and writable by all, as /tmp is.
        m_shared = m_dir.File("shared");
        ASSERT_EQ(::mkdir(m_shared.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(m_shared.c_str(), 01777), 0);
        ASSERT_EQ(::chmod(m_dir.Path().c_str(), 0755), 0);
        m_profile = m_shared + "/ZADAVIVI.INI";
    }
    ScratchDir m_dir;
    std::string m_shared;
    std::string m_profile;
};

struct LockCase {
    const char* name;
    // What another process does to the lock file (left 0644 by an older writer); 0: done.
    std::function<int(const std::string& lock)> hold;
    bool writeGoesThrough;
    profile::Fault fault; // when it does not
};

class ProfileSharedLock : public ProfileShared, public ::testing::WithParamInterface<LockCase> {};

// The writer waits a bounded time for a lock that another process holds, then fails with the
// message's reason; what only a reader of the lock file can do does not stop it at all.
TEST_P(ProfileSharedLock, AnotherProcessCannotFreezeTheWriter) {
    const LockCase& c = GetParam();
    const std::string before = "[S]\r\nK=old\r\n";
    WriteBytes(m_profile, before);
    const std::string lock = m_profile + ".lock";
    WriteBytes(lock, "");
    ASSERT_EQ(::chmod(lock.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(m_profile.c_str(), 0644), 0);

    Holder holder(kNobody, [&] { return c.hold(lock); });
    ASSERT_TRUE(holder.Holding());
    CProfileStore store(m_profile);
    store.SetLockWait(std::chrono::milliseconds(400));
    std::vector<CProfileStore::WriteFailure> told;
    store.SetWriteFailureHook([&](const CProfileStore::WriteFailure& f) { told.push_back(f); });
    const auto start = std::chrono::steady_clock::now();
    const bool written = store.WriteString("S", "K", "new").Ok();
    const bool again = store.WriteString("S", "K", "newer").Ok();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(10)) << "bounded, not frozen";
    if (c.writeGoesThrough) {
        EXPECT_TRUE(written && again);
        EXPECT_TRUE(told.empty());
        EXPECT_EQ(ReadBytes(m_profile), "[S]\r\nK=newer\r\n");
    } else {
        EXPECT_FALSE(written || again);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].fault, c.fault);
        EXPECT_EQ(ReadBytes(m_profile), before);
    }
    // The lock file is the user's own again: nobody else may open it from now on.
    struct stat st {};
    ASSERT_EQ(::stat(lock.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(
        AsUser(kNobody, kNobody, {}, [&] { return ::open(lock.c_str(), O_RDONLY) < 0 ? 0 : 1; }),
        0);

    holder.Release();
    EXPECT_TRUE(store.WriteString("S", "K", "after"));
    EXPECT_EQ(ReadBytes(m_profile), "[S]\r\nK=after\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Holders, ProfileSharedLock,
    ::testing::Values(
        // The old reader's lock: flock needs only read access. It is not the writers' lock now.
        LockCase{"FlockOfAReader",
                 [](const std::string& lock) {
                     const int fd = ::open(lock.c_str(), O_RDONLY);
                     return fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 0 : 1;
                 },
                 true, profile::Fault::File},
        // A read lock needs only read access too, and it keeps out a write lock on that file:
        // the writer's own lock file is replaced, and the reader keeps the old one to itself.
        LockCase{"ReadLockOfAReader",
                 [](const std::string& lock) {
                     const int fd = ::open(lock.c_str(), O_RDONLY);
                     struct flock l {};
                     l.l_type = F_RDLCK;
                     l.l_whence = SEEK_SET;
                     return fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &l) == 0 ? 0 : 1;
                 },
                 true, profile::Fault::File},
        // A reader cannot take the write lock at all.
        LockCase{"WriteLockOfAReader",
                 [](const std::string& lock) {
                     const int fd = ::open(lock.c_str(), O_RDONLY);
                     struct flock l {};
                     l.l_type = F_WRLCK;
                     l.l_whence = SEEK_SET;
                     return fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &l) != 0 ? 0 : 1;
                 },
                 true, profile::Fault::File}),
    [](const auto& info) { return std::string(info.param.name); });

// Another user's file of the old fixed temporary name does not block writes (its name is
// unpredictable now), and is left alone.
TEST_F(ProfileShared, AnotherUsersTemporaryFileDoesNotBlockWrites) {
    WriteBytes(m_profile, "[S]\r\nK=old\r\n");
    const std::string squatter = m_profile + ".tmp";
    ASSERT_EQ(AsUser(kNobody, kNobody, {},
                     [&] {
                         const int fd = ::open(squatter.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
                         return fd >= 0 && ::write(fd, "x", 1) == 1 ? 0 : 1;
                     }),
              0);
    CProfileStore store(m_profile);
    int calls = 0;
    store.SetWriteFailureHook([&](const CProfileStore::WriteFailure&) { ++calls; });
    EXPECT_TRUE(store.WriteString("S", "K", "new"));
    EXPECT_TRUE(store.WriteString("S", "L", "more"));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ReadBytes(m_profile), "[S]\r\nK=new\r\nL=more\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(squatter.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(ReadBytes(squatter), "x");
}

// The temporary files of many writes, seen by another process the moment each is made: none ever
// has more permission bits than the profile (0600), nor may another user open one.
TEST_F(ProfileShared, TemporaryFilesAreNeverOpenToOthers) {
    WriteBytes(m_profile, "[S]\r\nK=0\r\n" + std::string(64 * 1024, ';') + "\r\n");
    ASSERT_EQ(::chmod(m_profile.c_str(), 0600), 0);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, m_shared.c_str(), IN_CREATE), 0);
    const mode_t oldMask = ::umask(022); // a new file would be 0644
    const pid_t writer = ::fork();
    if (writer == 0) {
        CProfileStore store(m_profile);
        for (int i = 1; i <= 300; ++i)
            if (!store.WriteString("S", "K", std::to_string(i).c_str()))
                ::_exit(1);
        ::_exit(0);
    }
    ::umask(oldMask);
    int seen = 0, open = 0, readable = 0;
    alignas(inotify_event) char buffer[4096];
    for (bool running = true; running;) {
        running = ::waitpid(writer, nullptr, WNOHANG) == 0;
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            const std::string name = e->len ? e->name : "";
            if (name.rfind("ZADAVIVI.INI.tmp", 0) != 0)
                continue;
            struct stat st {};
            if (::stat((m_shared + "/" + name).c_str(), &st) != 0)
                continue; // renamed already
            ++seen;
            if ((st.st_mode & 0077) != 0)
                ++open;
            if ((st.st_mode & 0004) != 0)
                ++readable;
        }
    }
    ::close(watch);
    EXPECT_GT(seen, 0) << "no temporary file was caught in time; the check saw nothing";
    EXPECT_EQ(open, 0) << readable << " of " << seen << " readable by all";
    EXPECT_NE(ReadBytes(m_profile).find("K=300\r\n"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(m_profile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

struct LinkCase {
    const char* name;
    bool lockIsTheLink; // the lock file is the link, not the profile
    uid_t linkOwner;
    uid_t folderOwner;
    mode_t folderMode;
    bool followed; // written through
    // When not: why, told at start-up (another user's link in a shared folder, by the kernel's
    // rule; a folder that another user owns or may write, by the strict rule for folders).
    profile::Fault refused = profile::Fault::ForeignLink;
};

class ProfileSharedLink : public ProfileShared, public ::testing::WithParamInterface<LinkCase> {};

// A link in a sticky, world-writable folder is followed only when it is the user's own or the
// folder owner's, and written through only in a folder that no other user owns or may write;
// the user's own file that another user's link points at is never written. A lock file is never
// followed as a link.
TEST_P(ProfileSharedLink, AnotherUsersLinkIsNotFollowed) {
    const LinkCase& c = GetParam();
    const std::string victim = m_dir.File("bashrc");
    const std::string bashrc = "export PATH=/usr/bin\n";
    WriteBytes(victim, bashrc);
    const std::string folder = m_dir.File("place");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    const std::string profile = folder + "/ZADAVIVI.INI";
    const std::string link = c.lockIsTheLink ? profile + ".lock" : profile;
    if (c.lockIsTheLink)
        WriteBytes(profile, "[S]\r\nK=old\r\n");
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

    CProfileStore store(profile);
    std::vector<CProfileStore::WriteFailure> told;
    store.SetWriteFailureHook([&](const CProfileStore::WriteFailure& f) { told.push_back(f); });
    const bool written = store.WriteString("S", "K", "new").Ok();
    if (c.lockIsTheLink) {
        EXPECT_FALSE(written);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].fault, profile::Fault::LockFile);
        EXPECT_EQ(ReadBytes(profile), "[S]\r\nK=old\r\n");
    } else if (c.followed) {
        EXPECT_TRUE(written);
        EXPECT_FALSE(store.UnusableFile().has_value());
        EXPECT_EQ(ReadBytes(victim), bashrc + "[S]\r\nK=new\r\n");
        return;
    } else {
        ASSERT_TRUE(store.UnusableFile().has_value());
        EXPECT_EQ(store.UnusableFile()->fault, c.refused);
        if (c.refused == profile::Fault::ForeignLink) {
            EXPECT_EQ(store.GetString("S", "K", "default"), "default") << "not even read";
        } else {
            EXPECT_EQ(store.UnusableFile()->folder, folder);
        }
        EXPECT_FALSE(written);
        EXPECT_TRUE(told.empty()) << "told at start-up already";
    }
    EXPECT_EQ(ReadBytes(victim), bashrc);
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

INSTANTIATE_TEST_SUITE_P(
    Links, ProfileSharedLink,
    ::testing::Values(
        LinkCase{"OtherUsersLinkInASharedFolder", false, kNobody, 0, 01777, false},
        // Another user's shared folder: they may replace the user's link by one of theirs.
        LinkCase{"OwnLinkInAnotherUsersSharedFolder", false, 0, kMember1, 01777, false,
                 profile::Fault::UnsafeFolder},
        LinkCase{"FolderOwnersLinkInItsSharedFolder", false, kNobody, kNobody, 01777, false,
                 profile::Fault::UnsafeFolder},
        LinkCase{"OtherUsersLinkInAFolderWithoutStickyBit", false, kNobody, 0, 0777, false,
                 profile::Fault::UnsafeFolder},
        LinkCase{"OwnLinkInARootSharedFolder", false, 0, 0, 01777, true},
        LinkCase{"OwnLinkInOwnFolder", false, 0, 0, 0755, true},
        LinkCase{"OtherUsersLockLinkInASharedFolder", true, kNobody, 0, 01777, false},
        LinkCase{"OwnLockLink", true, 0, 0, 0755, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two members of a profile's group write it in turn: the file keeps its group and mode, so
// neither locks the other out, and the lock file is theirs to share.
TEST_F(ProfileShared, GroupMembersKeepTheSharedProfileBetweenThem) {
    const std::string team = m_dir.File("team");
    ASSERT_EQ(::mkdir(team.c_str(), 0700), 0);
    ASSERT_EQ(::chown(team.c_str(), kMember1, kShared), 0);
    ASSERT_EQ(::chmod(team.c_str(), 0770), 0); // no setgid bit: new files take the writer's group
    const std::string profile = team + "/ZADAVIVI.INI";
    WriteBytes(profile, "[S]\r\nA=0\r\n");
    ASSERT_EQ(::chown(profile.c_str(), kMember1, kShared), 0);
    ASSERT_EQ(::chmod(profile.c_str(), 0660), 0);

    for (int round = 0; round < 2; ++round) {
        for (const uid_t member : {kMember1, kMember2}) {
            SCOPED_TRACE("member " + std::to_string(member) + ", round " + std::to_string(round));
            const std::string key = "U" + std::to_string(member);
            EXPECT_EQ(AsUser(member, member, {kShared},
                             [&] {
                                 ::umask(077); // the group's bits come from the file, not the umask
                                 CProfileStore store(profile);
                                 return store.WriteString("S", key.c_str(),
                                                          std::to_string(round).c_str())
                                            ? 0
                                            : 1;
                             }),
                      0);
            struct stat st {};
            ASSERT_EQ(::stat(profile.c_str(), &st), 0);
            EXPECT_EQ(st.st_gid, kShared);
            EXPECT_EQ(st.st_mode & 07777, 0660u);
            ASSERT_EQ(::stat((profile + ".lock").c_str(), &st), 0);
            EXPECT_EQ(st.st_gid, kShared);
            EXPECT_EQ(st.st_mode & 07777, 0660u);
        }
    }
    EXPECT_EQ(ReadBytes(profile), "[S]\r\nA=0\r\nU64001=1\r\nU64002=1\r\n");
}

// Root writing a user's profile (the program started with sudo) leaves the lock file to the
// profile's owner, whose own writes go on; a lock file that the user may not open for writing
// (left by root before) is refused with its own reason, never used half.
TEST_F(ProfileShared, RootLeavesTheLockFileToTheProfilesOwner) {
    const std::string home = m_dir.File("home");
    ASSERT_EQ(::mkdir(home.c_str(), 0700), 0);
    ASSERT_EQ(::chown(home.c_str(), kNobody, kNobody), 0);
    const std::string profile = home + "/ZADAVIVI.INI";
    WriteBytes(profile, "[S]\r\nK=old\r\n");
    ASSERT_EQ(::chown(profile.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(profile.c_str(), 0600), 0);
    {
        CProfileStore asRoot(profile);
        ASSERT_TRUE(asRoot.WriteString("S", "K", "root"));
    }
    struct stat st {};
    ASSERT_EQ(::stat((profile + ".lock").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat(profile.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody) << "the profile stays the user's too";
    EXPECT_EQ(AsUser(kNobody, kNobody, {},
                     [&] {
                         CProfileStore store(profile);
                         return store.WriteString("S", "K", "user") ? 0 : 1;
                     }),
              0);
    EXPECT_EQ(ReadBytes(profile), "[S]\r\nK=user\r\n");

    // A lock file of root's that the user may only read.
    ASSERT_EQ(::chown((profile + ".lock").c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod((profile + ".lock").c_str(), 0644), 0);
    EXPECT_EQ(AsUser(kNobody, kNobody, {},
                     [&] {
                         CProfileStore store(profile);
                         int told = 0;
                         profile::Fault fault = profile::Fault::File;
                         store.SetWriteFailureHook([&](const CProfileStore::WriteFailure& f) {
                             ++told;
                             fault = f.fault;
                         });
                         if (store.WriteString("S", "K", "again"))
                             return 1;
                         return told == 1 && fault == profile::Fault::LockFile ? 0 : 2;
                     }),
              0);
    EXPECT_EQ(ReadBytes(profile), "[S]\r\nK=user\r\n");
}

} // namespace
