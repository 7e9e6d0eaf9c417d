/*
 * Checks how a call's outcome is carried: a Status is done or holds a Failure with what, reason
 * and error number, and a Result holds a value or such a failure. Values, failures and statuses
 * convert implicitly, so each can be assigned directly.
 */
#include "platform/Status.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

TEST(Status, DoneHasNoFailureText) {
    Status done;
    EXPECT_TRUE(done.Ok());
    EXPECT_TRUE(static_cast<bool>(done));
    EXPECT_EQ(done.Text(), "");
}

TEST(Status, FailureTextJoinsWhatAndReason) {
    struct Case {
        Failure failure;
        const char* text;
    };
    // The ": " stands only between two parts that are both there, and the error number stays out
    // of the text; Error() still gives it.
    const Case cases[] = {
        {{"/tmp/out.pdf", "No space left on device", ENOSPC},
         "/tmp/out.pdf: No space left on device"},
        {{"", "the printer refused the job", 0}, "the printer refused the job"},
        {{"/tmp/out.pdf", "", 0}, "/tmp/out.pdf"},
    };
    for (const Case& c : cases) {
        Status failed = c.failure;
        EXPECT_FALSE(failed.Ok());
        EXPECT_EQ(failed.Text(), c.text);
        EXPECT_EQ(failed.Error().error, c.failure.error);
    }
}

TEST(Status, FromErrnoKeepsTheNumberAndTheSystemsWords) {
    Status failed = Status::FromErrno("/dev/full", ENOSPC);
    ASSERT_FALSE(failed.Ok());
    EXPECT_EQ(failed.Error().what, "/dev/full");
    EXPECT_EQ(failed.Error().error, ENOSPC);
    EXPECT_EQ(failed.Error().reason, std::strerror(ENOSPC));
}

TEST(Result, HoldsTheValueOrTheFailure) {
    Result<std::unique_ptr<int>> made = std::make_unique<int>(7);
    ASSERT_TRUE(made.Ok());
    EXPECT_EQ(*made.Value(), 7);

    Result<std::unique_ptr<int>> refused = Status::Failed("scratch file", "no room", ENOSPC);
    ASSERT_FALSE(refused.Ok());
    EXPECT_EQ(refused.Error().error, ENOSPC);
    EXPECT_EQ(refused.GetStatus().Text(), "scratch file: no room");
}

// A done Status brings no value, so Result turns it into a failure with its own reason; otherwise
// Ok() would be true with nothing behind Value().
TEST(Result, ADoneStatusWithoutAValueIsAFailure) {
    const Result<int> none = Status::Done();
    ASSERT_FALSE(none.Ok());
    EXPECT_EQ(none.Error().reason, "no value was made");
}
