#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

namespace piyomoji {

// A text that a window paints: where, aligned how, in which font. The start-up benchmark
// collects the cover's texts into a file (cover_texts), and its text floor (text_window) paints
// them from that file.
struct PaintedText {
    QRect rect;
    int flags = 0; // Qt::AlignmentFlag and Qt::TextFlag
    QFont font;
    QString text;
};

void writePaintedTexts(const QString &path, const QList<PaintedText> &texts); // throws on failure
QList<PaintedText> readPaintedTexts(const QString &path);                     // throws on failure

} // namespace piyomoji
