#pragma once

#include <QColor>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QPagedPaintDevice;

namespace piyomoji {

// Everything the screens ask of the system, behind one interface, so that screens read
// like their behaviour and tests can script the system (FakePlatform).
class Platform {
public:
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    // Asked of the full path chosen in a save dialog before the dialog closes: false keeps
    // the dialog open for another name. The check tells the user why itself.
    using NameCheck = std::function<bool(const QString &path)>;

    virtual ~Platform() = default;

    // A message box with the text (a carriage return between lines) and the title; the
    // button pressed.
    virtual Answer messageBox(const QString &text, const QString &title, Buttons buttons) = 0;

    // The program's folder, where every data file lives: the folder the program runs from
    // where it can write there, else the data folder of the user's or the school's.
    virtual QString programFolder() const = 0;
    // The folder of the sounds and the shipped problem sets: the program's folder, or for a
    // system install the folder of its shipped files, which is only read.
    virtual QString shippedFolder() const { return programFolder(); }
    // Makes the program's folder the working folder, so data files are named bare.
    virtual bool enterProgramFolder() = 0;
    // Whether files can be made in the program's folder, as every save makes one.
    virtual bool canWriteProgramFolder() const = 0;

    // The current local date and time.
    virtual QDateTime currentDateTime() const = 0;

    // Seeds the random numbers from the clock.
    virtual void seedRandomFromClock() = 0;
    // The next random number, uniform over 0 <= r < 1.
    virtual double random() = 0;

    // Starts playing a wave file of the shipped folder, and returns at once.
    // Whether it could be played is not reported.
    virtual void playSound(const QString &fileName) = 0;

    // The colour dialog, opened on `initial`: the colour chosen, or nothing when cancelled.
    virtual std::optional<QColor> chooseColor(QColor initial) = 0;

    // The file open dialog, opened in `folder`, listing the files of the first entry of
    // `filter` ("label|patterns|label|patterns…", patterns separated by ';'): the full path
    // of the file chosen, or an empty text when cancelled.
    virtual QString openFileDialog(const QString &filter, const QString &folder) = 0;
    // The file save dialog, likewise, with `name` typed in at first (none: empty);
    // `defaultExtension` (without the dot) is added to a name typed without an extension,
    // `check` (when given) is asked of the name with its extension before anything else, and
    // with `confirmOverwrite` the dialog then asks before an existing file is replaced.
    virtual QString saveFileDialog(const QString &filter, const QString &defaultExtension,
                                   bool confirmOverwrite, const QString &folder,
                                   const QString &name, const NameCheck &check) = 0;

    // Whether the system lists a printer to print on.
    virtual bool hasPrinter() const = 0;
    enum class Printing { Printed, Cancelled, Failed };
    // Paints pages first to last (counted from 1) on a device; whether it could.
    using PagePainter = std::function<bool(QPagedPaintDevice &, int first, int last)>;
    // The print dialog for a document of `pages` A4 portrait pages; once it is confirmed,
    // `paint` puts the pages chosen on the printer chosen.
    virtual Printing print(const QString &documentName, int pages, const PagePainter &paint) = 0;

    // The width and height of the display, in pixels.
    virtual QSize displaySize() const = 0;

    // Claims the program's folder for this copy on this machine: false when another copy on
    // this machine runs from the same folder (copies on other PCs sharing the folder start).
    // A copy that ended without letting go never blocks the next.
    virtual bool claimSingleCopy() = 0;

    // Ends the program at once: every screen closes, nothing is asked or saved.
    virtual void endProgram() = 0;
};

} // namespace piyomoji
