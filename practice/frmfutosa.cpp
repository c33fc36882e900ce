/*
 * Lets the learner pick one of five pen widths and keeps the pick as a step from 0 to 4 in
 * `app.state.futosa`. The constructor builds the buttons from one table; Form_Load then centres
 * the dialog and returns it to the middle step. Option_Click stores each pick at once, so OK has
 * nothing left to save.
 */
#include "practice/frmfutosa.h"

#include "platform/app.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/widgets.h"

#include <QButtonGroup>
#include <QPushButton>

namespace piyomoji {

namespace {

struct OptionRow {
    const char *caption;
    qint16 top;
};
// A row's index is also its button's index in Option and the step stored, so reordering rows
// changes what a step means.
constexpr std::array<OptionRow, 5> options = {{
    {"もっとほそい", 16},
    {"ほそい", 48},
    {"ふつう", 80},
    {"ふとい", 112},
    {"もっとふとい", 144},
}};

} // namespace

frmfutosa::frmfutosa(App &application, QWidget *parent)
    : QDialog(parent, Qt::Dialog | titleAndCloseBox),
      Command1(new QPushButton(QStringLiteral("OK"), this)), app(application),
      group(new QButtonGroup(this))
{
    setObjectName("frmfutosa");
    setWindowTitle(QStringLiteral("線の太さ"));
    // Set before any size or font below is worked out: at 2, the dialog is 328 by 460 pixels.
    bairitu = windowScale(app.sys.displaySize());
    setFixedSize(px(164 * bairitu), px(230 * bairitu));
    for (int i = 0; i < int(options.size()); ++i) {
        auto *option = new QPushButton(QString::fromUtf8(options[i].caption), this);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        option->setFont(screenFont(msPGothic, 14.25 * bairitu, true));
        setButtonColor(option, vbColor(0x0000FFFF));
        placeScaled(option, bairitu, 129, 33, 16, options[i].top);
        makeOptionButton(option, group, i);
        // An option put down in any way (a click, the keyboard, a screen reader's toggle)
        // chooses its step.
        connect(option, &QPushButton::toggled, this, [this, i](bool checked) {
            // The option being released toggles too, and must not store its own step.
            if (checked) Option_Click(i);
        });
        Option[i] = option;
    }
    Command1->setObjectName("Command1");
    Command1->setFont(screenFont(msPGothic, 15.75 * bairitu, true));
    Command1->setToolTip(QStringLiteral("太さをえらんだらおしてね"));
    placeScaled(Command1, bairitu, 97, 33, 32, 192);
    connect(Command1, &QPushButton::clicked, this, &frmfutosa::Command1_Click);
}

void frmfutosa::Form_Load()
{
    const QSize display = app.sys.displaySize();
    move((display.width() - width()) / 2, (display.height() - height()) / 2);
    Option[2]->setChecked(true);
    // `toggled` comes only on a change, so this stores step 2 even if that option was already
    // down.
    Option_Click(2);
}

void frmfutosa::Option_Click(int index) { app.state.futosa = qint16(index); }

void frmfutosa::Command1_Click() { close(); }

} // namespace piyomoji
