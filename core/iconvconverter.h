#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <iconv.h>
#include <optional>

namespace piyomoji {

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

} // namespace piyomoji
