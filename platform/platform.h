#pragma once

#include <QDateTime>
#include <QString>

// Everything the screens ask of the system, behind one interface, so that screens read
// like their behaviour and tests can script the system (FakePlatform).
class Platform {
public:
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No };

    virtual ~Platform() = default;

    // A message box with the text (a carriage return between lines) and the title; the
    // button pressed.
    virtual Answer messageBox(const QString &text, const QString &title, Buttons buttons) = 0;

    // The program's folder, where every data file and sound lives.
    virtual QString programFolder() const = 0;
    // Makes the program's folder the working folder, so data files are named bare.
    virtual bool enterProgramFolder() = 0;

    // The current local date and time.
    virtual QDateTime currentDateTime() const = 0;

    // Seeds the random numbers from the clock.
    virtual void seedRandomFromClock() = 0;
    // The next random number, uniform over 0 <= r < 1.
    virtual double random() = 0;
};
