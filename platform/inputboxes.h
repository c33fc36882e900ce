#pragma once

#include <QLineEdit>

namespace piyomoji {

// Text boxes and the input method (a Japanese one such as Mozc turns typed letters into kana
// and kanji).

// A box for Japanese text (a question, an answer, a name): it asks for the input method, with
// no hint that would have the input method prefer Latin letters or digits. Qt has no hint
// that names a language.
void askForJapanese(QLineEdit *box);

// A box for a number (a position, a length): it refuses the input method, so that a Japanese
// one left switched on does not take the digits typed for itself, and hints at digits in
// Latin form for input methods that follow hints (on-screen keyboards). Qt's own QLineEdit
// tells input methods that it takes them even with Qt::WA_InputMethodEnabled off, which
// Qt 6.4's IBus support believes; this box tells them it does not.
class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberBox(QWidget *parent = nullptr);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
};

// A box that says what its typing limit left out: typed, pasted, dropped or handed over by an
// input method, text beyond the box's maximum length is cut there as in any box, and `cut`
// tells what was left out.
class LimitedBox : public QLineEdit {
    Q_OBJECT
public:
    explicit LimitedBox(QWidget *parent = nullptr) : QLineEdit(parent) {}

signals:
    void cut(const QString &leftOut);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Delivers `incoming` by `deliver`, then tells what of it the limit left out.
    template <class Deliver> void limited(const QString &incoming, Deliver deliver);
};

} // namespace piyomoji
