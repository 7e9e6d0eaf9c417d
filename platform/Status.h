#pragma once
// How an operation below the window layer ended: done, or a Failure that says what failed (the
// file, the printer, the step), why in English, and the system's error number when there is
// one. Only the window layer and the batch printer turn a failure into a message for the user;
// the layers below hand it on as it is.

#include <cstring>
#include <optional>
#include <string>
#include <utility>

struct Failure {
    std::string what;   // what failed: a profile's path, "cannot write out.pdf", "printer P ..."
    std::string reason; // why, in English ("No space left on device")
    int error = 0;      // the errno behind it; 0 when the system reported none

    // "what: reason", or whichever of the two is there.
    std::string Text() const {
        if (what.empty())
            return reason;
        if (reason.empty())
            return what;
        return what + ": " + reason;
    }
};

class [[nodiscard]] Status {
public:
    Status() = default; // done
    Status(Failure failure) : m_failure(std::move(failure)) {}

    static Status Done() { return {}; }
    static Status Failed(std::string what, std::string reason, int error = 0) {
        return Failure{std::move(what), std::move(reason), error};
    }
    // The failure the system reported as errno `error`, in the system's words.
    static Status FromErrno(std::string what, int error) {
        return Failure{std::move(what), std::strerror(error), error};
    }

    bool Ok() const { return !m_failure; }
    explicit operator bool() const { return Ok(); }
    // What failed; only on a failed status.
    const Failure& Error() const { return *m_failure; }
    // The failure's text, empty when done.
    std::string Text() const { return m_failure ? m_failure->Text() : std::string(); }

private:
    std::optional<Failure> m_failure;
};

// A value, or the failure that kept it from being made.
template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_status(std::move(failure)) {}
    // A failure; a done status carries no value, so it is taken as one that says so.
    Result(Status failed)
        : m_status(failed.Ok() ? Status::Failed("", "no value was made") : std::move(failed)) {}

    bool Ok() const { return m_value.has_value(); }
    explicit operator bool() const { return Ok(); }
    // The value; only on a result that is Ok.
    T& Value() { return *m_value; }
    const T& Value() const { return *m_value; }
    const Status& GetStatus() const { return m_status; }
    const Failure& Error() const { return m_status.Error(); }

private:
    std::optional<T> m_value;
    Status m_status;
};
