#include "core/cp932.h"

#include "core/iconvconverter.h"

namespace piyomoji {

namespace {

// The bytes iconv writes for the text, whether or not they read back as the same text.
std::optional<QByteArray> writeCp932(QStringView text)
{
    static Converter fromUtf8("CP932", "UTF-8");
    return fromUtf8.run(text.toUtf8(), 1);
}

} // namespace

std::optional<QString> decodeCp932(QByteArrayView bytes)
{
    // A code page 932 character is one or two bytes; in UTF-8 it takes at most three.
    static Converter toUtf8("UTF-8", "CP932");
    const auto utf8 = toUtf8.run(bytes, 3);
    if (!utf8) return std::nullopt;
    return QString::fromUtf8(*utf8);
}

std::optional<QByteArray> encodeCp932(QStringView text)
{
    auto bytes = writeCp932(text);
    if (!bytes) return std::nullopt;
    // Some characters are taken in one way only; they would read back as another.
    const auto back = decodeCp932(*bytes);
    if (!back || *back != text) return std::nullopt;
    return bytes;
}

std::optional<QString> roundTripCp932(QStringView text)
{
    const auto bytes = writeCp932(text);
    if (!bytes) return std::nullopt;
    return decodeCp932(*bytes);
}

} // namespace piyomoji
