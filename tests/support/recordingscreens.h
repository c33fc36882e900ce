#pragma once

#include "platform/screens.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace piyomoji {

// Screens that open nothing: each request is recorded by the screen's name ("cover",
// "practice", "editor", "score", "results", "learners", "lineWidth", "progress",
// "classMistakes"), with the parent of a
// dialog. For tests in which the next screen is not the point.
class RecordingScreens : public Screens {
public:
    struct Request {
        QString screen;
        QPointer<QWidget> parent;
    };
    QList<Request> requests;

    QWidget *openCover() override { return record("cover"); }
    QWidget *openPractice() override { return record("practice"); }
    QWidget *openEditor() override { return record("editor"); }
    QWidget *openScore() override { return record("score"); }
    void showResults(QWidget *parent) override { record("results", parent); }
    void showLearners(QWidget *parent) override { record("learners", parent); }
    void showLineWidth(QWidget *parent) override { record("lineWidth", parent); }
    void showProgress(QWidget *parent) override { record("progress", parent); }
    void showClassMistakes(QWidget *parent) override { record("classMistakes", parent); }

private:
    QWidget *record(const char *screen, QWidget *parent = nullptr)
    {
        requests.append({QString::fromLatin1(screen), parent});
        return nullptr;
    }
};

} // namespace piyomoji
