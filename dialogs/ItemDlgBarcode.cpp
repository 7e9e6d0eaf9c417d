// The item dialog's barcode controls, below the old template's: the kind of code the item is
// drawn as (the list's first line keeps it text) and its size. Each change is stored at once
// and redraws the label, as typing does; an item whose choice nobody touched gets no new keys,
// so a file the old program wrote stays byte for byte as it was.
#include "dialogs/ItemDlg.h"

#include "platform/gdi/Barcode.h"
#include "platform/text/CodePage.h"
#include "settings/ItemBarcode.h"
#include "settings/KeySchema.h"

namespace {
// The list's lines in order: what the item is drawn as. The stored names are the keys' values.
constexpr BarcodeKind kBarcodeChoices[] = {
    BarcodeKind::None,   BarcodeKind::Qr,    BarcodeKind::DataMatrix, BarcodeKind::Code128,
    BarcodeKind::Code39, BarcodeKind::Ean13, BarcodeKind::Nw7};
constexpr const char* kBarcodeChoiceText[] = {"文字のまま", "QR",          "DATAMATRIX", "CODE128",
                                              "CODE39",     "JAN (EAN13)", "NW7"};

int ChoiceOf(BarcodeKind kind) {
    for (int i = 0; i < static_cast<int>(std::size(kBarcodeChoices)); ++i)
        if (kBarcodeChoices[i] == kind)
            return i;
    return 0;
}

// A field is written only when the user changed it from what was shown. A failed write needs
// nothing here: the dialog then loads the barcode as stored (OnChangeBarcode).
void StoreIfChanged(CProfileField& field, const CString& value) {
    if (!field.Key().IsEmpty() && value != field.Shown())
        static_cast<void>(field.Store(value));
}
} // namespace

void CItemDlg::InitBarcodeList() {
    for (const char* text : kBarcodeChoiceText)
        m_listBarcode.AddString(Sjis(text));
}

void CItemDlg::LoadBarcode() {
    const CString name = m_fieldBarcode.Read(m_strTitle, ItemKey(m_strItem, kSuffixBarcode), "");
    m_listBarcode.SetCurSel(ChoiceOf(BarcodeKindFromName(name.view())));
    m_strBarcodeWidth =
        m_fieldBarcodeWidth.Read(m_strTitle, ItemKey(m_strItem, kSuffixBarcodeWidth), "");
    m_strBarcodeHeight =
        m_fieldBarcodeHeight.Read(m_strTitle, ItemKey(m_strItem, kSuffixBarcodeHeight), "");
}

void CItemDlg::StoreBarcode() {
    const int choice = m_listBarcode.GetCurSel();
    if (choice >= 0 && choice < static_cast<int>(std::size(kBarcodeChoices))) {
        const BarcodeKind chosen = kBarcodeChoices[choice];
        // A name the list does not know, stored by hand, stays while the user leaves it.
        if (chosen != BarcodeKindFromName(m_fieldBarcode.Shown().view()))
            StoreIfChanged(m_fieldBarcode, CString(BarcodeKindName(chosen)));
    }
    StoreIfChanged(m_fieldBarcodeWidth, m_strBarcodeWidth);
    StoreIfChanged(m_fieldBarcodeHeight, m_strBarcodeHeight);
}

void CItemDlg::OnChangeBarcode() {
    StoreItem();
    // What is stored is what is shown now: the next change is measured from it.
    LoadBarcode();
    Redraw();
}
