#pragma once

#include <QString>
#include <array>
#include <utility>

namespace piyomoji {

// The five cells of a record of the results log, in the order a results file holds them and
// the results table shows them in its columns 1 to 5.
enum class ResultsCell { Name, Date, Grade, Set, Points };
inline constexpr std::array<ResultsCell, 5> resultsCells = {ResultsCell::Name, ResultsCell::Date,
                                                            ResultsCell::Grade, ResultsCell::Set,
                                                            ResultsCell::Points};

// One record: who practised, on which day, in which grade, which set, and the points, each a
// plain text that the log neither checks nor interprets. Its cells are reached by their names.
class ResultsRecord {
public:
    ResultsRecord() = default;
    ResultsRecord(QString name, QString date, QString grade, QString set, QString points)
        : texts{std::move(name), std::move(date), std::move(grade), std::move(set),
                std::move(points)}
    {}

    QString &operator[](ResultsCell cell) { return texts[size_t(cell)]; }
    const QString &operator[](ResultsCell cell) const { return texts[size_t(cell)]; }

    bool operator==(const ResultsRecord &) const = default;

private:
    std::array<QString, resultsCells.size()> texts;
};

// The grades a record holds: "１年" to "６年", grade 1 at index 0.
inline constexpr int gradeCount = 6;
QString gradeName(int index);
// The index of the grade a text names; 0, "１年", for any text that names none.
int gradeIndex(const QString &text);

} // namespace piyomoji
