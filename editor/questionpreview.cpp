/*
 * Shows a question with its stretch laid over it, using two child labels: the constructor fixes
 * their fonts, colours and stacking, and showProblem refills them and moves the stretch for each
 * problem.
 */
#include "editor/questionpreview.h"

#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/readinghighlight.h"
#include "platform/widgets.h"

#include <QLabel>

namespace piyomoji {

QuestionPreview::QuestionPreview(QWidget *parent, double points, int left, int top)
    : QWidget(parent)
{
    setBackground(this, vbColor(0x00C0FFC0));
    lblmondai = makeLabel(this, "lblmondai", QString(), Qt::AlignLeft | Qt::AlignTop,
                          palette().color(QPalette::WindowText));
    lblmondai->setFont(screenFont(msMincho, points));
    lblmondai->move(left, top);
    lblkana =
        makeLabel(this, "lblkana", QString(), Qt::AlignLeft | Qt::AlignTop, vbColor(0x000000FF));
    lblkana->setFont(screenFont(msMincho, points, true));
    setBackground(lblkana, vbColor(0x0080FFFF));
    // The stretch covers the same characters in the question's label, so it has to stay on top.
    lblkana->raise();
}

void QuestionPreview::showProblem(const QString &question, int iti, int mojisu)
{
    lblmondai->setText(question);
    // The labels are placed by hand, so each needs a new size after its text changes.
    lblmondai->adjustSize();
    const QString text = markedStretch(question, iti, mojisu);
    const double left = markLeft(lblmondai->x(), lblmondai->font().pointSizeF(), iti);
    lblkana->setText(text);
    lblkana->adjustSize();
    lblkana->setVisible(!text.isEmpty());
    lblkana->move(px(left), lblmondai->y());
    lblkana->setAccessibleName(text);
}

} // namespace piyomoji
