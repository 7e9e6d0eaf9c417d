// Two item dialogs on one profile: what one program's user types reaches the other's fields at
// idle time unless that user is typing there, and a change typed over one not yet shown is told,
// never written over it unseen. The other program is a second store on the same file.
#include "ItemDlgFixture.h"

#include "platform/profile/ProfileStore.h"

namespace {
class StaleFieldTest : public ItemDlgFixture {
protected:
    void OtherWrites(const char* utf8Key, const char* utf8Value) {
        CProfileStore other(ProfilePath());
        ASSERT_TRUE(other.WriteString("FD", Sjis(utf8Key), Sjis(utf8Value)));
    }
    // Idle time of the program: the file is looked at, then the dialog follows it.
    void Idle(CItemDlg& d) {
        m_app->Profile().Revalidate();
        d.FollowCurrentTitle();
    }
    void TypeAtEnd(CItemDlg& d, int id, const char* text) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(&d))); // the user's window has the keys
        QLineEdit* edit = Control<QLineEdit>(d, id);
        edit->setFocus();
        edit->end(false);
        TypeText(edit, QString::fromUtf8(text));
    }
    std::string Stored(const char* utf8Key) { return Cp932ToUtf8(Read("FD", utf8Key)); }
};

const char* const kFile = "[Option]\r\nCurTitle=FD\r\n"
                          "[FD]\r\nタイトル1=origXYZ\r\nタイトル1xpos=5\r\nタイトル1ypos=6\r\n";

// The other program's user typed "123"; this one's fields show it at idle time, so the "Q"
// typed here is added to it instead of writing the older text back.
TEST_F(StaleFieldTest, UntouchedFieldsFollowTheFileAtIdleTime) {
    WriteFile(kFile);
    CItemDlg& d = Open();
    OtherWrites("タイトル1", "origXYZ123");
    OtherWrites("タイトル1xpos", "77");
    Idle(d);
    EXPECT_EQ(EditText(d, kContent), QString("origXYZ123"));
    EXPECT_EQ(EditText(d, kXPos), QString("77"));
    EXPECT_EQ(EditText(d, kYPos), QString("6"));
    EXPECT_GE(m_view->updates, 1) << "the label is drawn with the other program's text";
    TypeAtEnd(d, kContent, "Q");
    EXPECT_EQ(Stored("タイトル1"), "origXYZ123Q");
    EXPECT_TRUE(m_ui->Events().empty());
    Click(d, IDOK);
    EXPECT_EQ(Stored("タイトル1xpos"), "77");
}

// The field being typed in keeps its user's text at idle time. The next key does not write over
// the other program's text unseen: the user is told what it holds, and only the key after that
// (a choice made knowing of it) stores the user's text.
TEST_F(StaleFieldTest, AFieldBeingTypedInKeepsItsTextAndTellsOfTheOtherChange) {
    WriteFile(kFile);
    CItemDlg& d = Open();
    TypeAtEnd(d, kContent, "Q");
    ASSERT_EQ(Stored("タイトル1"), "origXYZQ");
    OtherWrites("タイトル1", "origXYZ123");
    Idle(d);
    EXPECT_EQ(EditText(d, kContent), QString("origXYZQ")) << "the user's text stays in the field";
    TypeAtEnd(d, kContent, "W");
    EXPECT_EQ(Stored("タイトル1"), "origXYZ123") << "not written over unseen";
    ASSERT_EQ(MessagesUtf8().size(), 1u);
    EXPECT_NE(MessagesUtf8()[0].find("「内容」: origXYZ123"), std::string::npos)
        << MessagesUtf8()[0];
    EXPECT_EQ(EditText(d, kContent), QString("origXYZQW"));
    TypeAtEnd(d, kContent, "E");
    EXPECT_EQ(Stored("タイトル1"), "origXYZQWE");
    EXPECT_EQ(MessagesUtf8().size(), 1u) << "told once";
    Click(d, IDOK);
    EXPECT_FALSE(m_alive);
}

// A position typed and not stored yet stays at idle time; OK tells of the other value and keeps
// the dialog open, and OK again stores the typed position.
TEST_F(StaleFieldTest, AnUnstoredPositionIsToldAtOkAndStoredAtTheNextOk) {
    WriteFile(kFile);
    CItemDlg& d = Open();
    Retype(d, kXPos, "40");
    Control<QLineEdit>(d, kContent)->setFocus(); // typing has moved on: the text is still unsaved
    OtherWrites("タイトル1xpos", "77");
    Idle(d);
    EXPECT_EQ(EditText(d, kXPos), QString("40"));
    Click(d, IDOK);
    EXPECT_TRUE(m_alive) << "the dialog stays open";
    EXPECT_EQ(Stored("タイトル1xpos"), "77");
    ASSERT_EQ(MessagesUtf8().size(), 1u);
    EXPECT_NE(MessagesUtf8()[0].find("「X座標」: 77"), std::string::npos) << MessagesUtf8()[0];
    Click(d, IDOK);
    EXPECT_FALSE(m_alive);
    EXPECT_EQ(Stored("タイトル1xpos"), "40");
}

// Once the user has typed in a field and moved on, it follows the file again: nothing of the
// user's is unsaved there.
TEST_F(StaleFieldTest, AnEditedFieldLeftFollowsAgain) {
    WriteFile(kFile);
    CItemDlg& d = Open();
    TypeAtEnd(d, kContent, "Q");
    Control<QLineEdit>(d, kYPos)->setFocus();
    OtherWrites("タイトル1", "fromB");
    Idle(d);
    EXPECT_EQ(EditText(d, kContent), QString("fromB"));
    Click(d, IDOK);
    EXPECT_EQ(Stored("タイトル1"), "fromB");
    EXPECT_TRUE(m_ui->Events().empty());
}
} // namespace
