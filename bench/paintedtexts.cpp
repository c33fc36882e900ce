/*
 * Saves a list of painted texts to a file and loads it again through QDataStream: a count, then
 * rectangle, flags, font and text for each entry. Writer and reader must keep the same order and
 * the same integer widths.
 */
#include "bench/paintedtexts.h"

#include <QDataStream>
#include <QFile>
#include <stdexcept>

namespace piyomoji {

void writePaintedTexts(const QString &path, const QList<PaintedText> &texts)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    QDataStream out(&file);
    out << qint32(texts.size());
    for (const PaintedText &t : texts) out << t.rect << qint32(t.flags) << t.font << t.text;
    // The flush pushes buffered bytes out here, so that a failed write is still reported.
    if (out.status() != QDataStream::Ok || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QList<PaintedText> readPaintedTexts(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    QDataStream in(&file);
    qint32 count = 0;
    in >> count;
    QList<PaintedText> texts;
    // A file cut short ends the loop early; the half-read last entry goes no further, since the
    // status check below throws.
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        PaintedText t;
        qint32 flags = 0;
        in >> t.rect >> flags >> t.font >> t.text;
        t.flags = flags;
        texts.append(t);
    }
    if (in.status() != QDataStream::Ok)
        throw std::runtime_error("bad texts in " + path.toStdString());
    return texts;
}

} // namespace piyomoji
