#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

// The learner list "k0siyou.dat": the names of the learners who keep their own results,
// each owning the results file of its name followed by ".dat". All in the working folder.

inline constexpr char learnerListFileName[] = "k0siyou.dat";

// The names in file order. A missing list is an empty list; an entry that cannot be the
// stem of a file name is left out. Nothing when the file cannot be read, or when its count
// is no number.
std::optional<QStringList> readLearnerList();
// Replaces the list with these names, whole or not at all. Fails when a name cannot be
// written so that it reads back unchanged.
bool writeLearnerList(const QStringList &names);

// Creates a new learner's results file holding no records, whole or not at all. A file of
// that name that exists already is kept as it is, since it holds that learner's results.
bool createPersonalResults(const QString &name);
// Deletes a learner's results file; a file that is not there counts as deleted.
bool deletePersonalResults(const QString &name);
// Removes the learner at `index` of the listed names: saves the list without the name
// first, then deletes that learner's results file. When the file cannot be deleted, the
// list is saved back as it was. False when the learner could not be removed; the list
// and the results file are then as they were (the results file is kept in any case,
// should saving the list back fail as well).
bool removeLearner(const QStringList &names, qsizetype index);

// The halves of reading and writing without the file.
std::optional<QStringList> parseLearnerList(QByteArrayView bytes);
std::optional<QByteArray> learnerListBytes(const QStringList &names);
