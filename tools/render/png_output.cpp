#include "png_output.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "ui/common/appearance.h"

namespace ombrivo::test {

int run_render_program(int argc, char** argv, const std::function<bool(const QDir&)>& draw) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    return draw(out) ? 0 : 1;
}

bool save_png(const QImage& image, const QDir& out, const QString& file_name) {
    const QString path = out.filePath(file_name);
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool save_png(QWidget* widget, const QDir& out, const QString& file_name) {
    // A page built as it is first shown lays itself out over a few rounds of posted events; the
    // picture is taken once they have all run, as a rider would see the page a moment later.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    return save_png(widget->grab().toImage(), out, file_name);
}

QVBoxLayout* frame_page(QWidget& page, const QSize& size) {
    set_surface(&page, Colour::frame);
    page.resize(size);
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

}  // namespace ombrivo::test
