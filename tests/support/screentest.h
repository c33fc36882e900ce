#pragma once

#include "platform/app.h"
#include "tests/support/fakeplatform.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;

namespace piyomoji {

// What the screen tests share: the world a test starts from, finding the open screens,
// waiting for a modal dialog, typing into a box, and closing every window after a test.

// A fresh world for a screen test: a temporary folder as the program's folder and the working
// folder, a FakePlatform over it, and an App with the program's screens. False when the folder
// could not be made or entered.
bool startScreenTest(std::unique_ptr<QTemporaryDir> &dir, std::unique_ptr<FakePlatform> &fake,
                     std::unique_ptr<App> &app);

// Closes every window, then drops the App, the platform and the folder, in that order.
void endScreenTest(std::unique_ptr<QTemporaryDir> &dir, std::unique_ptr<FakePlatform> &fake,
                   std::unique_ptr<App> &app);

// Every slot of the store holding an earlier set, for a load step to clear or keep: question
// "old<k>", answer 古, position k + 1, length 20 + k; saigo 7.
void fillWithEarlierSet(ProblemStore &store);

// How the save dialog asked differs from one for `filter` that adds `defaultExtension` to a
// bare name, asks before replacing a file and opens in `folder`, in words; empty when it
// does not.
QString saveDialogFaults(const FakePlatform::FileDialog &asked, const QString &filter,
                         const QString &defaultExtension, const QString &folder);

// The screens of a type that are open (shown and not yet closed).
template <class Screen> QList<Screen *> openScreens()
{
    QList<Screen *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *screen = qobject_cast<Screen *>(widget); screen && screen->isVisible())
            found.append(screen);
    return found;
}

// Lets the screens that closed themselves be deleted.
void settle();

// Runs `handle` on the modal dialog once the event loop of its exec() is running. A dialog
// that cannot be found is closed, so that the test fails instead of waiting for ever.
void whenModal(std::function<void(QWidget *)> handle, int tries = 100);

// Types into a box as a user would: ASCII through the keyboard, anything else through the
// input method, one character a commit.
void type(QLineEdit *box, const QString &text);

// The whole text in one commit of the input method, as a conversion hands it over.
void commit(QLineEdit *box, const QString &text);

// Deletes every window still open, then what waits to be deleted. Screens hold the App by
// reference: every one goes before the App does.
void closeEveryWindow();

} // namespace piyomoji
