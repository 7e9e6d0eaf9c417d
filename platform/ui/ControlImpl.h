#pragma once
// Platform-private: the widgets behind the dialog controls and their glue.

#include "platform/ui/WndImpl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QValidator>
#include <functional>

// A control's glue: its window text is the text it shows.
struct ControlImpl : CWndImpl {
    explicit ControlImpl(QWidget* w) : CWndImpl(w) {}
    QString Text() const override;
    void SetText(const QString& text) override;
};

// Keeps a user's input to what code page 932 can hold, within a byte limit. The program's own
// texts (SetWindowText, data exchange) are taken as they are; only what the user types or pastes
// is checked. Characters that code page 932 has at another code point (the wave dash U+301C and
// the others of FromQString) are taken in its form. Input with a character it cannot hold is
// refused whole: a beep, the text as it was, and `refused` hears which character it was. A
// paste that does not fit keeps its first characters that do, whole (never half of a double-byte
// character), with a beep, and `cut` hears how many characters were left out.
class Cp932Validator : public QValidator {
public:
    explicit Cp932Validator(QObject* parent) : QValidator(parent) {}
    State validate(QString& input, int& pos) const override;

    int m_limit = 259;
    bool m_settingText = false;
    mutable QString m_accepted; // the text as last accepted
    std::function<void(const QString& character)> refused;
    std::function<void(int leftOut, int limit)> cut;
};

class Cp932LineEdit : public QLineEdit {
public:
    explicit Cp932LineEdit(QWidget* parent);
    // The program sets the text: no check, no cut (the old platform limited typing only). A text
    // equal to the one shown changes nothing: caret, selection and undo history stay, as the old
    // data exchange left an edit alone whose text was already the member's.
    void SetProgramText(const QString& text);

    // The words shown beside the edit when a character is refused.
    static QString RefusalText(const QString& character);
    // The words shown beside the edit when typing or a paste went past its byte limit.
    static QString CutText(int leftOut, int limit);

private:
    void ShowTip(const QString& text);
    Cp932Validator* m_validator;
};

// A list box: single selection, notifications only for what the user does.
class NotifyingListWidget : public QListWidget {
public:
    explicit NotifyingListWidget(QWidget* parent);
    std::function<void(int code)> notify;
    bool m_programChange = false; // selection changes by the program do not notify

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// An owner-drawn box: white, framed, its content drawn by `draw` on a surface of its own.
class OwnerDrawWidget : public QWidget {
public:
    explicit OwnerDrawWidget(QWidget* parent) : QWidget(parent) {}
    std::function<void(CDC* dc, const CRect& rect)> draw;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The bytes of an entry, kept beside its display text so GetText gives back exactly what
// AddString was given.
inline constexpr int kListBytesRole = Qt::UserRole + 1;

// A check box's state as the old platform numbered it: 0 unchecked, 1 checked, 2 indeterminate
// (which makes the box a three-state one).
int CheckOf(const QCheckBox& box);
void SetCheckOf(QCheckBox& box, int check);

// Detaches a control object from its widget without deleting the widget (the dialog owns it).
void DetachControl(CWnd& control);
