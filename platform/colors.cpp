/*
 * Converts packed colour numbers to QColor and compares two colours by luminance, without any
 * shared state.
 */
#include "platform/colors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace piyomoji {

QColor vbColor(quint32 bgr)
{
    // The lowest byte is red, so 0x0000ff gives pure red; the top byte is ignored.
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

QColor paletteColor(int index)
{
    // In QRgb order, red highest, the reverse of vbColor: entry 1 is dark blue. An index outside
    // the table makes at() throw.
    static constexpr std::array<QRgb, 16> palette = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xc0c0c0,
        0x808080, 0x0000ff, 0x00ff00, 0x00ffff, 0xff0000, 0xff00ff, 0xffff00, 0xffffff,
    };
    return QColor(palette.at(size_t(index)));
}

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(QColor color)
{
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

} // namespace

double contrastRatio(QColor a, QColor b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // Larger over smaller, so the order of arguments is irrelevant; black and white give 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace piyomoji
