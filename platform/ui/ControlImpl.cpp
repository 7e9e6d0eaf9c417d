#include "platform/ui/ControlImpl.h"

#include "platform/text/QtText.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>

QString ControlImpl::Text() const {
    if (!widget)
        return {};
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    return CWndImpl::Text();
}

void ControlImpl::SetText(const QString& text) {
    if (!widget)
        return;
    if (auto* edit = dynamic_cast<Cp932LineEdit*>(widget.data()))
        edit->SetProgramText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(text);
    else
        CWndImpl::SetText(text);
}

namespace {
// Code page 932 bytes of a text, or -1 when a character has no code page 932 form.
int Cp932Bytes(const QString& text) {
    const std::optional<CString> bytes = FromQString(text);
    return bytes ? bytes->GetLength() : -1;
}
} // namespace

QValidator::State Cp932Validator::validate(QString& input, int& pos) const {
    if (!m_settingText)
        input = ToCp932Forms(input); // one code unit for one: pos stays where it was
    if (m_settingText || input == m_accepted) {
        m_accepted = input;
        return Acceptable;
    }
    // What the user changed: the middle part between what stayed at the start and at the end.
    const qsizetype shorter = std::min(input.size(), m_accepted.size());
    qsizetype prefix = 0;
    while (prefix < shorter && input[prefix] == m_accepted[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           input[input.size() - 1 - suffix] == m_accepted[m_accepted.size() - 1 - suffix])
        ++suffix;
    // Keep surrogate pairs whole.
    if (prefix > 0 && input[prefix - 1].isHighSurrogate())
        --prefix;
    if (suffix > 0 && input[input.size() - suffix].isLowSurrogate())
        --suffix;
    const QString head = input.left(prefix);
    const QString tail = input.right(suffix);
    const QString inserted = input.mid(prefix, input.size() - prefix - suffix);

    if (Cp932Bytes(inserted) < 0) {
        MessageBeep(0);
        if (refused)
            refused(FirstCharacterWithoutCp932Form(inserted));
        return Invalid;
    }
    const int keptBytes = Cp932Bytes(head + tail);
    if (keptBytes < 0 || keptBytes + Cp932Bytes(inserted) <= m_limit) {
        m_accepted = input;
        return Acceptable;
    }
    // Too long: keep the inserted characters that fit, whole.
    QString fits;
    int room = m_limit - keptBytes;
    for (qsizetype i = 0; i < inserted.size();) {
        const qsizetype n = (inserted[i].isHighSurrogate() && i + 1 < inserted.size()) ? 2 : 1;
        const QString ch = inserted.mid(i, n);
        const int bytes = Cp932Bytes(ch);
        if (bytes > room)
            break;
        fits += ch;
        room -= bytes;
        i += n;
    }
    MessageBeep(0);
    if (cut) {
        int leftOut = 0;
        for (qsizetype i = fits.size(); i < inserted.size(); ++i)
            if (!inserted[i].isLowSurrogate())
                ++leftOut;
        cut(leftOut, m_limit);
    }
    if (fits.isEmpty())
        return Invalid;
    input = head + fits + tail;
    pos = static_cast<int>(prefix + fits.size());
    m_accepted = input;
    return Acceptable;
}

Cp932LineEdit::Cp932LineEdit(QWidget* parent)
    : QLineEdit(parent), m_validator(new Cp932Validator(this)) {
    setValidator(m_validator);
    // Beside the edit, so the user sees which character was refused and why, not only a beep.
    m_validator->refused = [this](const QString& character) { ShowTip(RefusalText(character)); };
    m_validator->cut = [this](int leftOut, int limit) { ShowTip(CutText(leftOut, limit)); };
}

QString Cp932LineEdit::CutText(int leftOut, int limit) {
    return QString::fromUtf8(
               "この欄に入るのは %1 バイト（全角 %2 文字）までです。%3 文字は入りませんでした")
        .arg(limit)
        .arg(limit / 2)
        .arg(leftOut);
}

QString Cp932LineEdit::RefusalText(const QString& character) {
    QString code;
    for (const char32_t c : character.toUcs4())
        code += QString("U+%1").arg(static_cast<uint>(c), 4, 16, QChar('0')).toUpper();
    return QString::fromUtf8("「%1」(%2) はシフトJISにない文字なので保存できません")
        .arg(character, code);
}

void Cp932LineEdit::ShowTip(const QString& text) {
    QToolTip::showText(mapToGlobal(QPoint(0, height())), text, this);
}

void Cp932LineEdit::SetProgramText(const QString& text) {
    if (text == this->text())
        return;
    m_validator->m_settingText = true;
    setText(text);
    m_validator->m_settingText = false;
    m_validator->m_accepted = this->text();
}

NotifyingListWidget::NotifyingListWidget(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_programChange || !notify)
            return;
        notify(selectedItems().isEmpty() ? LBN_SELCANCEL : LBN_SELCHANGE);
    });
}

// A press on the blank part below the entries keeps the selection, as the old list box did
// (the view would clear it).
void NotifyingListWidget::mousePressEvent(QMouseEvent* event) {
    if (!indexAt(event->position().toPoint()).isValid()) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void NotifyingListWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    // The old platform sends the double click wherever in the list box it happens.
    if (notify)
        notify(LBN_DBLCLK);
}

void DetachControl(CWnd& control) {
    CWndImpl* impl = control.Impl();
    if (!impl)
        return;
    if (QWidget* w = impl->widget.data()) {
        // GetDlgItem falls back to the dialog's own object for this control.
        if (WndOf(w) == &control)
            BindWnd(w, reinterpret_cast<CWnd*>(w->property("zadavivi.own").value<quintptr>()));
    }
    impl->widget = nullptr;
}
