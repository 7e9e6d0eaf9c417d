#pragma once
// The private-profile engine: one INI file in the old platform's format, read from a parsed image
// in memory and written through to the disk at once.
//
// What callers rely on:
//  - GetString: the stored value when the key exists (also when empty), else the default; at
//    most the first 259 bytes (the old platform's 260-byte read buffer).
//  - GetInt: the default when the key is missing; otherwise the leading number (optional minus
//    sign, decimal digits) as 16 bits, so "-256" reads 65280; no number reads 0.
//  - WriteString / WriteInt ("%d"): the value replaces the old one at once, creating the file and
//    the section when they are missing.
//  - Reads cost no system call: the image is checked against the file only by Revalidate(),
//    which the window layer calls once per handled message, the batch printer once per page,
//    and every write calls itself before changing anything.

#include "platform/text/String.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CProfileStore {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Why a write did not reach the disk; reported through the write-failure hook.
    struct WriteFailure {
        std::string path;
        std::string reason; // strerror-style text, in English
        int error = 0;      // errno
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

    bool WriteString(const char* section, const char* key, const char* value);
    bool WriteInt(const char* section, const char* key, int value);

    // Reads of (section, key) see `value` in place of the file's, in this store only; it is never
    // written. Batch printing draws a title as if it were current this way without touching the
    // stored "CurTitle".
    void SetReadOverride(const char* section, const char* key, const char* value);

    // Re-reads the file when it changed on disk (device, inode, size or modification time).
    void Revalidate();

    // Called once per run of failed writes (not at every keystroke): the first failure after a
    // success, or the first ever.
    void SetWriteFailureHook(WriteFailureHook hook);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// $XDG_CONFIG_HOME/NAME.INI (~/.config when unset), NAME being the executable's base name in
// capitals, as the old platform named the profile after the executable.
std::string DefaultProfilePath(const std::string& executablePath);
