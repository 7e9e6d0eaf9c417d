// The profile failing under the running program, as the user meets it: the decoration line
// dialog's OK on a full disk, on a file system turned read-only and on a file the user may not
// write; and the program started on a profile path that is a directory, a dangling symbolic
// link, a link to the real file, or a file it may not read. What is checked: the message (once
// per run of failures, naming the file and the reason), the file on disk whole, and writes going
// on once space or permission returns.
//
// The disk is a small tmpfs in a mount namespace of the test's own thread (needs CAP_SYS_ADMIN;
// skipped without it). Permission bits do not hold for root, so the thread's file-system user
// becomes "nobody" (setfsuid) where a test needs them to hold.
#include "dialogs/ItemDlgIds.h"
#include "dialogs/LineDlgIds.h"
#include "tests/app/AppFixture.h"

#include "dialogs/ItemDlg.h"
#include "dialogs/LineDlg.h"
#include "dialogs/Templates.h"

#include <QPushButton>

#include <fcntl.h>
#include <sched.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {
constexpr int kStartX = LineDlgIds::IDC_START_X;
constexpr int kContent = ItemDlgIds::IDC_CONTENT;
constexpr uid_t kNobody = 65534;

const std::string kDesign =
    Sjis("; 手で書いた注記\r\n[Option]\r\nCurTitle=FD\r\n[FD]\r\nColumn=4\r\nLine=5\r\n"
         "Line1sx=10\r\nLine1sy=20\r\nLine1ex=30\r\nLine1ey=40\r\nLine1Width=2\r\n"
         "これは行ではない\r\n")
        .bytes();

// A mount namespace for this thread, once per process, with mounts that do not propagate back.
bool OwnMountNamespace() {
    static const bool made = ::unshare(CLONE_NEWNS) == 0 &&
                             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return made;
}

// Runs `body` as the file-system user "nobody" (permission bits then hold), then as before.
void AsNobody(const std::function<void()>& body) {
    const int before = ::setfsuid(kNobody);
    ::setfsgid(kNobody);
    body();
    ::setfsuid(static_cast<uid_t>(before));
    ::setfsgid(0);
}

// The program started on a profile path, as main() starts it, and ended at the end.
class RunningProgram {
public:
    explicit RunningProgram(const QString& profile) {
        app.SetProfilePath(profile.toStdString());
        app.InitFramework();
        started = app.InitInstance();
        frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        view = frame ? dynamic_cast<CVylcardView*>(frame->GetActiveView()) : nullptr;
        ProcessEvents();
    }
    ~RunningProgram() {
        if (app.m_pMainWnd)
            app.OnAppExit();
        app.ExitInstance();
        ProcessEvents();
    }

    // The decoration line dialog on line 1: the start x typed, then OK; the messages it brought.
    void EditLineStartX(const char* x) {
        CLineDlg dlg(view);
        dlg.m_nLine = 1;
        ui.OnModal([&](CDialog& d) {
            d.GetDlgItem(kStartX)->SetWindowText(x);
            qobject_cast<QPushButton*>(WidgetOf(d.GetDlgItem(IDOK)))->click();
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        ProcessEvents(); // the failure is told from the message loop
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const CString& t : ui.MessageTexts())
            texts.push_back(Cp932ToUtf8(t));
        return texts;
    }

    CUiRecorder ui;
    CVylcardApp app;
    bool started = false;
    CMainFrame* frame = nullptr;
    CVylcardView* view = nullptr;
};

// A disk fault that comes and goes under the running program.
struct DiskFault {
    const char* name;
    const char* reason; // the reason the message gives
    std::function<void(const std::string& dir, const std::string& profile)> make;
    std::function<void(const std::string& dir, const std::string& profile)> mend;
};

// Fills the file system holding dir with one file; removing it gives the space back.
void FillDisk(const std::string& dir) {
    const int fd = ::open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    const std::string byte(1, 'f');
    while (::write(fd, byte.data(), 1) > 0) {
    }
    ::close(fd);
}

std::vector<DiskFault> DiskFaults() {
    return {
        {"FullDisk", "ディスクに空きがありません",
         [](const std::string& dir, const std::string&) { FillDisk(dir); },
         [](const std::string& dir, const std::string&) { ::unlink((dir + "/filler").c_str()); }},
        {"ReadOnlyFileSystem", "読み取り専用の場所です",
         [](const std::string& dir, const std::string&) {
             ASSERT_EQ(::mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k"),
                       0);
         },
         [](const std::string& dir, const std::string&) {
             ASSERT_EQ(::mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT, "size=256k"), 0);
         }},
        {"ReadOnlyFile", "書き込みが許可されていません",
         // As "nobody" in a folder of theirs (the writer trusts no folder that another user
         // owns or may write), so the file's bits are what refuses the write.
         [](const std::string& dir, const std::string& profile) {
             ASSERT_EQ(::chmod(profile.c_str(), 0444), 0);
             ASSERT_EQ(::chown(dir.c_str(), kNobody, kNobody), 0);
             ::setfsuid(kNobody);
             ::setfsgid(kNobody);
         },
         [](const std::string& dir, const std::string& profile) {
             ::setfsuid(0);
             ::setfsgid(0);
             ASSERT_EQ(::chown(dir.c_str(), 0, 0), 0);
             ASSERT_EQ(::chmod(profile.c_str(), 0644), 0);
         }},
    };
}

// A profile on a small disk of its own (256 KiB) that the test can fill, turn read-only and mend.
class TinyDisk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // "nobody" must reach the disk, or a fault made as "nobody" would be the folder's.
        ASSERT_EQ(::chmod(m_dir.path().toUtf8().constData(), 0755), 0);
        m_disk = m_dir.path().toStdString() + "/disk";
        ASSERT_EQ(::mkdir(m_disk.c_str(), 0777), 0);
        if (!OwnMountNamespace() ||
            ::mount("tmpfs", m_disk.c_str(), "tmpfs", 0, "size=256k,mode=0755") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (needs CAP_SYS_ADMIN)";
        m_mounted = true;
        m_profile = m_disk + "/ZADAVIVI.INI";
        WriteBytes(QString::fromStdString(m_profile), kDesign);
    }
    void TearDown() override {
        ::setfsuid(0);
        ::setfsgid(0);
        if (m_mounted)
            ::umount2(m_disk.c_str(), MNT_DETACH);
    }

    QTemporaryDir m_dir;
    std::string m_disk;
    std::string m_profile;
    bool m_mounted = false;
};

class FaultDuringAnEdit : public TinyDisk, public ::testing::WithParamInterface<DiskFault> {};

TEST_P(FaultDuringAnEdit, IsToldOnceKeepsTheFileAndWritesGoOnAfterwards) {
    const DiskFault& fault = GetParam();
    RunningProgram program(QString::fromStdString(m_profile));
    ASSERT_TRUE(program.started);
    EXPECT_EQ(program.view->m_nColumns, 4);

    fault.make(m_disk, m_profile);
    program.EditLineStartX("111");
    const std::vector<std::string> told = program.Messages();
    ASSERT_EQ(told.size(), 1u) << "five writes of one OK, one message";
    EXPECT_NE(told[0].find("「" + m_profile + "」に書き込めませんでした"), std::string::npos)
        << told[0];
    EXPECT_NE(told[0].find(std::string("理由: ") + fault.reason), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("変更した内容は保存されていません"), std::string::npos) << told[0];
    // Another edit while the fault lasts belongs to the same run of failures: no second box.
    program.EditLineStartX("222");
    EXPECT_EQ(program.Messages().size(), 1u);
    fault.mend(m_disk, m_profile);
    EXPECT_EQ(ReadBytes(QString::fromStdString(m_profile)), kDesign) << "the file on disk is whole";
    for (const auto& entry : std::filesystem::directory_iterator(m_disk))
        EXPECT_NE(entry.path().filename().string().rfind("ZADAVIVI.INI.tmp", 0), 0u)
            << "no temporary file left behind: " << entry.path();

    // Space or permission is back: the next OK writes, and says nothing.
    program.EditLineStartX("333");
    EXPECT_EQ(program.Messages().size(), 1u);
    std::string expected = kDesign;
    expected.replace(expected.find("Line1sx=10"), 10, "Line1sx=333");
    EXPECT_EQ(ReadBytes(QString::fromStdString(m_profile)), expected);

    // A new fault is a new run: told again.
    fault.make(m_disk, m_profile);
    program.EditLineStartX("444");
    fault.mend(m_disk, m_profile);
    EXPECT_EQ(program.Messages().size(), 2u) << ::testing::PrintToString(program.Messages());
    EXPECT_EQ(ReadBytes(QString::fromStdString(m_profile)), expected);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultDuringAnEdit, ::testing::ValuesIn(DiskFaults()),
                         [](const auto& info) { return std::string(info.param.name); });

// Keystrokes in the item input dialog on a full disk: every one writes the item, and none may
// bring a second message. Once space returns, the next keystroke stores the whole text, with
// what was typed while the disk was full.
TEST_F(TinyDisk, KeystrokesInTheItemDialogOnAFullDiskAreToldOnce) {
    RunningProgram program(QString::fromStdString(m_profile));
    ASSERT_TRUE(program.started);
    auto* dlg = new CItemDlg(program.view);
    ASSERT_TRUE(dlg->Create(ProgramTemplate(IDD_ITEM_INPUT), program.view));
    QWidget* content = WidgetOf(dlg->GetDlgItem(kContent));
    ASSERT_NE(content, nullptr);
    content->setFocus();
    auto type = [&](const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(content, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(content, &release);
            ProcessEvents();
        }
    };
    FillDisk(m_disk);
    type(QString::fromUtf8("満杯のディスクに二十文字を打ち込みます。"));
    EXPECT_EQ(program.Messages().size(), 1u) << ::testing::PrintToString(program.Messages());
    EXPECT_EQ(ReadBytes(QString::fromStdString(m_profile)), kDesign) << "the file on disk is whole";

    ::unlink((m_disk + "/filler").c_str());
    type("!");
    EXPECT_EQ(program.Messages().size(), 1u);
    const std::string stored = ReadBytes(QString::fromStdString(m_profile));
    EXPECT_NE(stored.find(Sjis("タイトル1=満杯のディスクに二十文字を打ち込みます。!\r\n").bytes()),
              std::string::npos)
        << Cp932ToUtf8(CString(stored));
    dlg->DestroyWindow(); // deletes itself
    ProcessEvents();
}

// What the message gives as the reason, for faults whose errno alone would mislead.
struct ReasonCase {
    const char* name;
    // Makes the fault under dir (a tmpfs of its own, 256 KiB and 64 inodes, writable by all) and
    // gives the profile path the program starts on.
    std::function<std::string(const std::string& dir)> make;
    bool asNobody;      // the program runs as "nobody" (permission bits hold)
    bool toldAtStart;   // the message comes at start-up, not at the edit
    const char* reason; // what the message says after "理由: "
};

// Another process of this user holding the profile's lock; released when the test ends.
class LockHolder {
public:
    explicit LockHolder(const std::string& lock) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(m_release) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(m_release[1]); // or its own copy would keep the read below from ending
            const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
            struct flock l {};
            l.l_type = F_WRLCK;
            l.l_whence = SEEK_SET;
            const char ok = fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &l) == 0 ? 0 : 1;
            (void)!::write(ready[1], &ok, 1);
            char c;
            (void)!::read(m_release[0], &c, 1);
            ::_exit(0);
        }
        char ok = 1;
        m_holding = ::read(ready[0], &ok, 1) == 1 && ok == 0;
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~LockHolder() {
        ::close(m_release[1]);
        ::close(m_release[0]);
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }
    bool m_holding = false;

private:
    pid_t m_pid = -1;
    int m_release[2] = {-1, -1};
};

std::unique_ptr<LockHolder> g_holder;

std::vector<ReasonCase> ReasonCases() {
    return {
        // The first write makes the folders, and the disk has no inode left for them.
        {"InodesUsedUp",
         [](const std::string& dir) {
             for (int i = 0; i < 100; ++i)
                 if (::mkdir((dir + "/d" + std::to_string(i)).c_str(), 0700) != 0)
                     break;
             return dir + "/conf/sub/ZADAVIVI.INI";
         },
         false, false, "ディスクに空きがありません"},
        // The file may be written, its folder may not (so no file can replace it there); the
        // profile path is a link to it from a folder that may be written.
        {"WritableFileInAReadOnlyFolder",
         [](const std::string& dir) {
             const std::string ro = dir + "/ro";
             EXPECT_EQ(::mkdir(ro.c_str(), 0755), 0);
             WriteBytes(QString::fromStdString(ro + "/ZADAVIVI.INI"), kDesign);
             EXPECT_EQ(::chmod((ro + "/ZADAVIVI.INI").c_str(), 0666), 0);
             EXPECT_EQ(::chmod(ro.c_str(), 0555), 0);
             EXPECT_EQ(::symlink("ro/ZADAVIVI.INI", (dir + "/ZADAVIVI.INI").c_str()), 0);
             return dir + "/ZADAVIVI.INI";
         },
         true, false, "保存先のフォルダに書き込みが許可されていません"},
        // Another process keeps the lock: the OK waits a few seconds for it, then says so.
        {"LockHeldByAnotherProcess",
         [](const std::string& dir) {
             WriteBytes(QString::fromStdString(dir + "/ZADAVIVI.INI"), kDesign);
             g_holder = std::make_unique<LockHolder>(dir + "/ZADAVIVI.INI.lock");
             EXPECT_TRUE(g_holder->m_holding);
             return dir + "/ZADAVIVI.INI";
         },
         false, false, "ほかのプログラムが設定ファイルをロックしたままです"},
        // No home directory to keep the profile in: the default path is empty.
        {"NoHomeDirectory", [](const std::string&) { return std::string(); }, false, true,
         "ホームディレクトリがわかりません"},
    };
}

class FaultReason : public TinyDisk, public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(FaultReason, TheMessageSaysWhatIsWrong) {
    const ReasonCase& c = GetParam();
    ASSERT_EQ(::umount2(m_disk.c_str(), MNT_DETACH), 0);
    ASSERT_EQ(::mount("tmpfs", m_disk.c_str(), "tmpfs", 0, "size=256k,nr_inodes=64,mode=0755"), 0);
    const std::string profile = c.make(m_disk);
    auto run = [&] {
        RunningProgram program(QString::fromStdString(profile));
        ASSERT_TRUE(program.started);
        EXPECT_EQ(program.Messages().size(), c.toldAtStart ? 1u : 0u);
        program.EditLineStartX("77");
        const std::vector<std::string> told = program.Messages();
        ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
        EXPECT_NE(told[0].find(std::string("理由: ") + c.reason), std::string::npos) << told[0];
        if (c.toldAtStart)
            EXPECT_NE(told[0].find("設定ファイルの置き場所がわかりません"), std::string::npos)
                << told[0];
        else
            EXPECT_NE(told[0].find("「" + profile + "」に書き込めませんでした"), std::string::npos)
                << told[0];
    };
    if (c.asNobody)
        AsNobody(run);
    else
        run();
    g_holder.reset();
}

INSTANTIATE_TEST_SUITE_P(Reasons, FaultReason, ::testing::ValuesIn(ReasonCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The profile path as the program finds it at start-up.
struct PathCase {
    const char* name;
    // Makes dir/ZADAVIVI.INI what the case names.
    std::function<void(const QString& dir, const QString& profile)> make;
    bool unreadable;      // started and edited as "nobody" (root reads any file)
    int columnsShown;     // labels across that the view reads at start-up
    bool writeIsRefused;  // the line dialog's OK fails, with one message
    const char* realFile; // where the bytes end up, relative to dir; nullptr: nowhere
    // The reason of the one message shown at start-up, which is then the only one; nullptr: none.
    const char* toldAtStart = nullptr;
};

constexpr const char* kNotRegular = "通常のファイルではありません";

std::vector<PathCase> PathCases() {
    auto design = [](const QString& path) { WriteBytes(path, kDesign); };
    return {
        {"Directory",
         [](const QString&, const QString& p) {
             ASSERT_EQ(::mkdir(p.toUtf8().constData(), 0700), 0);
         },
         false, 2, true, nullptr, kNotRegular},
        // Opening a FIFO waits for a writer: the program must not even open it.
        {"Fifo",
         [](const QString&, const QString& p) {
             ASSERT_EQ(::mkfifo(p.toUtf8().constData(), 0600), 0);
         },
         false, 2, true, nullptr, kNotRegular},
        // A device that never ends: read to its end, it would fill the memory.
        {"Device",
         [](const QString&, const QString& p) {
             const QByteArray name = p.toUtf8();
             const bool made =
                 ::geteuid() == 0 && ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0;
             ASSERT_TRUE(made || ::symlink("/dev/zero", name.constData()) == 0);
         },
         false, 2, true, nullptr, kNotRegular},
        // Another user's link in a shared folder (sticky, writable by all) to a file of the user
        // who runs the program: never followed, so the file is neither read nor written.
        {"OtherUsersLinkInASharedFolder",
         [design](const QString& d, const QString& p) {
             design(d + "/victim.txt");
             ASSERT_EQ(::symlink("victim.txt", p.toUtf8().constData()), 0);
             ASSERT_EQ(::lchown(p.toUtf8().constData(), kNobody, kNobody), 0);
             ASSERT_EQ(::chmod(d.toUtf8().constData(), 01777), 0);
         },
         false, 2, true, "victim.txt", "共有のフォルダにある、ほかのユーザーのリンクです"},
        {"DanglingLink",
         [](const QString& d, const QString& p) {
             ASSERT_EQ(::mkdir((d + "/real").toUtf8().constData(), 0755), 0);
             ASSERT_EQ(::symlink("real/ZADAVIVI.INI", p.toUtf8().constData()), 0);
         },
         false, 2, false, "real/ZADAVIVI.INI"},
        {"LinkToTheFile",
         [design](const QString& d, const QString& p) {
             ASSERT_EQ(::mkdir((d + "/real").toUtf8().constData(), 0755), 0);
             design(d + "/real/ZADAVIVI.INI");
             ASSERT_EQ(::symlink("real/ZADAVIVI.INI", p.toUtf8().constData()), 0);
         },
         false, 4, false, "real/ZADAVIVI.INI"},
        // The folder is another user's, who could put a link in the profile's place: the design
        // is read and shown, but nothing is written through it, and the message names it.
        {"OtherUsersFolder",
         [design](const QString& d, const QString& p) {
             design(p);
             ASSERT_EQ(::chown(d.toUtf8().constData(), kNobody, kNobody), 0);
             ASSERT_EQ(::chmod(d.toUtf8().constData(), 0755), 0);
         },
         false, 4, true, "ZADAVIVI.INI", "フォルダ「"},
        // Beyond the size limit (sparse): refused with its size, never read into memory.
        {"TooLarge",
         [](const QString&, const QString& p) {
             WriteBytes(p, kDesign);
             ASSERT_EQ(::truncate(p.toUtf8().constData(), (256LL << 20) + 1), 0);
         },
         false, 2, true, nullptr,
         "ファイルが大きすぎます（268435457 バイト。設定ファイルは 268435456 バイト（256 "
         "MiB）までです）"},
        {"Unreadable",
         [design](const QString& d, const QString& p) {
             design(p);
             ASSERT_EQ(::chmod(p.toUtf8().constData(), 0000), 0); // no reading: not even its owner
             ASSERT_EQ(::chmod(d.toUtf8().constData(), 0777), 0);
         },
         true, 2, true, "ZADAVIVI.INI"},
    };
}

class FaultProfilePath : public ::testing::TestWithParam<PathCase> {};

// A file's bytes whatever its permission bits say (they are given back afterwards).
std::string ReadWhole(const QString& path) {
    struct stat st {};
    const QByteArray name = path.toUtf8();
    if (::stat(name.constData(), &st) != 0)
        return ReadBytes(path);
    ::chmod(name.constData(), 0600);
    const std::string bytes = ReadBytes(path);
    ::chmod(name.constData(), st.st_mode & 07777);
    return bytes;
}

TEST_P(FaultProfilePath, StartsEditsAndKeepsWhatIsThere) {
    const PathCase& c = GetParam();
    if (std::string(c.name).find("OtherUsers") != std::string::npos && ::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the link to another user";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString profile = dir.path() + "/ZADAVIVI.INI";
    c.make(dir.path(), profile);
    const std::string before =
        c.realFile ? ReadWhole(dir.path() + "/" + c.realFile) : std::string();

    auto run = [&] {
        RunningProgram program(profile);
        ASSERT_TRUE(program.started);
        EXPECT_EQ(program.view->m_nColumns, c.columnsShown);
        if (c.toldAtStart) {
            const std::vector<std::string> told = program.Messages();
            ASSERT_EQ(told.size(), 1u) << "told at start-up";
            EXPECT_NE(told[0].find("「" + profile.toStdString() + "」を使えません"),
                      std::string::npos)
                << told[0];
            EXPECT_NE(told[0].find(std::string("理由: ") + c.toldAtStart), std::string::npos)
                << told[0];
        }
        program.EditLineStartX("55");
        const std::vector<std::string> told = program.Messages();
        if (c.toldAtStart) {
            EXPECT_EQ(told.size(), 1u) << "the edit's failure belongs to the run told at start-up";
        } else if (c.writeIsRefused) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0].find("書き込めませんでした"), std::string::npos) << told[0];
        } else {
            EXPECT_TRUE(told.empty());
        }
    };
    if (c.unreadable)
        AsNobody(run);
    else
        run();

    if (c.realFile) {
        const std::string after = ReadWhole(dir.path() + "/" + c.realFile);
        if (c.writeIsRefused)
            EXPECT_EQ(after, before) << "a file the program could not read is not replaced";
        else
            EXPECT_NE(after.find("Line1sx=55\r\n"), std::string::npos) << after;
    }
    struct stat st {};
    ASSERT_EQ(::lstat(profile.toUtf8().constData(), &st), 0);
    if (std::string(c.name).find("Link") != std::string::npos) {
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is kept";
    }
    if (std::string(c.name) == "Directory") {
        EXPECT_TRUE(S_ISDIR(st.st_mode));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, FaultProfilePath, ::testing::ValuesIn(PathCases()),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
