// The undo history of the profile's edits: steps as the writes made them, exact bytes back on
// undo and redo, merging of a run of writes to one key or of one tag, and the refusal to undo
// over another running instance's edit.
#include "platform/profile/ProfileJournal.h"

#include "ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {
using Outcome = CProfileJournal::Outcome;

class ProfileJournalTest : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(Path(), kStart); }
    std::string Path() const { return m_dir.File("ZADAVIVI.INI"); }
    std::string Bytes() const { return ReadBytes(Path()); }

    static constexpr const char* kStart =
        "; kept\r\n[Default]\r\nxpos=10\r\nypos=20\r\n\r\n[Option]\r\nCurTitle=Default\r\n";
    ScratchDir m_dir;
};

TEST_F(ProfileJournalTest, UndoAndRedoGiveTheFileBytesBackForEachKindOfEdit) {
    struct Case {
        const char* name;
        std::function<void(CProfileStore&)> edit;
    } cases[] = {
        {"changed value",
         [](CProfileStore& s) { EXPECT_TRUE(s.WriteString("Default", "xpos", "99")); }},
        {"new key",
         [](CProfileStore& s) { EXPECT_TRUE(s.WriteString("Default", "Font", "-13 0")); }},
        {"new section",
         [](CProfileStore& s) { EXPECT_TRUE(s.WriteString("Title 2", "xpos", "5")); }},
        {"removed key", [](CProfileStore& s) { EXPECT_TRUE(s.RemoveKey("Default", "ypos")); }},
        {"two keys in one step",
         [](CProfileStore& s) {
             EXPECT_TRUE(s.WriteString("Default", "xpos", "1"));
             EXPECT_TRUE(s.WriteString("New", "a", "b"));
             EXPECT_TRUE(s.WriteString("Option", "CurTitle", "New"));
         }},
        {"odd value",
         [](CProfileStore& s) { EXPECT_TRUE(s.WriteString("Default", "xpos", " \"q\" =\r\n")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Path(), kStart);
        CProfileStore store(Path());
        CProfileJournal journal(store);
        c.edit(store);
        journal.Seal();
        const std::string after = Bytes();
        ASSERT_NE(after, kStart);
        ASSERT_EQ(journal.UndoCount(), 1u);
        EXPECT_EQ(journal.Undo(), Outcome::Done);
        EXPECT_EQ(Bytes(), kStart);
        EXPECT_FALSE(journal.CanUndo());
        EXPECT_EQ(journal.Redo(), Outcome::Done);
        EXPECT_EQ(Bytes(), after);
        EXPECT_EQ(journal.Undo(), Outcome::Done);
        EXPECT_EQ(Bytes(), kStart);
        // The store's image follows: it reads what the file holds.
        EXPECT_EQ(store.GetString("Default", "xpos", "none"), CString("10"));
        EXPECT_EQ(journal.Undo(), Outcome::Nothing);
    }
}

TEST_F(ProfileJournalTest, WritesThatChangeNothingMakeNoStep) {
    CProfileStore store(Path());
    CProfileJournal journal(store);
    EXPECT_TRUE(store.WriteString("Default", "xpos", "10"));
    EXPECT_TRUE(store.RemoveKey("Default", "missing"));
    journal.Seal();
    EXPECT_FALSE(journal.CanUndo());
    // Typed and taken back within one step: nothing to undo.
    EXPECT_TRUE(store.WriteString("Default", "xpos", "11"));
    EXPECT_TRUE(store.WriteString("Default", "xpos", "10"));
    journal.Seal();
    EXPECT_FALSE(journal.CanUndo());
}

TEST_F(ProfileJournalTest, ARunOfWritesToOneKeyIsOneStepAndAnotherKeyStartsAnother) {
    CProfileStore store(Path());
    CProfileJournal journal(store);
    for (const char* typed : {"1", "12", "123"}) { // one message per keystroke
        EXPECT_TRUE(store.WriteString("Default", "xpos", typed));
        journal.Seal();
    }
    EXPECT_TRUE(store.WriteString("Default", "ypos", "7"));
    journal.Seal();
    EXPECT_TRUE(store.WriteString("Default", "xpos", "5"));
    journal.Seal();
    ASSERT_EQ(journal.UndoCount(), 3u);
    EXPECT_EQ(journal.Undo(), Outcome::Done);
    EXPECT_EQ(store.GetString("Default", "xpos", ""), CString("123"));
    EXPECT_EQ(journal.Undo(), Outcome::Done);
    EXPECT_EQ(store.GetString("Default", "ypos", ""), CString("20"));
    EXPECT_EQ(journal.Undo(), Outcome::Done);
    EXPECT_EQ(Bytes(), kStart);
}

TEST_F(ProfileJournalTest, BegunStepsMergeOnlyByTheirTagAndNeverAcrossAnUndo) {
    CProfileStore store(Path());
    CProfileJournal journal(store);
    // Nudges of one item: right, down, right, one step.
    journal.Begin("nudge", "nudge:Default:item");
    EXPECT_TRUE(store.WriteString("Default", "xpos", "11"));
    journal.Begin("nudge", "nudge:Default:item");
    EXPECT_TRUE(store.WriteString("Default", "ypos", "19"));
    journal.Begin("nudge", "nudge:Default:item");
    EXPECT_TRUE(store.WriteString("Default", "xpos", "12"));
    journal.Seal();
    EXPECT_EQ(journal.UndoCount(), 1u);
    EXPECT_EQ(journal.UndoStep()->label, "nudge");
    // Two drags of the same key stay two steps.
    journal.Begin("drag");
    EXPECT_TRUE(store.WriteString("Default", "xpos", "30"));
    journal.Begin("drag");
    EXPECT_TRUE(store.WriteString("Default", "xpos", "40"));
    journal.Seal();
    EXPECT_EQ(journal.UndoCount(), 3u);
    EXPECT_EQ(journal.Undo(), Outcome::Done);
    // After an undo the next typing does not join the step before it.
    EXPECT_TRUE(store.WriteString("Default", "xpos", "31"));
    journal.Seal();
    EXPECT_EQ(journal.UndoCount(), 3u);
    EXPECT_FALSE(journal.CanRedo()); // a new step empties the redo list
    EXPECT_EQ(journal.Undo(), Outcome::Done);
    EXPECT_EQ(journal.Undo(), Outcome::Done);
    EXPECT_EQ(journal.Undo(), Outcome::Done);
    EXPECT_EQ(Bytes(), kStart);
}

TEST_F(ProfileJournalTest, AnotherInstancesEditIsNeverUndoneOver) {
    CProfileStore store(Path());
    CProfileJournal journal(store);
    EXPECT_TRUE(store.WriteString("Default", "xpos", "50"));
    journal.Seal();
    EXPECT_TRUE(store.WriteString("Default", "ypos", "60"));
    journal.Seal();

    CProfileStore other(Path()); // another running instance
    ASSERT_TRUE(other.WriteString("Default", "ypos", "77"));
    ASSERT_TRUE(other.WriteString("Option", "Extra", "kept"));
    const std::string theirs = Bytes();

    EXPECT_EQ(journal.Undo(), Outcome::Changed);
    EXPECT_EQ(Bytes(), theirs);
    EXPECT_EQ(journal.UndoCount(), 2u); // still there, not applied
    EXPECT_EQ(store.GetString("Default", "ypos", ""), CString("77"));

    // Their key put back as we left it: the step applies, their other edit stays.
    ASSERT_TRUE(other.WriteString("Default", "ypos", "60"));
    EXPECT_EQ(journal.Undo(), Outcome::Done);
    EXPECT_EQ(journal.Undo(), Outcome::Done);
    CProfileStore reread(Path());
    EXPECT_EQ(reread.GetString("Default", "xpos", ""), CString("10"));
    EXPECT_EQ(reread.GetString("Default", "ypos", ""), CString("20"));
    EXPECT_EQ(reread.GetString("Option", "Extra", ""), CString("kept"));

    // A redo is refused the same way.
    ASSERT_TRUE(other.WriteString("Default", "xpos", "1"));
    EXPECT_EQ(journal.Redo(), Outcome::Changed);
    EXPECT_EQ(ReadBytes(Path()).find("xpos=1\r\n") != std::string::npos, true);
}

TEST_F(ProfileJournalTest, KeepsTwoHundredStepsAndMoreAndDropsTheOldestPastItsDepth) {
    CProfileStore store(Path());
    CProfileJournal journal(store);
    for (int i = 0; i < 250; ++i) {
        journal.Begin("step");
        EXPECT_TRUE(store.WriteInt("Default", "xpos", 100 + i));
    }
    journal.Seal();
    EXPECT_EQ(journal.UndoCount(), 250u);
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(journal.Undo(), Outcome::Done) << i;
    EXPECT_EQ(Bytes(), kStart);

    CProfileJournal shallow(store, 3);
    for (int i = 0; i < 5; ++i) {
        shallow.Begin("step");
        EXPECT_TRUE(store.WriteInt("Default", "xpos", i));
    }
    shallow.Seal();
    EXPECT_EQ(shallow.UndoCount(), 3u);
    while (shallow.CanUndo())
        ASSERT_EQ(shallow.Undo(), Outcome::Done);
    EXPECT_EQ(store.GetString("Default", "xpos", ""), CString("1"));
}

TEST_F(ProfileJournalTest, AFailedUndoKeepsTheStepAndTheFile) {
    CProfileStore store(Path());
    CProfileJournal journal(store);
    EXPECT_TRUE(store.WriteString("Default", "xpos", "50"));
    journal.Seal();
    const std::string after = Bytes();
    CProfileStore readOnly(Path(), CProfileStore::Access::ReadOnly);
    CProfileJournal other(readOnly);
    EXPECT_EQ(other.Undo(), Outcome::Nothing);
    // The file's place taken by a directory: no write can reach it.
    std::filesystem::rename(Path(), m_dir.File("kept"));
    std::filesystem::create_directory(Path());
    const Outcome outcome = journal.Undo();
    std::filesystem::remove(Path());
    std::filesystem::rename(m_dir.File("kept"), Path());
    EXPECT_EQ(outcome, Outcome::Failed);
    EXPECT_EQ(Bytes(), after);
    EXPECT_EQ(journal.UndoCount(), 1u);
}
} // namespace

namespace {
// The first keystroke in a field creates the item's other keys too; what is typed in the field
// next joins its step, a later write of one of the created keys does not.
TEST_F(ProfileJournalTest, KeysCreatedWithAFirstKeystrokeDoNotPullTheNextFieldIntoItsStep) {
    CProfileStore store(Path());
    CProfileJournal journal(store);
    EXPECT_TRUE(store.WriteString("Default", "Text", "A")); // the field typed
    EXPECT_TRUE(store.WriteString("Default", "Tx", "0"));   // created with it
    journal.Seal();
    EXPECT_TRUE(store.WriteString("Default", "Text", "AB"));
    journal.Seal();
    EXPECT_TRUE(store.WriteString("Default", "Tx", "120")); // the position, stored by OK
    journal.Seal();
    EXPECT_EQ(journal.UndoCount(), 2u);
    EXPECT_EQ(journal.Undo(), Outcome::Done);
    EXPECT_EQ(store.GetString("Default", "Tx", ""), CString("0"));
    EXPECT_EQ(store.GetString("Default", "Text", ""), CString("AB"));
}
} // namespace
