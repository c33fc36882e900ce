#include "core/cp932.h"

#include <cerrno>
#include <iconv.h>

namespace piyomoji {

namespace {

// One iconv conversion direction, opened once and reset before every use.
class Converter {
public:
    Converter(const char *to, const char *from) : cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (cd != invalid()) iconv_close(cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts all of the input; nothing when a byte sequence is invalid or incomplete.
    std::optional<QByteArray> run(QByteArrayView in, qsizetype growth)
    {
        if (cd == invalid()) return std::nullopt;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        QByteArray out(in.size() * growth + 8, Qt::Uninitialized);
        char *inPtr = const_cast<char *>(in.data());
        size_t inLeft = size_t(in.size());
        char *outPtr = out.data();
        size_t outLeft = size_t(out.size());
        if (inLeft > 0 && iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1))
            return std::nullopt;
        if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == size_t(-1)) return std::nullopt;
        out.truncate(outPtr - out.data());
        return out;
    }

private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t cd;
};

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
