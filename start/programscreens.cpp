/*
 * Connects the calls on the Screens interface to concrete window classes, so that callers need
 * none of their headers. useProgramScreens puts the one object into app.screens, and this has to
 * happen before a screen is opened through it. The open calls return the widget to the caller,
 * while the show calls take a parent and return nothing.
 */
#include "start/programscreens.h"

#include "editor/frmkurasu.h"
#include "editor/frmmondai.h"
#include "platform/app.h"
#include "practice/frmfutosa.h"
#include "practice/frmpiyomoji.h"
#include "results/frmkekka.h"
#include "results/frmkiroku.h"
#include "results/frmtokuten.h"
#include "start/frmhyosi.h"
#include "start/frmsiyousya.h"

#include <memory>

namespace piyomoji {

namespace {

// The one place that knows every screen's class.
class ProgramScreens : public Screens {
public:
    explicit ProgramScreens(App &application) : app(application) {}

    QWidget *openCover() override { return openScreen<frmhyosi>(app); }
    QWidget *openPractice() override { return openScreen<frmpiyomoji>(app); }
    QWidget *openEditor() override { return openScreen<frmmondai>(app); }
    QWidget *openScore() override { return openScreen<frmtokuten>(app); }

    void showResults(QWidget *parent) override { frmkekka::load(app, parent)->exec(); }
    void showLearners(QWidget *parent) override { showDialog<frmsiyousya>(app, parent); }
    void showLineWidth(QWidget *parent) override { showDialog<frmfutosa>(app, parent); }
    void showProgress(QWidget *parent) override { openModal<frmkiroku>(parent); }
    void showClassMistakes(QWidget *parent) override { openModal<frmkurasu>(parent); }

private:
    // A window that goes when it closes (WA_DeleteOnClose), shown modally after its load step.
    template <class Dialog> void openModal(QWidget *parent)
    {
        // On the heap, since closing deletes it; a local variable would be destroyed twice.
        auto *dialog = new Dialog(app, parent);
        // Has to come before exec, which returns only once the dialog is closed.
        dialog->Form_Load();
        // The dialog is deleted by the time this returns, so nothing may use the pointer
        // afterwards.
        dialog->exec();
    }

    // A plain reference, as the App itself owns this object through its screens member.
    App &app;
};

} // namespace

void useProgramScreens(App &app) { app.screens = std::make_unique<ProgramScreens>(app); }

} // namespace piyomoji
