/*
 * Answers message boxes without showing them, enters the given program folder and draws random
 * numbers.
 */
#include "benchplatform.h"

#include <QDir>

BenchPlatform::BenchPlatform(QSize displaySize, const QString &programFolder)
    : display(displaySize), folder(programFolder)
{
}

Platform::Answer BenchPlatform::messageBox(const QString &, const QString &, Buttons buttons)
{
    return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
}

bool BenchPlatform::enterProgramFolder() { return QDir::setCurrent(folder); }

// From 0 up to but not including 1; the sequence repeats until the generator is seeded.
double BenchPlatform::random() { return std::uniform_real_distribution<double>(0, 1)(generator); }
