/*
 * Builds labels and push buttons, sets their colours and fonts, and wires a window's tab order and
 * Enter key. Each colour setter changes a few roles in a copy of the widget's palette and sets it
 * back, so the other roles stay as they were. setTextColor and setButtonColor both write
 * ButtonText, so their order matters on one button.
 */
#include "platform/widgets.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace piyomoji {

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption,
                        std::optional<QColor> color, const QString &tip)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    if (color) setButtonColor(button, *color);
    button->setToolTip(tip);
    return button;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption,
                  Qt::Alignment alignment, std::optional<QColor> color)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(alignment);
    if (color) setTextColor(label, *color);
    return label;
}

void setBackground(QWidget *widget, QColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setTextColor(QWidget *widget, QColor color)
{
    QPalette palette = widget->palette();
    // Labels draw their text with WindowText and push buttons with ButtonText; setting both serves
    // either.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

void setButtonColor(QAbstractButton *button, QColor color)
{
    QPalette palette = button->palette();
    // Run after setTextColor, this turns active and inactive text black again and leaves only
    // disabled text in that colour.
    palette.setColor(QPalette::Button, color);
    // A disabled button keeps its colour; its text greys as usual.
    palette.setColor(QPalette::Active, QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::black);
    button->setPalette(palette);
}

void setFontSize(QWidget *widget, double points)
{
    // QFont takes only sizes above zero; for others the widget keeps its font.
    if (points <= 0) return;
    QFont font = widget->font();
    font.setPointSizeF(points);
    widget->setFont(font);
}

void makeOptionButton(QPushButton *button, QButtonGroup *group, int id)
{
    button->setCheckable(true);
    button->setAutoDefault(false);
    // Within the group this changes nothing but how the button is announced.
    button->setAutoExclusive(true);
    group->addButton(button, id);
}

void setTabChain(std::initializer_list<QWidget *> controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        // For a, b, c this links a to b, then b to c; a single control links nothing.
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

namespace {

// Enter and the keypad's Enter press the focused button, else `button` (when there is one).
void pressOnEnter(QWidget *window, QPushButton *button)
{
    // The focus is looked up at each press, and a disabled focused button falls through to
    // `button`, a plain pointer that must stay valid while the shortcuts exist.
    auto press = [window, button] {
        auto *focused = qobject_cast<QAbstractButton *>(window->focusWidget());
        if (focused && focused->isEnabled())
            focused->click();
        else if (button && button->isEnabled())
            button->click();
    };
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Wire a window only once: a second shortcut for the same key makes it ambiguous, and Qt
        // then does not emit activated.
        auto *shortcut = new QShortcut(QKeySequence(key), window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, press);
    }
}

} // namespace

void setDefaultButton(QWidget *window, QPushButton *button) { pressOnEnter(window, button); }

void pressFocusedButtonOnEnter(QWidget *window) { pressOnEnter(window, nullptr); }

} // namespace piyomoji
