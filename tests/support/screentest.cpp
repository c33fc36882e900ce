/*
 * Sets up and tears down the world of a screen test and drives its widgets through Qt's own
 * events. startScreenTest fills the caller's three pointers from the folder up, and endScreenTest
 * empties them in reverse once the windows are gone. whenModal has to be called before the exec()
 * it answers, since it acts from timers that the dialog's event loop runs. type hands characters
 * outside ASCII to commit.
 */
#include "tests/support/screentest.h"

#include "start/programscreens.h"
#include "tests/support/tempfolder.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace piyomoji {

bool startScreenTest(std::unique_ptr<QTemporaryDir> &dir, std::unique_ptr<FakePlatform> &fake,
                     std::unique_ptr<App> &app)
{
    if (!enterTemporaryFolder(dir)) return false;
    fake = std::make_unique<FakePlatform>(dir->path());
    app.reset(new App{{}, {}, *fake});
    useProgramScreens(*app);
    return true;
}

void endScreenTest(std::unique_ptr<QTemporaryDir> &dir, std::unique_ptr<FakePlatform> &fake,
                   std::unique_ptr<App> &app)
{
    closeEveryWindow();
    app.reset();
    fake.reset();
    dir.reset();
}

void fillWithEarlierSet(ProblemStore &store)
{
    for (int k = 0; k < ProblemStore::slotCount; ++k) {
        store.mondai[k] = QStringLiteral("old%1").arg(k);
        store.kotae[k] = QStringLiteral("古");
        store.iti[k] = qint16(k + 1);
        store.mojisu[k] = qint16(20 + k);
    }
    store.saigo = 7;
}

QString saveDialogFaults(const FakePlatform::FileDialog &asked, const QString &filter,
                         const QString &defaultExtension, const QString &folder)
{
    QStringList faults;
    if (asked.kind != FakePlatform::FileDialog::Kind::Save)
        faults << QStringLiteral("an open dialog");
    if (asked.filter != filter) faults << QStringLiteral("the filter %1").arg(asked.filter);
    if (asked.defaultExtension != defaultExtension)
        faults << QStringLiteral("the extension %1").arg(asked.defaultExtension);
    if (!asked.confirmOverwrite) faults << QStringLiteral("no question before replacing");
    // Canonical paths resolve links and relative parts, so two spellings of one folder compare
    // equal.
    if (QFileInfo(asked.folder).canonicalFilePath() != QFileInfo(folder).canonicalFilePath())
        faults << QStringLiteral("opens in %1").arg(asked.folder);
    return faults.join(QStringLiteral("; "));
}

// deleteLater() waits for an event loop to regain control; naming the event type delivers those
// deletions at once.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void whenModal(std::function<void(QWidget *)> handle, int tries)
{
    QTimer::singleShot(0, [handle, tries] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            handle(modal);
            return;
        }
        // Each try is one zero timer, so the default of 100 looks 101 times before giving up.
        if (tries > 0) {
            whenModal(handle, tries - 1);
            return;
        }
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(widget) && widget->isVisible()) widget->close();
    });
}

void type(QLineEdit *box, const QString &text)
{
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is one character in two units and must not be split: "a𠮟" has size 3
        // but takes two steps, a key click and one commit.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, n);
        i += n;
        if (character[0].unicode() < 0x80)
            QTest::keyClicks(box, character);
        else
            commit(box, character);
    }
}

void commit(QLineEdit *box, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(box, &event);
}

void closeEveryWindow()
{
    // Deleting one window may delete another in the list; its QPointer is then null and the delete
    // does nothing. Windows with a parent go with that parent.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (!window->parentWidget()) windows << window;
    for (const QPointer<QWidget> &window : windows) delete window.data();
    settle();
}

} // namespace piyomoji
