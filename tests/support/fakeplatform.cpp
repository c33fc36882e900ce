#include "fakeplatform.h"

#include <QDir>

Platform::Answer FakePlatform::messageBox(const QString &text, const QString &title,
                                          Buttons buttons)
{
    messages.append({text, title, buttons});
    if (buttons == Buttons::Ok) return Answer::Ok;
    return answers.isEmpty() ? Answer::No : answers.dequeue();
}

bool FakePlatform::enterProgramFolder() { return QDir::setCurrent(folder); }

double FakePlatform::random() { return randoms.isEmpty() ? 0.0 : randoms.dequeue(); }

std::optional<QColor> FakePlatform::chooseColor(QColor initial)
{
    colorDialogs.append(initial);
    return colors.isEmpty() ? std::nullopt : colors.dequeue();
}

QString FakePlatform::openFileDialog(const QString &filter, const QString &openIn)
{
    fileDialogs.append({FileDialog::Kind::Open, filter, QString(), false, openIn});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString FakePlatform::saveFileDialog(const QString &filter, const QString &defaultExtension,
                                     bool confirmOverwrite, const QString &openIn)
{
    fileDialogs.append(
        {FileDialog::Kind::Save, filter, defaultExtension, confirmOverwrite, openIn});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}
