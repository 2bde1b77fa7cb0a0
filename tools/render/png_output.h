#pragma once

// The frame of the programs that draw views to PNG files: an offscreen application, the output
// folder from the first argument (the current folder without one), and one line per file.

#include <QDir>
#include <QImage>
#include <QString>
#include <functional>

class QVBoxLayout;
class QWidget;

namespace ombrivo::test {

// Runs draw with the output folder inside an application on the offscreen platform (unless
// another is set); gives the exit status: 0 when draw reported success.
int run_render_program(int argc, char** argv, const std::function<bool(const QDir&)>& draw);

// Saves image as out/file_name and prints its path; false (with a message) when it cannot.
bool save_png(const QImage& image, const QDir& out, const QString& file_name);

// Lets pending layout and paint events run, then saves what widget shows.
bool save_png(QWidget* widget, const QDir& out, const QString& file_name);

// Makes `page` a page of `size` on the frame colour, as the sheet's tabs stand on it; gives its
// layout, which holds what is added edge to edge.
QVBoxLayout* frame_page(QWidget& page, const QSize& size);

}  // namespace ombrivo::test
