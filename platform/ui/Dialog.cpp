#include "platform/ui/Dialog.h"

#include "platform/gdi/QtColor.h"
#include "platform/gdi/QtDC.h"
#include "platform/ui/AppEvents.h"

#include "platform/text/CodePage.h"
#include "platform/text/QtText.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTabOrder.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/WinApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>
#include <vector>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()
// clang-format on

namespace {
COLORREF g_dialogBackground = RGB(192, 192, 192);
COLORREF g_dialogText = RGB(0, 0, 0);

// "system" is the old platform's dialog font; here a Japanese gothic face at the size asked
// for, in pixels at 96 dots per inch as the old platform's screens had.
QFont DialogFont(const char* face, int pointSize) {
    QFont font;
    const QString name = QString::fromUtf8(face ? face : "");
    // A null or empty face counts as "system"; the families are tried in the order given.
    if (name.isEmpty() || name.compare(QLatin1String("system"), Qt::CaseInsensitive) == 0)
        font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"),
                          QStringLiteral("Noto Sans CJK JP")});
    else
        font.setFamily(name);
    // 9 points give 12 pixels, 10 points give 13 (13.33 rounded). Qt takes only sizes above zero,
    // hence the lower bound of 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize * 96.0 / 72.0))));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

CSize BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return CSize((letters / 26 + 1) / 2, metrics.height());
}

// Every control notification and command the dialog handles starts here: the profile is checked
// against its file once per message, so another running instance's writes are seen.
void Deliver(CDialog* dialog, int id, int code) {
    AfxBeginMessage();
    dialog->OnCommand(static_cast<UINT>(id), code);
}

// The product is formed in double, where it cannot overflow an int, and halves round away from
// zero: 50 * 7 / 4 = 87.5 becomes 88.
int MulDivRound(int value, int numerator, int denominator) {
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// Template texts are UTF-8 literals; they pass through code page 932 like every program text.
QString TemplateText(const char* utf8) {
    return ToQString(Sjis(utf8 ? utf8 : ""));
}
} // namespace

void SetDialogColors(COLORREF background, COLORREF text) {
    g_dialogBackground = background;
    g_dialogText = text;
}

CSize DialogBaseUnits(const char* face, int pointSize) {
    return BaseUnitsOf(DialogFont(face, pointSize));
}

// The dialog's window: Esc and the close box reach the dialog as the IDCANCEL command.
class DialogWidget : public QDialog {
public:
    DialogWidget(QWidget* parent, std::shared_ptr<CDialog*> target)
        : QDialog(parent), m_target(std::move(target)) {}
    // Leaves the window open by itself: closing is up to the command's handler, and the base
    // OnCancel does it through EndDialog. EndDialog calls done() or hide(), not reject(), so this
    // is not entered again.
    void reject() override {
        if (CDialog* dialog = *m_target)
            Deliver(dialog, IDCANCEL, BN_CLICKED);
    }

private:
    std::shared_ptr<CDialog*> m_target;
};

struct CDialog::Impl {
    std::vector<std::unique_ptr<CWnd>> ownControls; // GetDlgItem's objects for each control
    CSize baseUnits;
    bool modal = false;
    // Set by EndDialog; when that happens already in OnInitDialog, DoModal skips its loop and
    // Create does not show the window.
    bool ended = false;
};

CDialog::CDialog() : m_dlg(std::make_unique<Impl>()) {}

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDTemplate(templateId), m_pParentAtCreation(parent), m_dlg(std::make_unique<Impl>()) {
    SetParentWnd(parent);
}

CDialog::~CDialog() {
    DropControls();
}

void CDialog::DropControls() {
    if (m_notifyTarget)
        *m_notifyTarget = nullptr;
    m_dlg->ownControls.clear();
}

void CDialog::MapDialogRect(LPRECT rect) const {
    if (!rect)
        return;
    // With base units 7 by 16, a rectangle of 200 by 100 units at the origin becomes 350 by 200
    // pixels.
    const CSize base = GetBaseUnits();
    rect->left = MulDivRound(rect->left, base.cx, 4);
    rect->right = MulDivRound(rect->right, base.cx, 4);
    rect->top = MulDivRound(rect->top, base.cy, 8);
    rect->bottom = MulDivRound(rect->bottom, base.cy, 8);
}

CSize CDialog::GetBaseUnits() const {
    return m_dlg->baseUnits;
}

namespace {
// A control the template asks for: its widget, and the object GetDlgItem gives for it.
struct MadeControl {
    QWidget* widget = nullptr;
    std::unique_ptr<CWnd> own;
};

// Where a control goes: its template entry, the dialog's window, and the dialog's handle (null
// once the dialog is gone, so late signals reach nobody).
struct ControlSite {
    const DlgItemTemplate& item;
    QWidget* window;
    std::shared_ptr<CDialog*> target;

    // Sends one of this control's notification codes to the dialog, while there is one.
    auto Notifier() const {
        return [target = target, id = item.id](int code) {
            if (CDialog* d = *target)
                Deliver(d, id, code);
        };
    }
};

MadeControl MakePushButton(const ControlSite& site) {
    auto* button = new QPushButton(TemplateText(site.item.text), site.window);
    button->setAutoDefault(true);
    button->setDefault(site.item.kind == DlgControl::DefPushButton);
    QObject::connect(button, &QPushButton::clicked, button,
                     [notify = site.Notifier()] { notify(BN_CLICKED); });
    return {button, std::make_unique<CButton>()};
}

MadeControl MakeCheckBox(const ControlSite& site) {
    auto* box = new QCheckBox(TemplateText(site.item.text), site.window);
    QObject::connect(box, &QCheckBox::clicked, box,
                     [notify = site.Notifier()] { notify(BN_CLICKED); });
    return {box, std::make_unique<CButton>()};
}

MadeControl MakeStatic(const ControlSite& site) {
    auto* label = new QLabel(TemplateText(site.item.text), site.window);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(((site.item.style & SS_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft) |
                        Qt::AlignTop);
    return {label, std::make_unique<CStatic>()};
}

MadeControl MakeIcon(const ControlSite& site) {
    auto* label = new QLabel(site.window);
    label->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    return {label, std::make_unique<CStatic>()};
}

MadeControl MakeGroupBox(const ControlSite& site) {
    return {new QGroupBox(TemplateText(site.item.text), site.window), std::make_unique<CButton>()};
}

MadeControl MakeEdit(const ControlSite& site) {
    auto* edit = new Cp932LineEdit(site.window);
    edit->setReadOnly((site.item.style & ES_READONLY) != 0);
    // Every change of the text, the program's too, as on the old platform; data exchange locks
    // the dialog's notifications out while it shows values.
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [notify = site.Notifier()] { notify(EN_CHANGE); });
    return {edit, std::make_unique<CEdit>()};
}

MadeControl MakeOwnerDraw(const ControlSite& site) {
    auto* box = new OwnerDrawWidget(site.window);
    box->draw = [target = site.target, id = site.item.id](CDC* dc, const CRect& rect) {
        if (CDialog* d = *target)
            d->OnDrawItem(id, dc, rect);
    };
    return {box, std::make_unique<CStatic>()};
}

MadeControl MakeListBox(const ControlSite& site) {
    auto* list = new NotifyingListWidget(site.window);
    list->setProperty("zadavivi.sorted", (site.item.style & LBS_SORT) != 0);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->notify = site.Notifier();
    return {list, std::make_unique<CListBox>()};
}

struct ControlFactory {
    DlgControl kind;
    MadeControl (*make)(const ControlSite&);
};
constexpr ControlFactory kControlFactories[] = {
    {DlgControl::PushButton, MakePushButton},
    {DlgControl::DefPushButton, MakePushButton},
    {DlgControl::CheckBox, MakeCheckBox},
    {DlgControl::Static, MakeStatic},
    {DlgControl::Icon, MakeIcon},
    {DlgControl::GroupBox, MakeGroupBox},
    {DlgControl::Edit, MakeEdit},
    {DlgControl::OwnerDraw, MakeOwnerDraw},
    {DlgControl::ListBox, MakeListBox},
};

MadeControl MakeControl(const ControlSite& site) {
    for (const ControlFactory& factory : kControlFactories)
        if (factory.kind == site.item.kind)
            return factory.make(site);
    return {};
}

// Puts a made control in its place in the dialog (template units to pixels through the dialog's
// base units) and ties it to the object GetDlgItem gives for it.
void PlaceControl(CDialog& dialog, const DlgItemTemplate& item, const MadeControl& made) {
    QWidget* widget = made.widget;
    RECT r{item.x, item.y, item.x + item.cx, item.y + item.cy};
    dialog.MapDialogRect(&r);
    widget->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (item.style & WS_DISABLED)
        widget->setEnabled(false);
    SetControlId(widget, item.id);
    CWnd* own = made.own.get();
    own->AttachImpl(std::make_unique<ControlImpl>(widget));
    own->SetDlgCtrlID(static_cast<UINT>(item.id));
    own->SetParentWnd(&dialog);
    BindWnd(widget, own);
    widget->setProperty("zadavivi.own", QVariant::fromValue(reinterpret_cast<quintptr>(own)));
}

// The dialog's window in the template's caption and font and the dialog colours.
DialogWidget* MakeDialogWindow(QWidget* parent, std::shared_ptr<CDialog*> target,
                               const DlgTemplate& tmpl, const QFont& font) {
    auto* dialog = new DialogWidget(parent, std::move(target));
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setWindowTitle(TemplateText(tmpl.caption));
    dialog->setFont(font);
    QPalette palette = dialog->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, ToQColor(g_dialogBackground));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, ToQColor(g_dialogText));
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
    return dialog;
}
} // namespace

bool CDialog::BuildWindow(CWnd* parent, bool modal) {
    m_template = FindDialogTemplate(m_nIDTemplate);
    if (!m_template)
        return false;
    if (WidgetOf(this))
        return false; // one window at a time
    if (!parent && AfxGetApp())
        parent = AfxGetApp()->m_pMainWnd;
    SetParentWnd(parent);

    m_notifyTarget = std::make_shared<CDialog*>(this);
    m_dlg->ownControls.clear();
    m_dlg->modal = modal;
    m_dlg->ended = false;
    m_nModalResult = -1;

    const QFont font = DialogFont(m_template->fontFace, m_template->pointSize);
    DialogWidget* dialog = MakeDialogWindow(WidgetOf(parent), m_notifyTarget, *m_template, font);
    m_dlg->baseUnits = BaseUnitsOf(font);
    AttachImpl(std::make_unique<CWndImpl>(dialog));
    BindWnd(dialog, this);

    RECT client{0, 0, m_template->cx, m_template->cy};
    MapDialogRect(&client);
    dialog->setFixedSize(client.right, client.bottom);

    std::vector<QWidget*> groups;
    for (const DlgItemTemplate& item : m_template->items) {
        MadeControl made = MakeControl({item, dialog, m_notifyTarget});
        if (!made.widget)
            continue;
        PlaceControl(*this, item, made);
        if (item.kind == DlgControl::GroupBox)
            groups.push_back(made.widget);
        m_dlg->ownControls.push_back(std::move(made.own));
    }
    // A group box only frames its neighbours: it must not cover them for the mouse.
    for (QWidget* group : groups)
        group->lower();
    // The window exists, with its frame, before OnInitDialog runs, as on the old platform, so
    // that GetWindowRect there includes the frame where the platform knows it before mapping.
    dialog->winId();
    return true;
}

// Tab visits the controls in reading order and the keyboard starts in the first field to type
// in (platform/ui/DialogTabOrder.h); the template's controls keep their places.
void CDialog::FocusFirstControl() {
    if (!m_template)
        return;
    std::vector<DialogTabStop> stops;
    for (const DlgItemTemplate& item : m_template->items) {
        if (item.id == IDC_STATIC)
            continue;
        QWidget* w = WidgetOf(GetDlgItem(item.id));
        if (!w)
            continue;
        DialogTabStop stop{w,      item.x, item.y,
                           item.x, item.y, item.id == IDOK || item.id == IDCANCEL};
        // The smallest group box that frames the control's corner is its group.
        long smallest = -1;
        for (const DlgItemTemplate& box : m_template->items)
            if (box.kind == DlgControl::GroupBox && item.x >= box.x && item.y >= box.y &&
                item.x < box.x + box.cx && item.y < box.y + box.cy &&
                (smallest < 0 || long(box.cx) * box.cy < smallest)) {
                smallest = long(box.cx) * box.cy;
                stop.groupX = box.x;
                stop.groupY = box.y;
            }
        stops.push_back(stop);
    }
    if (QWidget* first = AfxApplyReadingTabOrder(std::move(stops)))
        first->setFocus(Qt::TabFocusReason);
}

int CDialog::DoModal() {
    if (!BuildWindow(m_pParentAtCreation, true))
        return -1;
    auto* dialog = static_cast<QDialog*>(WidgetOf(this));
    dialog->setModal(true);
    AfxRevalidateProfile();
    if (OnInitDialog())
        FocusFirstControl();
    if (!m_dlg->ended) {
        QueueModalHook(*this, dialog, [this] {
            if (!m_dlg->ended)
                EndDialog(IDCANCEL);
        });
        dialog->exec();
    }
    const int result = m_nModalResult;
    DropWindow();
    return result;
}

void CDialog::DropWindow() {
    QWidget* w = WidgetOf(this);
    CWnd::Impl()->widget = nullptr;
    DropControls();
    delete w;
    OnWindowGone();
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDTemplate = templateId;
    m_pParentAtCreation = parent;
    if (!BuildWindow(parent, false))
        return FALSE;
    // Kept to notice when OnInitDialog destroyed or replaced the window, which must then not be
    // shown.
    QWidget* dialog = WidgetOf(this);
    if (OnInitDialog())
        FocusFirstControl();
    if ((m_template->style & WS_VISIBLE) && !m_dlg->ended && WidgetOf(this) == dialog)
        dialog->show();
    return TRUE;
}

BOOL CDialog::DestroyWindow() {
    if (!WidgetOf(this))
        return FALSE;
    DropControls();
    return CWnd::DestroyWindow(); // may run PostNcDestroy, which may delete this
}

void CDialog::EndDialog(int result) {
    // Result and flag are stored even without a window and before the loop is told to stop,
    // because DoModal returns the stored result and ignores what exec() gives back.
    m_nModalResult = result;
    m_dlg->ended = true;
    auto* dialog = static_cast<QDialog*>(WidgetOf(this));
    if (!dialog)
        return;
    if (m_dlg->modal)
        dialog->done(result);
    else
        dialog->hide();
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // When the exchange fails the dialog stays open, with no result set.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnDrawItem(int, CDC*, const CRect&) {}

void OwnerDrawWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!draw)
        return;
    CQtDC dc(&painter, logicalDpiX(), logicalDpiY(), false);
    draw(&dc, CRect(1, 1, width() - 1, height() - 1));
}
