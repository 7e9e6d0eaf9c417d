#pragma once
// The private-profile engine: one INI file in the old platform's format, read from a parsed image
// in memory and written through to the disk at once.
//
// What callers rely on:
//  - GetString: the stored value when the key exists (also when empty), else the default; at
//    most the first 259 bytes (the old platform's 260-byte read buffer), never ending inside a
//    double-byte character. GetStringUncut: the whole value.
//  - GetInt: the default when the key is missing; otherwise the leading number (optional minus
//    sign, decimal digits) as 16 bits, so "-256" reads 65280; no number reads 0, and neither does
//    one after a plus sign or a blank ("+1" reads 0, unlike atoi: NoCutLine=+1 draws cut lines).
//  - WriteString / WriteInt ("%d"): the value replaces the old one at once, creating the file and
//    the section when they are missing. A changed value keeps its line, key spelling and place;
//    a new key goes right after the last key line of its section (so before the blank and
//    comment lines that end it), a new section at the end of the file; every other byte stays.
//  - Reads cost no system call: the image is checked against the file only by Revalidate(),
//    which the window layer calls once per handled message (a print run draws from a snapshot
//    taken as it begins), and every write checks the file under its lock (re-reading it when it
//    changed) before changing anything.
//  - Writes replace the file atomically (a temporary file of an unpredictable name, made with the
//    file's permission bits and group from the start, fsync, rename) under a write lock on
//    "<file>.lock", starting from the file as it is on disk then: a crash leaves the old file or
//    the new one, and two running instances never lose each other's writes. A lock that another
//    process holds is waited for a few seconds, then the write fails. A symbolic link is written
//    through (its target is replaced, the link stays), but not another user's link in a shared
//    folder, nor through a folder that another user owns or may write (FolderTrust.h); the
//    directory is created when missing; the file keeps its permission bits and group.
//    A write that would not change the file's bytes does not touch the disk, and costs no read
//    of the file when it has not changed since it was last read.
//  - What is not a regular file (a directory, FIFO, device) is never opened: it reads as all
//    defaults and every write to it fails; UnusableFile() tells of it.
//  - A write that cannot reach the disk leaves the file as it was and returns a failed Status:
//    the path, the reason in English and the errno. The write-failure hook hears of it too, with
//    the profile's own details, once per run of failures. ReadOnly never writes: its writes
//    fail without calling the hook.
//  - Only the user interface thread uses a store (reads keep a small memo; no locking inside).
//  - Format and stored forms: platform/profile/ProfileFormat.h. Names and values always read
//    back exactly as written, however odd ("]" or "=" in names, line breaks, outer quotes),
//    except that blanks around a section or key name are no part of it, as for the old reader
//    (" Foo" reads and writes [Foo]); a default comes back without its trailing spaces.

#include "platform/Status.h"
#include "platform/profile/ProfileFile.h"
#include "platform/text/String.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CProfileStore {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Why a write did not reach the disk, or the file cannot be used: the Failure a write
    // returns (what: the profile's path; the reason in English; the errno), with what the window
    // layer's message names beyond it. The write-failure hook and UnusableFile hand it whole.
    struct WriteFailure : Failure {
        profile::Fault fault = profile::Fault::File; // what the error concerns
        std::int64_t fileBytes = 0;                  // Fault::TooLarge: the file's size
        // Fault::UnsafeFolder: the folder; Fault::ForeignLockFile: the lock file.
        std::string folder;
    };
    using WriteFailureHook = std::function<void(const WriteFailure&)>;

    explicit CProfileStore(std::string path, Access access = Access::ReadWrite);
    ~CProfileStore();
    CProfileStore(const CProfileStore&) = delete;
    CProfileStore& operator=(const CProfileStore&) = delete;

    const std::string& Path() const;

    static constexpr int kReadLimit = 259;

    CString GetString(const char* section, const char* key, const char* def) const;
    // The whole stored value, without the 259-byte cut (for lists that must not lose names).
    CString GetStringUncut(const char* section, const char* key, const char* def) const;
    std::uint16_t GetInt(const char* section, const char* key, int def) const;
    bool HasKey(const char* section, const char* key) const;
    // True when the file has the section, also an empty one (read overrides make none).
    bool HasSection(const char* section) const;

    Status WriteString(const char* section, const char* key, const char* value);
    Status WriteInt(const char* section, const char* key, int value);
    // Drops the key's line (the program's own sections only; the old program never deleted).
    // Done when the key is gone, also when it was missing.
    Status RemoveKey(const char* section, const char* key);

    // A write whose value is made from the value stored at the moment of writing: under the
    // write's lock, from the file as it is on disk then, `change` gets the stored value (null when
    // the key is missing) and gives the new one, or nothing to leave the file as it is. So a
    // dialog applies only its own change on top of what another running instance wrote since.
    // The result is WriteString's (done also when `change` gave nothing).
    using ValueChange = std::function<std::optional<CString>(const CString* stored)>;
    Status UpdateString(const char* section, const char* key, const ValueChange& change);

    // One key's change as a write made it to the file: the value read before (none: the key was
    // missing) and the value read after (none: the key was removed). The undo history is made of
    // these.
    struct KeyEdit {
        CString section, key;
        std::optional<CString> before, after;
        bool sectionCreated = false; // the write made the section
    };
    using EditHook = std::function<void(const KeyEdit&)>;
    // Hears every write that changed the file's bytes (never a write that changed nothing, a
    // failed one, or ApplyIfUnchanged's). The hook must not write to the store.
    void SetEditHook(EditHook hook);

    // Sets each key to its value (none: removes its line; with dropEmptySection also the
    // section's header when the section is left without keys and ends the file, as a write that
    // made it left it) in one replace of the file, under the write's lock, from the file as it
    // is then, and only when every key holds its expected value (none: missing) at that moment.
    // So an undo never overwrites what another running instance wrote since. Applied, or
    // Changed when a key held something else (nothing written); a failure as a write's.
    struct KeyChange {
        CString section, key;
        std::optional<CString> expected, value;
        bool dropEmptySection = false;
    };
    enum class ApplyOutcome { Applied, Changed };
    Result<ApplyOutcome> ApplyIfUnchanged(const std::vector<KeyChange>& changes);

    // Reads of (section, key) see `value` in place of the file's, in this store only; it is never
    // written. Batch printing draws a title as if it were current this way without touching the
    // stored "CurTitle".
    void SetReadOverride(const char* section, const char* key, const char* value);

    // Re-reads the file when it changed on disk (device, inode, size or modification time);
    // true when it did (another program's write or a hand edit, never this store's own).
    // A snapshot is never re-read.
    bool Revalidate();

    // A store that reads what this one reads now (the file as last read, and the read
    // overrides) and never changes: Revalidate leaves it alone and it writes nothing. A print run
    // draws all its pages from one.
    std::unique_ptr<CProfileStore> Snapshot() const;

    // Why the profile cannot be used at all, found when the store was made: its path names what
    // is not a regular file, another user's link in a shared folder, a file over the size limit,
    // or nothing (no home directory to keep it in); or, for a store that writes, a folder on the
    // way that another user owns or may write (platform/profile/FolderTrust.h). The window layer
    // tells it at start-up; the writes that then fail for it belong to the same run of failures and
    // are not told again.
    const std::optional<WriteFailure>& UnusableFile() const;

    // How long a write waits for another process's lock before it fails (a few seconds).
    static constexpr std::chrono::milliseconds kLockWait{3000};
    void SetLockWait(std::chrono::milliseconds wait);

    // Called once per run of failed writes (not at every keystroke): the first failure after a
    // success, or the first ever. The window layer tells the user from here, since most writes
    // come through the framework's old profile calls (CWinApp::WriteProfileString and what is
    // built on them), whose callers get only a BOOL, and a dialog that writes at each keystroke
    // must not tell the same failure at each.
    void SetWriteFailureHook(WriteFailureHook hook);

private:
    struct Impl;
    explicit CProfileStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// $XDG_CONFIG_HOME/NAME.INI (~/.config when unset, empty or relative), NAME being the executable's
// base name in capitals without its extension, as the old platform named the profile after the
// executable. The home directory is $HOME, else the user's password entry; with neither, the result
// is empty (no guess such as the current directory), and a store on the empty path writes nothing.
std::string DefaultProfilePath(const std::string& executablePath);
