#pragma once

class QWidget;

namespace piyomoji {

struct App;

// How one screen opens another without knowing its class: each screen asks the `Screens` of
// its `App`. The program's own are made in start/ (`useProgramScreens`); a test may plug in
// one that only records what was asked for.
class Screens {
public:
    virtual ~Screens() = default;

    // Each builds the screen, runs its load step and shows it.
    virtual QWidget *openCover() = 0;
    virtual QWidget *openPractice() = 0;
    virtual QWidget *openEditor() = 0;
    virtual QWidget *openScore() = 0;

    // Each opens the dialog modally over `parent` and returns once it has closed.
    virtual void showResults(QWidget *parent) = 0;
    virtual void showLearners(QWidget *parent) = 0;
    virtual void showLineWidth(QWidget *parent) = 0;
    // きろくを みる: the learner's progress; クラスの にがて: what the class gets wrong.
    virtual void showProgress(QWidget *parent) = 0;
    virtual void showClassMistakes(QWidget *parent) = 0;
};

// Builds a screen, runs its load step and shows it.
template <class Screen> Screen *openScreen(App &app)
{
    auto *screen = new Screen(app);
    screen->Form_Load();
    screen->show();
    return screen;
}

// Opens a dialog modally over `parent`, after its load step, and returns once it has closed.
template <class Dialog> void showDialog(App &app, QWidget *parent)
{
    Dialog dialog(app, parent);
    dialog.Form_Load();
    dialog.exec();
}

} // namespace piyomoji
