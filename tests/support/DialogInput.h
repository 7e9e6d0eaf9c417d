#pragma once
// A user's hands on a dialog's controls: clicks and typing delivered to the real widgets, and
// the texts they show, found by the control's id as the program's code finds them.

#include "platform/ui/Wnd.h"
#include "platform/ui/WndImpl.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

template <class W> W* Control(const CWnd& dialog, int id) {
    return dynamic_cast<W*>(WidgetOf(dialog.GetDlgItem(id)));
}

inline void Click(const CWnd& dialog, int id) {
    QTest::mouseClick(Control<QAbstractButton>(dialog, id), Qt::LeftButton);
}

// Types text as a user would, one key per character (QTest::keyClicks knows ASCII only).
inline void TypeText(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
        i += n - 1;
    }
}

// Replaces an edit's text by typing.
inline void Retype(const CWnd& dialog, int id, const QString& text) {
    QLineEdit* edit = Control<QLineEdit>(dialog, id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeText(edit, text);
}

inline QString EditText(const CWnd& dialog, int id) {
    return Control<QLineEdit>(dialog, id)->text();
}
