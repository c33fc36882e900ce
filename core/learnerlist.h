#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

namespace piyomoji {

// The learner list "k0siyou.dat": the names of the learners who keep their own results,
// each owning the results file of its name followed by ".dat". All in the working folder.

inline constexpr char learnerListFileName[] = "k0siyou.dat";
// Follows the name of a results file kept aside because no listed learner owned it.
inline constexpr char unlistedLearnerSuffix[] = ".リストにない";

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

// Adding and removing change the list as it is in the file at that moment, under its lock, so
// that a learner added or removed on another PC sharing the folder meanwhile stays so. Both
// give the names listed afterwards, or nothing when the list could not be read, locked or
// saved.

// Adds a learner at the end of the list, after creating the learner's results file. A file of
// that name that holds records (or cannot be read) but whose learner is not listed, as an add
// or a delete cut off by a kill leaves one, is set aside under its name followed by
// unlistedLearnerSuffix: the new learner starts with no records. A learner listed already
// stays as listed, with the file as it is. On a failure the list and the results file are as
// they were.
std::optional<QStringList> addLearner(const QString &name);
// Removes a learner: saves the list without the name first, then deletes the learner's
// results file; when the file cannot be deleted, the list is saved back as it was. On a
// failure the list and the results file are as they were (the results file is kept in any
// case, should saving the list back fail as well).
std::optional<QStringList> removeLearner(const QString &name);

// The halves of reading and writing without the file.
std::optional<QStringList> parseLearnerList(QByteArrayView bytes);
std::optional<QByteArray> learnerListBytes(const QStringList &names);

} // namespace piyomoji
