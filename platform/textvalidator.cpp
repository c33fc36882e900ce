#include "platform/textvalidator.h"

#include "core/cp932.h"
#include "platform/platform.h"

#include <QTimer>

namespace piyomoji {

QuotedTextValidator::QuotedTextValidator(QObject *parent, Platform &platform)
    : QValidator(parent), sys(platform)
{}

QValidator::State QuotedTextValidator::validate(QString &input, int &) const
{
    if (input.contains(QLatin1Char('"'))) return Invalid;
    if (encodeCp932(input)) return Acceptable;
    if (!said) {
        said = true;
        // Not from inside the box's edit: the message box would run its event loop there.
        QTimer::singleShot(0, this, [this] {
            sys.messageBox(QStringLiteral("つかえない もじ（えもじや いちぶの かんじ など）は "
                                          "いれられません。"),
                           QStringLiteral("エラー"), Platform::Buttons::Ok);
        });
    }
    return Invalid;
}

} // namespace piyomoji
