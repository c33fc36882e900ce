#include "platform/inputboxes.h"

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

} // namespace piyomoji
