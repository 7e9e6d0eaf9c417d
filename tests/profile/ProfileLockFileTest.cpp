// Lock files planted, left or outgrown: another user's lock file made first in a shared folder is
// refused at once (never waited for); the user's own, left readable by an older writer and held
// by a reader's read lock, is replaced so that no writer waits on it; and a profile whose owner
// shared it with a group after writing it once (its lock file still 0600) can be written by the
// other members at once. Driven as the attacks were: other users in forked children.
#include "OtherUser.h"
#include "ProfileTestSupport.h"

#include "platform/profile/ProfileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using otheruser::AsUser;
using otheruser::Holder;
using otheruser::kMember1;
using otheruser::kMember2;
using otheruser::kNobody;
using otheruser::kShared;

bool TakeLock(int fd, short type) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    return fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

struct PlantCase {
    const char* name;
    // What the writer's older version left at the lock path, if anything (as root, the writer).
    std::function<bool(const std::string& lock)> left;
    // What the other user does to the lock path (kept while the write runs).
    std::function<bool(const std::string& lock)> plant;
    bool written;
    profile::Fault fault; // when not written
};

class ProfileLockPlanted : public ::testing::TestWithParam<PlantCase> {};

TEST_P(ProfileLockPlanted, APlantedOrLeftLockFileNeitherFreezesNorFailsTheWriter) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as other users";
    const PlantCase& c = GetParam();
    ScratchDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    // A shared place, sticky and writable by all, as /tmp is.
    const std::string shared = dir.File("shared");
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string profile = shared + "/ZADAVIVI.INI";
    const std::string lock = profile + ".lock";
    const std::string before = "[S]\r\nK=old\r\n";
    WriteBytes(profile, before);
    ASSERT_EQ(::chmod(profile.c_str(), 0644), 0);
    if (c.left) {
        ASSERT_TRUE(c.left(lock));
    }
    Holder holder(kNobody, [&] { return c.plant(lock) ? 0 : 1; });
    ASSERT_TRUE(holder.Holding());

    // Two writers in turn, each a process of its own, each with a long wait: a lock file the
    // writer waited on would show as Fault::LockHeld after a minute, not as an answer at once.
    for (int writer = 0; writer < 2; ++writer) {
        SCOPED_TRACE("writer " + std::to_string(writer));
        const std::string value = "new" + std::to_string(writer);
        const int result = AsUser(0, 0, {}, [&] {
            CProfileStore store(profile);
            store.SetLockWait(std::chrono::seconds(60));
            CProfileStore::WriteFailure failure;
            int told = 0;
            store.SetWriteFailureHook([&](const CProfileStore::WriteFailure& f) {
                failure = f;
                ++told;
            });
            const bool written = store.WriteString("S", "K", value.c_str()).Ok();
            if (written != c.written)
                return 10;
            if (written)
                return told == 0 ? 0 : 11;
            if (told != 1 || failure.fault != c.fault)
                return 12;
            return failure.fault != profile::Fault::ForeignLockFile || failure.folder == lock ? 0
                                                                                              : 13;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(ReadBytes(profile), c.written ? "[S]\r\nK=" + value + "\r\n" : before);
    }
    struct stat st {};
    ASSERT_EQ(::lstat(lock.c_str(), &st), 0);
    if (c.written) {
        // The lock file now in place is the writer's, open to nobody else.
        EXPECT_EQ(st.st_uid, 0u);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    } else {
        EXPECT_EQ(st.st_uid, kNobody) << "the other user's file is left alone";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locks, ProfileLockPlanted,
    ::testing::Values(
        // Another user made the lock file first (theirs, open to all) and holds a lock on it.
        PlantCase{"AnotherUsersLockFileHeld", nullptr,
                  [](const std::string& lock) {
                      const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
                      return ::fchmod(fd, 0666) == 0 && TakeLock(fd, F_WRLCK);
                  },
                  false, profile::Fault::ForeignLockFile},
        // The same, not held yet: theirs to hold whenever they like, so refused too.
        PlantCase{"AnotherUsersLockFileNotHeld", nullptr,
                  [](const std::string& lock) {
                      const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
                      return fd >= 0 && ::fchmod(fd, 0666) == 0;
                  },
                  false, profile::Fault::ForeignLockFile},
        // The writer's own lock file, left 0644 by an older writer; a reader holds a read lock
        // on it, which keeps out every write lock on that file.
        PlantCase{"OwnOldReadableLockWithAReadersLock",
                  [](const std::string& lock) {
                      const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
                      const bool made = fd >= 0 && ::fchmod(fd, 0644) == 0;
                      ::close(fd);
                      return made;
                  },
                  [](const std::string& lock) {
                      return TakeLock(::open(lock.c_str(), O_RDONLY), F_RDLCK);
                  },
                  true, profile::Fault::File}),
    [](const auto& info) { return std::string(info.param.name); });

// The owner writes the profile once (its lock file 0600, the owner's), then shares the profile
// and its folder with a group (chgrp, chmod g+w): the other member's write goes through at once,
// the lock file follows the profile's group and mode, and the two write in turn from then on.
TEST(ProfileLockShared, AProfileSharedAfterItsFirstWriteIsWritableByTheGroupAtOnce) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as other users";
    ScratchDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string team = dir.File("team");
    ASSERT_EQ(::mkdir(team.c_str(), 0700), 0);
    ASSERT_EQ(::chown(team.c_str(), kMember1, kMember1), 0);
    const std::string profile = team + "/ZADAVIVI.INI";
    const std::string lock = profile + ".lock";
    const auto write = [&](uid_t member, const char* key) {
        return AsUser(member, member, {kShared}, [&] {
            ::umask(077);
            CProfileStore store(profile);
            store.SetLockWait(std::chrono::seconds(60));
            return store.WriteString("S", key, "1") ? 0 : 1;
        });
    };
    ASSERT_EQ(write(kMember1, "Owner"), 0);
    struct stat st {};
    ASSERT_EQ(::stat(lock.c_str(), &st), 0);
    ASSERT_EQ(st.st_mode & 07777, 0600u) << "the owner's lock file, before the profile is shared";

    // The owner shares it, as a user would.
    ASSERT_EQ(AsUser(kMember1, kMember1, {kShared},
                     [&] {
                         return ::chown(team.c_str(), -1, kShared) == 0 &&
                                        ::chmod(team.c_str(), 0770) == 0 &&
                                        ::chown(profile.c_str(), -1, kShared) == 0 &&
                                        ::chmod(profile.c_str(), 0660) == 0
                                    ? 0
                                    : 1;
                     }),
              0);
    EXPECT_EQ(write(kMember2, "Member"), 0) << "the other member writes before the owner does";
    ASSERT_EQ(::stat(lock.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, kShared);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(write(kMember1, "Owner2"), 0);
    EXPECT_EQ(write(kMember2, "Member2"), 0);
    EXPECT_EQ(ReadBytes(profile), "[S]\r\nOwner=1\r\nMember=1\r\nOwner2=1\r\nMember2=1\r\n");
    ASSERT_EQ(::stat(profile.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, kShared);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    // No lock file left half made beside it.
    int left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(team))
        if (entry.path().filename().string().find(".lock.new-") != std::string::npos)
            ++left;
    EXPECT_EQ(left, 0);
}

// A writer killed while it put a new lock file in place leaves "<name>.lock.new-…": the next
// write clears the user's own, never another user's, and never a name of another shape.
TEST(ProfileLockStale, AHalfMadeLockFileOfOursIsClearedByTheNextWrite) {
    ScratchDir dir;
    const std::string profile = dir.File("ZADAVIVI.INI");
    WriteBytes(profile, "[S]\r\nK=old\r\n");
    const std::string ours = profile + ".lock.new-0123456789abcdef";
    const std::string other = profile + ".lock.new-notrandomdigits";
    WriteBytes(ours, "");
    WriteBytes(other, "");
    const bool root = ::geteuid() == 0;
    const std::string theirs = profile + ".lock.new-fedcba9876543210";
    if (root) {
        WriteBytes(theirs, "");
        ASSERT_EQ(::chown(theirs.c_str(), kNobody, kNobody), 0);
    }
    CProfileStore store(profile);
    ASSERT_TRUE(store.WriteString("S", "K", "new"));
    EXPECT_NE(::access(ours.c_str(), F_OK), 0) << "the user's own is cleared";
    EXPECT_EQ(::access(other.c_str(), F_OK), 0) << "a name of another shape is left alone";
    if (root) {
        EXPECT_EQ(::access(theirs.c_str(), F_OK), 0) << "another user's is left alone";
    }
}

} // namespace
