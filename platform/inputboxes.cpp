/*
 * Sets how one-line boxes deal with input methods, and reports text that a length limit cuts off.
 * Key presses, input method commits, drops and the menu's paste go through limited(), which
 * measures the room, lets QLineEdit insert, then emits cut for the rest.
 */
#include "platform/inputboxes.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <memory>

namespace piyomoji {

void askForJapanese(QLineEdit *box)
{
    box->setAttribute(Qt::WA_InputMethodEnabled, true);
    box->setInputMethodHints(Qt::ImhNone);
}

NumberBox::NumberBox(QWidget *parent) : QLineEdit(parent)
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhPreferLatin);
}

QVariant NumberBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled) return false;
    return QLineEdit::inputMethodQuery(query);
}

template <class Deliver> void LimitedBox::limited(const QString &incoming, Deliver deliver)
{
    // Measured before delivery, because incoming text replaces the selection: with a limit of 10,
    // 8 characters and 3 of them selected, 5 fit, and of 7 incoming the last 2 are reported.
    const qsizetype room = maxLength() - (text().size() - selectedText().size());
    deliver();
    // Backspace in a full box also carries a character, but leaves the box below its limit, so
    // nothing is reported.
    if (incoming.size() > room && text().size() >= maxLength()) emit cut(incoming.mid(room));
}

namespace {

// What a paste puts in a one-line box: the clipboard's text, line ends and all.
QString clipboardText()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

} // namespace

void LimitedBox::keyPressEvent(QKeyEvent *event)
{
    // A paste key's own text is not the text it pastes.
    const QString incoming = event->matches(QKeySequence::Paste) ? clipboardText() : event->text();
    limited(incoming, [&] { QLineEdit::keyPressEvent(event); });
}

void LimitedBox::inputMethodEvent(QInputMethodEvent *event)
{
    limited(event->commitString(), [&] { QLineEdit::inputMethodEvent(event); });
}

void LimitedBox::dropEvent(QDropEvent *event)
{
    const QString incoming = event->mimeData() ? event->mimeData()->text() : QString();
    limited(incoming, [&] { QLineEdit::dropEvent(event); });
}

// The standard menu, its paste told like a typed one.
void LimitedBox::contextMenuEvent(QContextMenuEvent *event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        // Without this the standard paste would run too, and the text go in twice.
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this,
                [this] { limited(clipboardText(), [this] { this->paste(); }); });
    }
    menu->exec(event->globalPos());
}

} // namespace piyomoji
