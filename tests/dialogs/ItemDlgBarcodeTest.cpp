// The item dialog's barcode controls: choosing a kind and a size writes the item's new keys at
// once and redraws; each item shows its own; an item nobody touched gets no new key.
#include "ItemDlgFixture.h"
#include "dialogs/ItemDlgIds.h"

#include <QListWidget>

namespace {

constexpr int kBarcodeList = ItemDlgIds::IDC_BARCODE_LIST;
constexpr int kBarcodeWidth = ItemDlgIds::IDC_BARCODE_WIDTH;
constexpr int kBarcodeHeight = ItemDlgIds::IDC_BARCODE_HEIGHT;

class ItemDlgBarcode : public ItemDlgFixture {
protected:
    void Choose(int row) {
        QListWidget* list = Control<QListWidget>(*m_dlg, kBarcodeList);
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    int Chosen() { return Control<QListWidget>(*m_dlg, kBarcodeList)->currentRow(); }
};

TEST_F(ItemDlgBarcode, TheChoiceAndTheSizeAreStoredAtOnceForTheItem) {
    WriteFile("[Default]\r\nタイトル1=FD-1\r\n社名1=ACME\r\n社名1Barcode=jan\r\n"
              "社名1BarcodeWidth=120\r\n");
    CItemDlg& d = Open();
    EXPECT_EQ(ListTexts(d, kBarcodeList), (QStringList{"文字のまま", "QR", "DATAMATRIX", "CODE128",
                                                       "CODE39", "JAN (EAN13)", "NW7"}));
    EXPECT_EQ(Chosen(), 0);
    EXPECT_EQ(EditText(d, kBarcodeWidth), QString());
    const std::string opened = FileBytes();

    Choose(1); // QR
    EXPECT_EQ(Read("Default", "タイトル1Barcode"), CString("QR"));
    EXPECT_GE(m_view->updates, 1);
    Retype(d, kBarcodeWidth, "60");
    EXPECT_EQ(Read("Default", "タイトル1BarcodeWidth"), CString("60"));
    EXPECT_EQ(Read("Default", "タイトル1BarcodeHeight"), CString("?")) << "untouched: not written";
    Retype(d, kBarcodeHeight, "45");
    EXPECT_EQ(Read("Default", "タイトル1BarcodeHeight"), CString("45"));

    // Another item shows its own choice and size, read as the keys hold them.
    DoubleClickItem("社名1");
    EXPECT_EQ(Chosen(), 5);
    EXPECT_EQ(EditText(d, kBarcodeWidth), QString("120"));
    Choose(0); // back to text: the key is emptied, and the item prints as text
    EXPECT_EQ(Read("Default", "社名1Barcode"), CString(""));
    // Back on the first item: its choice is still QR.
    DoubleClickItem("タイトル1");
    EXPECT_EQ(Chosen(), 1);
    EXPECT_EQ(EditText(d, kBarcodeWidth), QString("60"));
    EXPECT_EQ(EditText(d, kBarcodeHeight), QString("45"));
    EXPECT_NE(FileBytes(), opened);
}

TEST_F(ItemDlgBarcode, AnUntouchedItemGetsNoNewKeys) {
    WriteFile("[Default]\r\nタイトル1=FD-1\r\nタイトル1xpos=0\r\nタイトル1ypos=0\r\n");
    CItemDlg& d = Open();
    Retype(d, kContent, "FD-2");
    DoubleClickItem("タイトル2");
    const std::string bytes = FileBytes();
    EXPECT_EQ(bytes.find(Bytes("Barcode")), std::string::npos) << bytes;
    (void)d;
}

} // namespace
