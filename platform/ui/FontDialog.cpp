#include "platform/ui/FontDialog.h"

#include "platform/gdi/FontMapper.h"
#include "platform/gdi/QtColor.h"
#include "platform/text/CodePage.h"
#include "platform/text/QtText.h"
#include "platform/ui/ModalRun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

IMPLEMENT_DYNAMIC(CFontDialog, CDialog)

namespace {

// The Japanese names of the effects list's colours, in kFontDialogColors' order.
const char* const kColorNames[16] = {"黒", "茶", "緑",   "オリーブ", "紺", "紫",   "青緑", "灰色",
                                     "銀", "赤", "黄緑", "黄",       "青", "赤紫", "水色", "白"};

// The styles the old dialog offered for every scalable face (it made bold and italic itself).
struct StyleRow {
    const char* name;
    bool bold;
    bool italic;
};
// The plain style must stay first: Chosen starts from row 0, so style text that matches no row
// counts as plain.
const StyleRow kStyles[4] = {{"標準", false, false},
                             {"斜体", false, true},
                             {"太字", true, false},
                             {"太字 斜体", true, true}};

// These are only suggestions; the edit above the list takes any size from kMinPoints to
// kMaxPoints.
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The old dialog's size range, in points.
constexpr double kMinPoints = 1;
constexpr double kMaxPoints = 1638;

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The style a name stands for; the first, "標準", for a name that is none of them.
const StyleRow& StyleNamed(const QString& name) {
    for (const StyleRow& s : kStyles)
        if (name == Text(s.name))
            return s;
    return kStyles[0];
}

// Points shown for a LOGFONT height in screen units (96 dots per inch), to the half point.
std::optional<double> PointsOf(int lfHeight) {
    // A height of 0 names no size. The size edit then starts empty, and OK is refused until the
    // user enters one.
    if (lfHeight == 0)
        return std::nullopt;
    // Doubling before rounding gives steps of half a point: -13 is 9.75 points, doubled 19.5,
    // rounded 20, shown as 10. Chosen turns 10 back into -13. The sign is dropped, so 13 and -13
    // show the same size.
    return std::round(std::abs(lfHeight) * 72.0 / 96.0 * 2.0) / 2.0;
}

// Whole sizes get no decimals, so that 10.0 becomes "10" and matches its list entry; 8.5 stays
// "8.5".
QString SizeText(double points) {
    return points == std::floor(points) ? QString::number(static_cast<int>(points))
                                        : QString::number(points, 'f', 1);
}

// The installed family that draws a face: itself when Qt knows it, else its stand-in.
QString DrawingFamily(const QString& face) {
    if (QFontDatabase::families().contains(face))
        return face;
    // A face whose name cannot be converted is looked up as an empty name, so a family still comes
    // back for drawing.
    const std::optional<CString> bytes = FromQString(face);
    return QString::fromStdString(MapFaceName(bytes ? *bytes : CString()).family);
}

// Pitch and family as the old platform classed faces: fixed or variable pitch, and Japanese
// gothic and fixed faces as modern, mincho and serif faces as roman, other sans faces as swiss.
// Fixed pitch by the letters' advances: fontconfig marks the IPA fonts proportional because
// of their kana, although their Latin letters are all of one width.
bool IsFixedPitch(const QString& family) {
    QFont font(family);
    font.setPixelSize(40);
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(QLatin1Char('i')) ==
           metrics.horizontalAdvance(QLatin1Char('W'));
}

BYTE PitchAndFamilyOf(const QString& face, const QString& family) {
    const bool fixed = IsFixedPitch(family);
    // Both names are searched, so a face whose own name says nothing is classed by the family that
    // draws it.
    const QString names = face + QLatin1Char(' ') + family;
    BYTE kind = FF_DONTCARE;
    if (names.contains(QLatin1String("Mincho"), Qt::CaseInsensitive) ||
        names.contains(Text("明朝")) ||
        names.contains(QLatin1String("Serif"), Qt::CaseInsensitive) ||
        names.contains(QLatin1String("Times"), Qt::CaseInsensitive))
        kind = FF_ROMAN;
    else if (fixed || names.contains(QLatin1String("Gothic"), Qt::CaseInsensitive) ||
             names.contains(Text("ゴシック")) ||
             names.contains(QLatin1String("Mono"), Qt::CaseInsensitive))
        kind = FF_MODERN;
    else if (names.contains(QLatin1String("Sans"), Qt::CaseInsensitive))
        kind = FF_SWISS;
    // Pitch uses the low bits and family the high ones, so both fit in one byte: a proportional
    // Mincho face gives 0x10 | 2 = 0x12. The first matching test above decides the family, so a
    // fixed-pitch Mincho face is still roman.
    return static_cast<BYTE>(kind | (fixed ? FIXED_PITCH : VARIABLE_PITCH));
}

// The faces to list: as the old platform listed them, each Japanese face also as its vertical
// face, "@" and its name, which writes in columns (the "@" sorts them before the others); and the
// face the dialog starts from, when it is not installed.
QStringList FaceNames(const QString& initialFace) {
    const QStringList faces = QFontDatabase::families();
    QStringList names;
    for (const QString& family : faces)
        if (!family.startsWith(QLatin1Char('@')) &&
            QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese))
            names << QLatin1Char('@') + family;
    names += faces;
    if (!initialFace.isEmpty() && !names.contains(initialFace))
        names.prepend(initialFace);
    return names;
}

// A widget under the name the tests find it by.
template <class Widget> Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QIcon Swatch(COLORREF color) {
    QPixmap pixmap(24, 12);
    pixmap.fill(ToQColor(color));
    return QIcon(pixmap);
}

// An edit above a list, as the old dialog's simple combo boxes were: choosing an entry puts it
// in the edit, typing selects the entry that matches.
struct EditList {
    QLineEdit* edit;
    QListWidget* list;
};

EditList MakeEditList(QWidget* parent, QGridLayout* grid, int column, const char* label,
                      const QString& name) {
    auto* title = new QLabel(Text(label), parent);
    auto* edit = new QLineEdit(parent);
    auto* list = new QListWidget(parent);
    edit->setObjectName(name);
    list->setObjectName(name + QLatin1String("List"));
    title->setBuddy(edit);
    grid->addWidget(title, 0, column);
    grid->addWidget(edit, 1, column);
    grid->addWidget(list, 2, column);
    // Clearing the list's selection reports an empty text. It is ignored here, because otherwise
    // typing a size such as 13, which has no entry, would wipe the edit.
    QObject::connect(list, &QListWidget::currentTextChanged, edit, [edit](const QString& text) {
        if (!text.isEmpty() && edit->text() != text)
            edit->setText(text);
    });
    // textEdited fires for the user's typing only, not for setText, so the two handlers do not
    // call each other in a circle. The match ignores case but needs the whole text: "1" does not
    // select "10". When the match becomes the new current entry, the edit takes over the list's
    // spelling.
    QObject::connect(edit, &QLineEdit::textEdited, list, [list](const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
        if (!found.isEmpty())
            list->setCurrentItem(found.front());
        else
            list->setCurrentRow(-1);
    });
    return {edit, list};
}

// The edit is set first and regardless of the list, so a value without an entry, such as size 8.5,
// is still shown and still counts as the choice.
void SelectIn(const EditList& pair, const QString& text) {
    pair.edit->setText(text);
    const QList<QListWidgetItem*> found = pair.list->findItems(text, Qt::MatchFixedString);
    if (!found.isEmpty()) {
        pair.list->setCurrentItem(found.front());
        pair.list->scrollToItem(found.front());
    }
}

class FontChooser : public QDialog {
public:
    FontChooser(QWidget* parent, const LOGFONT& initial, COLORREF color, bool effects,
                bool uprightDigits);
    bool UprightDigits() const { return m_uprightDigits->isChecked(); }

    // The choice as the old platform gave it; nullopt while the size is not a number in range.
    std::optional<LOGFONT> Chosen(int* tenthsOfPoints) const;
    // The colour travels as the entry's user data, so neither the entry's name nor its position
    // matters.
    COLORREF ChosenColor() const { return static_cast<COLORREF>(m_color->currentData().toUInt()); }

private:
    void Accept();
    void UpdateSample();
    std::optional<double> Points() const;

    EditList m_face{};
    EditList m_style{};
    EditList m_size{};
    QCheckBox* m_strikeOut;
    QCheckBox* m_underline;
    QCheckBox* m_uprightDigits;
    QComboBox* m_color;
    QLabel* m_sample;
};

FontChooser::FontChooser(QWidget* parent, const LOGFONT& initial, COLORREF color, bool effects,
                         bool uprightDigits)
    : QDialog(parent) {
    setWindowTitle(Text("フォント"));
    auto* top = new QVBoxLayout(this);
    auto* lists = new QGridLayout;
    top->addLayout(lists);
    m_face = MakeEditList(this, lists, 0, "フォント", QStringLiteral("face"));
    m_style = MakeEditList(this, lists, 1, "スタイル", QStringLiteral("style"));
    m_size = MakeEditList(this, lists, 2, "サイズ", QStringLiteral("size"));
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 2);
    lists->setColumnStretch(2, 1);

    const QString initialFace = ToQString(CString(initial.lfFaceName));
    m_face.list->addItems(FaceNames(initialFace));
    for (const StyleRow& s : kStyles)
        m_style.list->addItem(Text(s.name));
    for (int points : kSizes)
        m_size.list->addItem(QString::number(points));

    auto* lower = new QHBoxLayout;
    top->addLayout(lower);
    auto* effectsBox = new QGroupBox(Text("文字飾り"), this);
    auto* effectsLayout = new QVBoxLayout(effectsBox);
    m_strikeOut = Named(new QCheckBox(Text("取り消し線"), effectsBox), "strikeOut");
    m_underline = Named(new QCheckBox(Text("下線"), effectsBox), "underline");
    // Beyond the old dialog: one or two digits upright side by side in a vertical face's column.
    m_uprightDigits =
        Named(new QCheckBox(Text("縦中横 (2桁までの数字)"), effectsBox), "uprightDigits");
    m_uprightDigits->setChecked(uprightDigits);
    for (QCheckBox* box : {m_strikeOut, m_underline, m_uprightDigits})
        effectsLayout->addWidget(box);
    effectsLayout->addWidget(new QLabel(Text("色"), effectsBox));
    m_color = Named(new QComboBox(effectsBox), "color");
    for (int i = 0; i < 16; ++i)
        m_color->addItem(Swatch(kFontDialogColors[i]), Text(kColorNames[i]),
                         static_cast<uint>(kFontDialogColors[i]));
    int colorIndex = m_color->findData(static_cast<uint>(color));
    if (colorIndex < 0) {
        m_color->addItem(Swatch(color), Text("カスタム"), static_cast<uint>(color));
        colorIndex = m_color->count() - 1;
    }
    m_color->setCurrentIndex(colorIndex);
    effectsLayout->addWidget(m_color);
    effectsBox->setVisible(effects);
    lower->addWidget(effectsBox);

    auto* sampleBox = new QGroupBox(Text("サンプル"), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    m_sample = Named(new QLabel(Text("Aaあぁアァ亜宇"), sampleBox), "sample");
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumSize(180, 60);
    m_sample->setAutoFillBackground(true);
    sampleLayout->addWidget(m_sample);
    lower->addWidget(sampleBox, 1);

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    auto* ok = Named(new QPushButton(Text("OK"), this), "ok");
    auto* cancel = Named(new QPushButton(Text("キャンセル"), this), "cancel");
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, [this] { Accept(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    SelectIn(m_face, initialFace);
    const bool bold = initial.lfWeight >= FW_BOLD;
    const bool italic = initial.lfItalic != 0;
    for (const StyleRow& s : kStyles)
        if (s.bold == bold && s.italic == italic)
            SelectIn(m_style, Text(s.name));
    if (const std::optional<double> points = PointsOf(initial.lfHeight))
        SelectIn(m_size, SizeText(*points));
    m_strikeOut->setChecked(initial.lfStrikeOut != 0);
    m_underline->setChecked(initial.lfUnderline != 0);

    for (QLineEdit* edit : {m_face.edit, m_style.edit, m_size.edit})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateSample(); });
    const auto offerUprightDigits = [this] {
        m_uprightDigits->setEnabled(m_face.edit->text().startsWith(QLatin1Char('@')));
    };
    connect(m_face.edit, &QLineEdit::textChanged, this, offerUprightDigits);
    offerUprightDigits();
    for (QCheckBox* box : {m_strikeOut, m_underline})
        connect(box, &QCheckBox::toggled, this, [this] { UpdateSample(); });
    connect(m_color, &QComboBox::currentIndexChanged, this, [this] { UpdateSample(); });
    UpdateSample();
}

std::optional<double> FontChooser::Points() const {
    bool ok = false;
    const double points = m_size.edit->text().trimmed().toDouble(&ok);
    if (!ok || points < kMinPoints || points > kMaxPoints)
        return std::nullopt;
    // Tenths are the finest step that iPointSize can hold: 10.54 becomes 10.5 and is later stored
    // as 105.
    return std::round(points * 10.0) / 10.0;
}

std::optional<LOGFONT> FontChooser::Chosen(int* tenthsOfPoints) const {
    const std::optional<double> points = Points();
    if (!points)
        return std::nullopt;
    const QString face = m_face.edit->text();
    const std::optional<CString> faceBytes = FromQString(face);
    if (face.isEmpty() || !faceBytes)
        return std::nullopt;
    const QString family = DrawingFamily(face);
    const StyleRow& style = StyleNamed(m_style.edit->text());

    LOGFONT lf{};
    lf.lfHeight = static_cast<std::int16_t>(-std::lround(*points * 96.0 / 72.0));
    // A vertical face is chosen to write down the page: its lines turn a quarter clockwise, as
    // programs on the old platform stored it.
    if (face.startsWith(QLatin1Char('@')))
        lf.lfEscapement = lf.lfOrientation = kVerticalEscapement;
    lf.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = style.italic ? 1 : 0;
    lf.lfUnderline = m_underline->isChecked() ? 1 : 0;
    lf.lfStrikeOut = m_strikeOut->isChecked() ? 1 : 0;
    lf.lfCharSet = QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)
                       ? SHIFTJIS_CHARSET
                       : ANSI_CHARSET;
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = DRAFT_QUALITY;
    lf.lfPitchAndFamily = PitchAndFamilyOf(face, family);
    const CString cut = CutOnCharBoundary(*faceBytes, LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, cut.c_str(), static_cast<std::size_t>(cut.GetLength()));
    if (tenthsOfPoints)
        *tenthsOfPoints = static_cast<int>(std::lround(*points * 10.0));
    return lf;
}

void FontChooser::Accept() {
    if (!Chosen(nullptr)) {
        // As the old dialog did with a size it could not use: a beep, and the size to fix.
        MessageBeep(0);
        m_size.edit->setFocus();
        m_size.edit->selectAll();
        return;
    }
    accept();
}

void FontChooser::UpdateSample() {
    QFont font(DrawingFamily(m_face.edit->text()));
    const double points = Points().value_or(10);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    const StyleRow& style = StyleNamed(m_style.edit->text());
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strikeOut->isChecked());
    m_sample->setFont(font);
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::WindowText, ToQColor(ChosenColor()));
    palette.setColor(QPalette::Window, Qt::white);
    m_sample->setPalette(palette);
}

} // namespace

// The caller's LOGFONT is kept by pointer and must live until DoModal is done. Without one the
// pointer leads to m_lf, so DoModal can write through it without a null check.
CFontDialog::CFontDialog(LOGFONT* initial, DWORD flags, CDC*, CWnd* parent) : m_parent(parent) {
    m_cf.Flags = flags;
    if (initial) {
        m_lf = *initial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    // OK writes into the caller's LOGFONT, as the old platform's dialog did.
    m_cf.lpLogFont = initial ? initial : &m_lf;
}

CFontDialog::~CFontDialog() = default;

int CFontDialog::DoModal() {
    const LOGFONT start = (m_cf.Flags & CF_INITTOLOGFONTSTRUCT) ? *m_cf.lpLogFont : LOGFONT{};
    FontChooser chooser(ModalOwner(m_parent), start, m_cf.rgbColors, (m_cf.Flags & CF_EFFECTS) != 0,
                        m_bUprightDigits != FALSE);
    chooser.setModal(true);

    AttachImpl(std::make_unique<CWndImpl>(&chooser));
    BindWnd(&chooser, this);
    QueueModalHook(*this, &chooser, [&chooser] {
        if (chooser.isVisible())
            chooser.reject();
    });
    const int code = chooser.exec();
    CWnd::Impl()->widget = nullptr;
    if (code != QDialog::Accepted)
        return IDCANCEL;

    int tenths = 0;
    const std::optional<LOGFONT> chosen = chooser.Chosen(&tenths);
    if (!chosen)
        return IDCANCEL;
    m_lf = *chosen;
    *m_cf.lpLogFont = m_lf;
    m_cf.iPointSize = tenths;
    if (m_cf.Flags & CF_EFFECTS) {
        m_cf.rgbColors = chooser.ChosenColor();
        m_bUprightDigits = chooser.UprightDigits() ? TRUE : FALSE;
    }
    return IDOK;
}
