// Profiles beyond the size limit (kMaxProfileBytes, 256 MiB): refused with a reason that names
// their size, never read into memory, never replaced; a profile at the limit still opens. Sparse
// files, so a test of a terabyte costs nothing on the disk.
#include "ProfileTestSupport.h"

#include "platform/profile/ProfileStore.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <memory>

#include <string>

namespace {

struct SizeCase {
    const char* name;
    std::int64_t size;
    bool refused;
};

class ProfileSizeLimit : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ProfileSizeLimit, HugeProfilesAreRefusedWithTheirSize) {
    const SizeCase& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.File("ZADAVIVI.INI");
    // "[S]\r\nK=1\r\n" and then NUL bytes up to the size.
    WriteBytes(path, "[S]\r\nK=1\r\n");
    ASSERT_EQ(::truncate(path.c_str(), c.size), 0) << "the file system cannot hold the size";
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    CProfileStore store(path);
    std::vector<CProfileStore::WriteFailure> told;
    store.SetWriteFailureHook([&](const CProfileStore::WriteFailure& f) { told.push_back(f); });
    if (!c.refused) {
        EXPECT_FALSE(store.UnusableFile().has_value());
        EXPECT_EQ(store.GetString("S", "K", ""), "1");
        return;
    }
    ASSERT_TRUE(store.UnusableFile().has_value());
    const CProfileStore::WriteFailure& unusable = *store.UnusableFile();
    EXPECT_EQ(unusable.fault, profile::Fault::TooLarge);
    EXPECT_EQ(unusable.error, EFBIG);
    EXPECT_EQ(unusable.fileBytes, c.size);
    EXPECT_NE(unusable.reason.find(std::to_string(c.size) + " bytes"), std::string::npos)
        << unusable.reason;
    EXPECT_NE(unusable.reason.find("268435456"), std::string::npos) << unusable.reason;
    EXPECT_EQ(store.GetString("S", "K", "default"), "default") << "nothing of it is read";

    // A write fails (told at start-up: the same run, not told again) and leaves the file as it is.
    EXPECT_FALSE(store.WriteString("S", "K", "2"));
    EXPECT_TRUE(told.empty());
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(TemporaryFilesBeside(path), 0);
    // The batch printer's read-only store refuses it the same way.
    CProfileStore reader(path, CProfileStore::Access::ReadOnly);
    ASSERT_TRUE(reader.UnusableFile().has_value());
    EXPECT_EQ(reader.UnusableFile()->fault, profile::Fault::TooLarge);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ProfileSizeLimit,
    ::testing::Values(SizeCase{"AtTheLimit", profile::kMaxProfileBytes, false},
                      SizeCase{"OneByteOver", profile::kMaxProfileBytes + 1, true},
                      SizeCase{"FourGigabytes", std::int64_t{4} << 30, true},
                      SizeCase{"OneTerabyte", std::int64_t{1} << 40, true}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// A file that grows past the limit after it was opened (another program appending to it) is
// refused at the next look, and its old image is not kept as if it were the file.
TEST(ProfileSizeLimitGrowth, AFileThatGrowsPastTheLimitLaterIsRefused) {
    ScratchDir dir;
    const std::string path = dir.File("ZADAVIVI.INI");
    WriteBytes(path, "[S]\r\nK=1\r\n");
    CProfileStore store(path);
    EXPECT_EQ(store.GetString("S", "K", ""), "1");
    ASSERT_EQ(::truncate(path.c_str(), profile::kMaxProfileBytes * 2), 0);
    store.Revalidate();
    ASSERT_TRUE(store.UnusableFile().has_value());
    EXPECT_EQ(store.UnusableFile()->fault, profile::Fault::TooLarge);
    EXPECT_EQ(store.GetString("S", "K", "default"), "default");
    EXPECT_FALSE(store.WriteString("S", "K", "2"));
}

// Too little memory for a profile within the limit (a limit on the process's address space): the
// store reads defaults and tells why, a write fails; the program never aborts.
TEST(ProfileSizeLimitMemory, TooLittleMemoryIsAFailureNotAnAbort) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||                         \
    __has_feature(memory_sanitizer)
#define ZADAVIVI_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(ZADAVIVI_SANITIZED)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";
#else
    ScratchDir dir;
    const std::string path = dir.File("ZADAVIVI.INI");
    WriteBytes(path, "[S]\r\nK=1\r\n");
    ASSERT_EQ(::truncate(path.c_str(), 200 << 20), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Room for what the process maps now and 64 MiB more: not for the 200 MB file.
        long long mapped = 0;
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmSize:", 0) == 0)
                mapped = std::atoll(line.c_str() + 7) * 1024;
        const rlimit limit{static_cast<rlim_t>(mapped + (64 << 20)),
                           static_cast<rlim_t>(mapped + (64 << 20))};
        if (mapped == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(3);
        CProfileStore store(path);
        const bool told = store.UnusableFile() && store.UnusableFile()->error == ENOMEM;
        const bool defaults = store.GetString("S", "K", "d") == "d";
        const bool refused = !store.WriteString("S", "K", "2");
        ::_exit(told && defaults && refused ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_size, 200 << 20) << "the file is left as it was";
#endif
}

} // namespace
