#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace piyomoji {

// What one copy of the program does in a drill, through the real screens: record a run as the
// score screen does (the results screen loaded with the run, then the name, the grade and OK),
// for everyone or for a learner; add a learner (あたらしくする, もどる); delete one (ひとりでする,
// the entry, なまえをけす).
struct DrillAction {
    enum class Kind { Run, LearnerRun, Add, Delete };
    Kind kind = Kind::Run;
    QString learner; // LearnerRun, Add, Delete
    QString run;     // Run, LearnerRun: the set's name the record carries, one for each run

    QString text() const;
    static std::optional<DrillAction> parse(const QString &text);
    static DrillAction recordRun(const QString &run) { return {Kind::Run, {}, run}; }
    static DrillAction recordLearnerRun(const QString &learner, const QString &run)
    {
        return {Kind::LearnerRun, learner, run};
    }
    static DrillAction add(const QString &learner) { return {Kind::Add, learner, {}}; }
    static DrillAction remove(const QString &learner) { return {Kind::Delete, learner, {}}; }
};

struct CopyOptions {
    QString folder;
    QString pc;    // the name the copy's runs are recorded under
    int grade = 0; // 0 to 5: the grade button its runs are given
    QList<DrillAction> actions;
    // Together: every screen opened first, then "ready" on standard output; the changes only
    // after the word "change" on standard input, so that every copy of a round changes the
    // files while the others' screens hold what they read before. Otherwise one action after
    // the other, `everyMs` apart.
    bool together = false;
    int everyMs = 0;
};

// One copy: waits for "go" on standard input, then does its actions and writes a line
// "done ACTION MESSAGES MILLISECONDS" for each: the failure messages its screens showed for
// it, and the longest its steps took. The exit status is 0, or 2 when it cannot start.
int runCopy(const CopyOptions &options);

} // namespace piyomoji
