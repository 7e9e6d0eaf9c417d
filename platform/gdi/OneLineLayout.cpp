/*
 * Creates one line between beginLayout and endLayout, as QTextLayout requires, with wrapping off
 * and a width far beyond ordinary text.
 */
#include "platform/gdi/OneLineLayout.h"

#include <QTextOption>

QTextLine LayOutOneLine(QTextLayout& layout) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(1e7);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    return line;
}
