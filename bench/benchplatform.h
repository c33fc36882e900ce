#pragma once

#include "platform.h"

#include <QString>
#include <random>

// The system for a screen that a benchmark builds in its own process: the display is the one
// under test, the program's folder is the one given, and nothing is ever asked or played.
class BenchPlatform final : public Platform {
public:
    BenchPlatform(QSize displaySize, const QString &programFolder);

    Answer messageBox(const QString &, const QString &, Buttons buttons) override;
    QString programFolder() const override { return folder; }
    bool enterProgramFolder() override;
    QDateTime currentDateTime() const override { return QDateTime::currentDateTime(); }
    void seedRandomFromClock() override { generator.seed(std::random_device{}()); }
    double random() override;
    void playSound(const QString &) override {}
    std::optional<QColor> chooseColor(QColor) override { return std::nullopt; }
    QString openFileDialog(const QString &, const QString &) override { return {}; }
    QString saveFileDialog(const QString &, const QString &, bool, const QString &) override
    {
        return {};
    }
    QSize displaySize() const override { return display; }
    bool claimSingleCopy() override { return true; }
    void endProgram() override {}

private:
    QSize display;
    QString folder;
    std::mt19937_64 generator;
};
