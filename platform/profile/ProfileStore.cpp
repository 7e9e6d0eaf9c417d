// The private-profile engine: reads from the parsed image, writes as a locked, atomic replace of
// the file (see ProfileFormat.h for the format, ProfileImage.h for edits, ProfileFile.h for disk).
#include "platform/profile/ProfileStore.h"

#include "platform/profile/FolderTrust.h"
#include "platform/profile/ProfileFormat.h"
#include "platform/profile/ProfileImage.h"
#include "platform/text/CodePage.h"
#include "platform/text/Int16.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

struct CProfileStore::Impl {
    std::string path;
    Access access = Access::ReadWrite;
    profile::ProfileImage image;
    profile::FileIdentity identity;
    // The image holds the bytes of the file of that identity (false after a failed read: the
    // image is then all defaults and says nothing of the file).
    bool imageIsFile = false;
    std::optional<WriteFailure> unusable;
    WriteFailureHook hook;
    EditHook editHook;
    bool failing = false; // the last write failed: the hook has told of this run already
    bool frozen = false;  // a snapshot: never re-read
    bool staleTempsCleared = false;
    std::chrono::milliseconds lockWait = kLockWait;
    // The lock was not had in time: until a write succeeds, the next writes try it once and do
    // not wait again (a dialog's OK writes several keys; the user would wait for each).
    bool lockGivenUp = false;
    struct Override {
        CString section, key, value;
    };
    std::vector<Override> overrides; // few: a linear search costs nothing

    // Names met as the file's names are: blanks around them dropped (overrides are kept so),
    // ASCII case folded.
    CString* FindOverride(const char* section, const char* key) {
        const std::string_view s = profile::TrimBlanks(section), k = profile::TrimBlanks(key);
        for (Override& o : overrides)
            if (profile::EqualNoCase(o.section.view(), s) && profile::EqualNoCase(o.key.view(), k))
                return &o.value;
        return nullptr;
    }
    const CString* FindOverride(const char* section, const char* key) const {
        return const_cast<Impl*>(this)->FindOverride(section, key);
    }

    WriteFailure FailureOf(const profile::DiskStatus& status) const {
        std::string reason = std::strerror(status.error);
        std::int64_t size = 0;
        if (status.fault == profile::Fault::NoLocation)
            reason = "no home directory";
        if (status.fault == profile::Fault::TooLarge) {
            size = profile::StatFile(path).size;
            reason = "the file holds " + std::to_string(size) + " bytes, more than the limit of " +
                     std::to_string(profile::kMaxProfileBytes) + " bytes (256 MiB)";
        }
        return {{path, reason, status.error}, status.fault, size, status.folder};
    }

    // What a write to a store that never writes returns; the hook does not hear of it.
    Status ReadOnlyRefusal() const { return Status::Failed(path, "the profile is open read-only"); }

    // What cannot be had in memory (a limit on the process's memory) reads as all defaults and
    // fails the write, as an unreadable file does; it never ends the program.
    void Load() {
        try {
            LoadFile();
        } catch (const std::bad_alloc&) {
            identity = path.empty() ? profile::FileIdentity{} : profile::StatFile(path);
            imageIsFile = false;
            image.Assign(std::string());
            unusable = FailureOf({ENOMEM, profile::Fault::File});
        }
    }

    void LoadFile() {
        unusable.reset();
        imageIsFile = false;
        std::string bytes;
        std::string target;
        profile::DiskStatus status;
        if (path.empty())
            status = {ENOENT, profile::Fault::NoLocation};
        if (!status)
            status = profile::ResolveLinks(path, target);
        if (!status)
            status = profile::ReadFile(target, bytes, identity);
        // Read, but told at once when it could not be written: the user learns it before editing.
        if (!status && access == Access::ReadWrite)
            if (profile::DiskStatus unsafe = profile::CheckFoldersOnPath(path)) {
                image.Assign(std::move(bytes));
                imageIsFile = true;
                unusable = FailureOf(unsafe);
                return;
            }
        if (status) {
            bytes.clear(); // an unreadable file reads as all defaults
            identity = path.empty() ? profile::FileIdentity{} : profile::StatFile(path);
            if (status.fault != profile::Fault::File)
                unusable = FailureOf(status);
        } else {
            imageIsFile = true;
        }
        image.Assign(std::move(bytes));
    }

    // Write's result when the file holds the value already and the disk was not touched.
    static constexpr int kAlreadyStored = -1;

    // The value to store, from the one stored under the lock (null: missing); nothing: no write.
    using Compute = std::function<std::optional<std::string>(const std::string_view* stored)>;

    // Whether the image is the file at target as it is now, by its identity.
    bool ImageIsCurrent(const std::string& target) const {
        const profile::FileIdentity now = profile::StatFile(target);
        return imageIsFile && now == identity;
    }

    // A write's status as the caller sees it, telling the hook once per run of failures.
    Status Reported(const profile::DiskStatus& status) {
        // A value the file holds already proves nothing about the disk: it does not end a run of
        // failures, or a full disk would be told again at the next keystroke.
        if (status.error == kAlreadyStored)
            return Status::Done();
        if (!status) {
            failing = false;
            return Status::Done();
        }
        WriteFailure failure = FailureOf(status);
        if (!failing && hook)
            hook(failure);
        failing = true;
        return Failure(std::move(failure));
    }

    // Success, kAlreadyStored, or what kept the value from the disk. Without compute, the key's
    // line goes (a missing file stays missing).
    profile::DiskStatus Write(std::string_view section, std::string_view key,
                              const Compute& compute) {
        try {
            profile::DiskStatus status = WriteFile(section, key, compute);
            for (int again = 0;
                 again < 3 && status.error == ESTALE && status.fault == profile::Fault::LockHeld;
                 ++again)
                status = WriteFile(section, key, compute);
            return status;
        } catch (const std::bad_alloc&) {
            // The image may be half made: read the file again at the next use.
            imageIsFile = false;
            identity = {};
            return {ENOMEM, profile::Fault::File};
        }
    }

    // What every write does before it edits: the folders on the way checked, what is not a
    // regular file refused before anything is made beside it, the folder made, the lock taken,
    // and under it the image brought to what is on disk now (so another process's write is
    // kept; a file unchanged since it was read is not read again; reread tells whether it was).
    profile::DiskStatus LockAndRead(const std::string& target, profile::FileLock& lock,
                                    std::chrono::milliseconds wait, bool& reread) {
        reread = false;
        profile::DiskStatus status = profile::CheckFoldersOnPath(path);
        if (!status)
            status = profile::RegularOrMissing(target);
        if (!status)
            status = profile::MakeDirectories(profile::DirectoryOf(target));
        if (!status)
            status = lock.Acquire(target + ".lock", target, wait);
        if (status)
            return status;
        if (!staleTempsCleared) {
            profile::RemoveStaleTemporaryFiles(target);
            staleTempsCleared = true;
        }
        if (ImageIsCurrent(target))
            return status;
        std::string current;
        profile::FileIdentity currentIdentity;
        status = profile::ReadFile(target, current, currentIdentity);
        if (status)
            return status;
        if (current != image.Bytes())
            image.Assign(std::move(current));
        identity = currentIdentity;
        imageIsFile = true;
        reread = true;
        return status;
    }

    profile::DiskStatus WriteFile(std::string_view section, std::string_view key,
                                  const Compute& compute) {
        if (path.empty())
            return {ENOENT, profile::Fault::NoLocation};
        std::string target;
        profile::DiskStatus status = profile::ResolveLinks(path, target);
        if (status)
            return status;
        // A value stored already in a file that has not changed costs a stat and no read: the
        // item dialog writes every field at each keystroke. The value is computed from the image
        // here, and again only if the file changes before the lock is had, so a change is given
        // the stored value once when nothing else writes.
        std::optional<std::optional<std::string>> computed;
        if (!compute && ImageIsCurrent(target) && !image.Find(section, key))
            return {kAlreadyStored, profile::Fault::File};
        if (compute && identity.exists && ImageIsCurrent(target)) {
            computed = compute(image.Find(section, key));
            if (!*computed || image.Holds(section, key, **computed))
                return {kAlreadyStored, profile::Fault::File};
        }
        profile::FileLock lock;
        bool reread = false;
        status = LockAndRead(target, lock, lockGivenUp ? std::chrono::milliseconds(0) : lockWait,
                             reread);
        lockGivenUp = status.fault == profile::Fault::LockHeld && status.error != 0;
        if (status)
            return status;
        if (reread)
            computed.reset();
        std::optional<CString> before;
        bool sectionCreated = false;
        if (editHook) {
            if (const std::string_view* stored = image.Find(section, key))
                before = CString(*stored);
            sectionCreated = !image.HasSection(section);
        }
        std::string next;
        if (!compute) {
            next = image.WithoutKey(section, key);
            if (next == image.Bytes())
                return {kAlreadyStored, profile::Fault::File};
        } else {
            if (!computed)
                computed = compute(image.Find(section, key));
            const std::optional<std::string>& value = *computed;
            if (!value || (identity.exists && image.Holds(section, key, *value)))
                return {kAlreadyStored, profile::Fault::File};
            next = image.WithValue(section, key, *value);
        }
        // Another writer put a new lock file in place of this one (it replaces one that a reader
        // held or a shared profile's members could not open) and may be writing now: start
        // again under the new one.
        if (!lock.StillNamed())
            return {ESTALE, profile::Fault::LockHeld};
        profile::FileIdentity written;
        status = profile::ReplaceFile(target, next, written);
        if (written.exists) { // replaced, even when the directory could not be flushed after
            if (!compute || !image.ReplaceValue(section, key, **computed, &next))
                image.Assign(std::move(next)); // a new key or section: parsed again
            identity = written;
            imageIsFile = true;
            if (editHook) {
                KeyEdit edit{CString(profile::TrimBlanks(section)),
                             CString(profile::TrimBlanks(key)), std::move(before), std::nullopt,
                             sectionCreated};
                if (compute)
                    edit.after = CString(**computed);
                editHook(edit);
            }
        }
        return status;
    }

    // The file's bytes with the section's header line gone, when the section has no key and its
    // header is the file's last line (as a write that made the section leaves it once its one key
    // is removed); else the bytes as they are.
    static std::string WithoutEmptyLastSection(const profile::ProfileImage& at,
                                               std::string_view section) {
        const std::string& bytes = at.Bytes();
        if (!at.HasSection(section))
            return bytes;
        const std::string header =
            "[" + profile::StoredForm(profile::TrimBlanks(section), profile::TextKind::Section) +
            "]\r\n";
        if (bytes.size() < header.size() ||
            bytes.compare(bytes.size() - header.size(), header.size(), header) != 0)
            return bytes;
        const std::size_t begin = bytes.size() - header.size();
        if (begin != 0 && bytes[begin - 1] != '\n')
            return bytes;
        // A key of that section would stand after its header: none does, the header being last.
        return bytes.substr(0, begin);
    }

    Result<ApplyOutcome> Apply(const std::vector<KeyChange>& changes) {
        if (path.empty())
            return Reported({ENOENT, profile::Fault::NoLocation});
        std::string target;
        profile::DiskStatus status = profile::ResolveLinks(path, target);
        profile::FileLock lock;
        bool reread = false;
        if (!status)
            status = LockAndRead(target, lock, lockWait, reread);
        if (status)
            return Reported(status);
        for (const KeyChange& change : changes) {
            const std::string_view* stored = image.Find(change.section.view(), change.key.view());
            const bool same =
                change.expected ? stored && *stored == change.expected->view() : stored == nullptr;
            if (!same)
                return ApplyOutcome::Changed;
        }
        profile::ProfileImage next(image.Bytes());
        for (const KeyChange& change : changes) {
            if (change.value) {
                next.Assign(
                    next.WithValue(change.section.view(), change.key.view(), change.value->view()));
            } else {
                next.Assign(next.WithoutKey(change.section.view(), change.key.view()));
                if (change.dropEmptySection)
                    next.Assign(WithoutEmptyLastSection(next, change.section.view()));
            }
        }
        if (next.Bytes() == image.Bytes())
            return ApplyOutcome::Applied;
        profile::FileIdentity written;
        status = profile::ReplaceFile(target, next.Bytes(), written);
        if (written.exists) {
            image.Assign(next.Bytes());
            identity = written;
            imageIsFile = true;
        }
        if (Status reported = Reported(status); !reported)
            return reported;
        return ApplyOutcome::Applied;
    }
};

CProfileStore::CProfileStore(std::string path, Access access) : m_impl(std::make_unique<Impl>()) {
    m_impl->path = std::move(path);
    m_impl->access = access;
    m_impl->Load();
    // Told at start-up by the window layer: the writes that fail for it are the same run.
    m_impl->failing = m_impl->unusable.has_value();
}
CProfileStore::CProfileStore(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
CProfileStore::~CProfileStore() = default;

std::unique_ptr<CProfileStore> CProfileStore::Snapshot() const {
    auto impl = std::make_unique<Impl>();
    impl->path = m_impl->path;
    impl->access = Access::ReadOnly;
    impl->frozen = true;
    impl->image.Assign(m_impl->image.Bytes());
    impl->identity = m_impl->identity;
    impl->imageIsFile = m_impl->imageIsFile;
    impl->overrides = m_impl->overrides;
    return std::unique_ptr<CProfileStore>(new CProfileStore(std::move(impl)));
}

const std::string& CProfileStore::Path() const {
    return m_impl->path;
}

namespace {
// The old reader handed back a default without its trailing spaces.
std::string_view DefaultText(const char* def) {
    std::string_view text = def ? def : "";
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}
} // namespace

// A null section or key is taken as the empty name; the program never relies on the old
// platform's listing or deleting forms of these calls.
CString CProfileStore::GetStringUncut(const char* section, const char* key, const char* def) const {
    if (!m_impl->overrides.empty())
        if (const CString* value = m_impl->FindOverride(section ? section : "", key ? key : ""))
            return *value;
    if (const std::string_view* value = m_impl->image.Find(section ? section : "", key ? key : ""))
        return CString(*value);
    return CString(DefaultText(def));
}

CString CProfileStore::GetString(const char* section, const char* key, const char* def) const {
    std::string_view text;
    const CString* forced = m_impl->overrides.empty()
                                ? nullptr
                                : m_impl->FindOverride(section ? section : "", key ? key : "");
    if (forced) {
        text = forced->view();
    } else {
        const std::string_view* value = m_impl->image.Find(section ? section : "", key ? key : "");
        text = value ? *value : DefaultText(def);
    }
    if (text.size() <= static_cast<std::size_t>(kReadLimit))
        return CString(text);
    // The old platform's 260-byte buffer; the cut never splits a double-byte character, so the
    // value written back from a dialog stays valid code page 932.
    return CutOnCharBoundary(CString(text.substr(0, kReadLimit + 1)), kReadLimit);
}

bool CProfileStore::HasKey(const char* section, const char* key) const {
    if (!m_impl->overrides.empty() && m_impl->FindOverride(section ? section : "", key ? key : ""))
        return true;
    return m_impl->image.Find(section ? section : "", key ? key : "") != nullptr;
}

bool CProfileStore::HasSection(const char* section) const {
    return m_impl->image.HasSection(section ? section : "");
}

std::uint16_t CProfileStore::GetInt(const char* section, const char* key, int def) const {
    if (!HasKey(section, key))
        return static_cast<std::uint16_t>(Wrap16(def));
    return static_cast<std::uint16_t>(ProfileInt16(GetString(section, key, "")));
}

Status CProfileStore::WriteString(const char* section, const char* key, const char* value) {
    if (m_impl->access == Access::ReadOnly)
        return m_impl->ReadOnlyRefusal();
    const std::string_view text = value ? value : "";
    return m_impl->Reported(
        m_impl->Write(section ? section : "", key ? key : "",
                      [text](const std::string_view*) { return std::string(text); }));
}

Status CProfileStore::RemoveKey(const char* section, const char* key) {
    if (m_impl->access == Access::ReadOnly)
        return m_impl->ReadOnlyRefusal();
    return m_impl->Reported(m_impl->Write(section ? section : "", key ? key : "", nullptr));
}

Status CProfileStore::UpdateString(const char* section, const char* key,
                                   const ValueChange& change) {
    if (m_impl->access == Access::ReadOnly)
        return m_impl->ReadOnlyRefusal();
    return m_impl->Reported(
        m_impl->Write(section ? section : "", key ? key : "",
                      [&change](const std::string_view* stored) -> std::optional<std::string> {
                          const CString storedText = stored ? CString(*stored) : CString();
                          std::optional<CString> next = change(stored ? &storedText : nullptr);
                          if (!next)
                              return std::nullopt;
                          return next->bytes();
                      }));
}

Status CProfileStore::WriteInt(const char* section, const char* key, int value) {
    return WriteString(section, key, FormatString("%d", static_cast<int>(Wrap16(value))));
}

bool CProfileStore::Revalidate() {
    if (m_impl->frozen)
        return false;
    if (m_impl->path.empty() || profile::StatFile(m_impl->path) == m_impl->identity)
        return false;
    m_impl->Load();
    return true;
}

const std::optional<CProfileStore::WriteFailure>& CProfileStore::UnusableFile() const {
    return m_impl->unusable;
}

void CProfileStore::SetLockWait(std::chrono::milliseconds wait) {
    m_impl->lockWait = wait;
}

void CProfileStore::SetReadOverride(const char* section, const char* key, const char* value) {
    // A second override of the same key replaces the first.
    if (CString* same = m_impl->FindOverride(section ? section : "", key ? key : "")) {
        *same = CString(value);
        return;
    }
    m_impl->overrides.push_back({CString(profile::TrimBlanks(section ? section : "")),
                                 CString(profile::TrimBlanks(key ? key : "")), CString(value)});
}

void CProfileStore::SetEditHook(EditHook hook) {
    m_impl->editHook = std::move(hook);
}

Result<CProfileStore::ApplyOutcome>
CProfileStore::ApplyIfUnchanged(const std::vector<KeyChange>& changes) {
    if (m_impl->access == Access::ReadOnly)
        return m_impl->ReadOnlyRefusal();
    return m_impl->Apply(changes);
}

void CProfileStore::SetWriteFailureHook(WriteFailureHook hook) {
    m_impl->hook = std::move(hook);
}

std::string DefaultProfilePath(const std::string& executablePath) {
    std::string base = executablePath.substr(executablePath.find_last_of('/') + 1);
    const auto dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        base.erase(dot);
    for (char& c : base)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    // XDG: a relative $XDG_CONFIG_HOME is invalid and ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string dir;
    if (xdg && xdg[0] == '/') {
        dir = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw && pw->pw_dir && *pw->pw_dir ? pw->pw_dir : nullptr;
        }
        if (!home)
            return {}; // no guess: "./.config" would put the profile wherever the program started
        dir = std::string(home) + "/.config";
    }
    return dir + "/" + base + ".INI";
}
