#pragma once

#include "platform.h"

#include <random>

// The system as the program meets it: Qt's dialogs, the executable's folder, the clock.
class QtPlatform final : public Platform {
public:
    Answer messageBox(const QString &text, const QString &title, Buttons buttons) override;
    QString programFolder() const override;
    bool enterProgramFolder() override;
    QDateTime currentDateTime() const override;
    void seedRandomFromClock() override;
    double random() override;

private:
    std::mt19937_64 generator{std::random_device{}()};
};
