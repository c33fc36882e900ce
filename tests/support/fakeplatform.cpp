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
