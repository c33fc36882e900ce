/*
 * Turns an optional recognition result into a label's text and colour.
 */
#include "readinglabel.h"

#include "colors.h"
#include "widgets.h"

#include <QLabel>

void showReading(QLabel *label, const std::optional<Reading> &reading)
{
    if (!reading) {
        // The old colour stays on the empty label; both branches below set theirs before the text.
        label->clear();
        return;
    }
    if (reading->asAnswer) {
        setTextColor(label, vbColor(0x00008000));
        label->setText(QStringLiteral("よめたよ！"));
    } else {
        setTextColor(label, vbColor(0x000000FF));
        label->setText(QStringLiteral("「%1」に みえるよ").arg(reading->seen));
    }
}
