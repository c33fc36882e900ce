#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <future>

namespace piyomoji {

// An image control that stretches a vector picture (SVG) to fill itself. The picture is drawn
// once at the control's size and kept, so that a repaint only copies it; a new size draws it
// anew. The drawing starts on a thread of its own as soon as the size is known (the control
// is shown or resized), so that the window's other work goes on meanwhile; the first paint
// waits for it.
class Picture : public QWidget {
public:
    Picture(QString file, QWidget *parent);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QSize pixels() const;

    QString file;
    QImage drawn;
    std::future<QImage> drawing;
};

} // namespace piyomoji
