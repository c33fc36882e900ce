#include "fakeplatform.h"

#include <QDir>

Platform::Answer FakePlatform::messageBox(const QString &text, const QString &title,
                                          Buttons buttons)
{
    messages.append({text, title, buttons});
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (!answers.isEmpty()) return answers.dequeue();
    return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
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
    fileDialogs.append({FileDialog::Kind::Open, filter, QString(), false, openIn, {}});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString FakePlatform::saveFileDialog(const QString &filter, const QString &defaultExtension,
                                     bool confirmOverwrite, const QString &openIn,
                                     const NameCheck &check)
{
    fileDialogs.append(
        {FileDialog::Kind::Save, filter, defaultExtension, confirmOverwrite, openIn, {}});
    while (!fileNames.isEmpty()) {
        const QString name = fileNames.dequeue();
        if (name.isEmpty() || !check || check(name)) return name;
        fileDialogs.last().refused.append(name);
    }
    return QString();
}
