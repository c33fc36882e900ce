#pragma once

#include "platform.h"

#include <QList>
#include <QQueue>

// The system as a test scripts it: message boxes are recorded and answered from a queue,
// the clock and the random numbers are set by the test.
class FakePlatform final : public Platform {
public:
    struct Message {
        QString text;
        QString title;
        Buttons buttons;
    };

    explicit FakePlatform(QString programFolder = {}) : folder(std::move(programFolder)) {}

    Answer messageBox(const QString &text, const QString &title, Buttons buttons) override;
    QString programFolder() const override { return folder; }
    bool enterProgramFolder() override;
    QDateTime currentDateTime() const override { return now; }
    void seedRandomFromClock() override { ++seeds; }
    double random() override;

    QString folder;
    QList<Message> messages;
    QQueue<Answer> answers; // for Yes/No boxes; an unexpected question is answered No
    QDateTime now{QDate(2026, 12, 20), QTime(10, 0)};
    QQueue<double> randoms; // drawn in order; when empty, 0
    int seeds = 0;
};
