#include "qtplatform.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <chrono>

Platform::Answer QtPlatform::messageBox(const QString &text, const QString &title,
                                        Buttons buttons)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    // Message texts break their lines with a single carriage return.
    box.setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    if (buttons == Buttons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return Answer::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

QString QtPlatform::programFolder() const { return QCoreApplication::applicationDirPath(); }

bool QtPlatform::enterProgramFolder() { return QDir::setCurrent(programFolder()); }

QDateTime QtPlatform::currentDateTime() const { return QDateTime::currentDateTime(); }

void QtPlatform::seedRandomFromClock()
{
    generator.seed(quint64(std::chrono::system_clock::now().time_since_epoch().count()));
}

double QtPlatform::random()
{
    // The top 53 bits as a fraction: uniform over [0, 1), never 1 itself.
    return double(generator() >> 11) * 0x1.0p-53;
}
