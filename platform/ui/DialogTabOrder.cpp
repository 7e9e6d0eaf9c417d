/*
 * Chains a dialog's controls into a reading order for Tab and picks the one the keyboard starts
 * in. Controls that refuse Tab focus are dropped first, the rest are sorted through an index array
 * so the stops themselves stay put, and the sorted neighbours are then linked pairwise. The same
 * order decides the starting control.
 */
#include "platform/ui/DialogTabOrder.h"

#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace {
// Tops closer than this (dialog units; a line of the system font is 8) are one row.
constexpr int kRowTolerance = 4;

bool TakesTabFocus(const QWidget* w) {
    return w && (w->focusPolicy() & Qt::TabFocus);
}

bool TakesTyping(const QWidget* w) {
    const auto* edit = qobject_cast<const QLineEdit*>(w);
    return edit && edit->isEnabled() && !edit->isReadOnly();
}
} // namespace

QWidget* AfxApplyReadingTabOrder(std::vector<DialogTabStop> stops) {
    stops.erase(std::remove_if(stops.begin(), stops.end(),
                               [](const DialogTabStop& s) { return !TakesTabFocus(s.widget); }),
                stops.end());
    // The row lookup below reads the first top, so it needs at least one stop.
    if (stops.empty())
        return nullptr;
    // Rows: a top joins the row of the highest top above it within the tolerance, so a slight
    // offset does not split a row.
    const auto rowOf = [](std::vector<int> tops) {
        std::sort(tops.begin(), tops.end());
        return [tops](int top) {
            int row = 0, rowTop = tops.front();
            for (int t : tops) {
                if (t > top)
                    break;
                // Measured from the row's first top, not the previous one, so a staircase of small
                // offsets cannot grow one endless row: tops 10, 13 and 15 give rows 0, 0 and 1, as
                // 15 - 10 exceeds 4.
                if (t - rowTop > kRowTolerance) {
                    rowTop = t;
                    ++row;
                }
            }
            return row;
        };
    };
    std::vector<int> unitTops, ownTops;
    for (const DialogTabStop& s : stops) {
        unitTops.push_back(s.groupY);
        ownTops.push_back(s.y);
    }
    const auto unitRow = rowOf(unitTops);
    const auto ownRow = rowOf(ownTops);
    std::vector<std::size_t> order(stops.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t ia, std::size_t ib) {
        const DialogTabStop& a = stops[ia];
        const DialogTabStop& b = stops[ib];
        if (a.closing != b.closing)
            return !a.closing;
        if (unitRow(a.groupY) != unitRow(b.groupY))
            return unitRow(a.groupY) < unitRow(b.groupY);
        if (a.groupX != b.groupX)
            return a.groupX < b.groupX;
        // Keeps two boxes with the same left edge in one row apart; otherwise their controls would
        // interleave.
        if (a.groupY != b.groupY)
            return a.groupY < b.groupY;
        if (ownRow(a.y) != ownRow(b.y))
            return ownRow(a.y) < ownRow(b.y);
        return a.x < b.x;
    });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(stops[order[i - 1]].widget, stops[order[i]].widget);

    for (std::size_t i : order)
        if (TakesTyping(stops[i].widget))
            return stops[i].widget;
    // Disabled controls stay in the Tab chain but never receive the starting focus.
    for (std::size_t i : order)
        if (stops[i].widget->isEnabled())
            return stops[i].widget;
    return nullptr;
}
