/*
 * Checks that the view reads an archive's configuration while it is built, shows the archive's
 * folder and leaves closing to its caller's callback.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "main/archive_placeholder_view.h"
#include "storage/errors.h"
#include "support/temp_workspace.h"
#include "ui/sample_archives.h"

namespace ombrivo {
namespace {

TEST(ArchivePlaceholderView, LoadsTheArchiveShowsItsPathAndClosesThroughTheCallback) {
    test::TempWorkspace temp;
    FileManager files((temp / "ws").string());
    const std::string dir = test::write_archive(files, {"R6", "<b>Mugello</b>", "2024-05-12"});
    int closed = 0;
    ArchivePlaceholderView view(nullptr, dir, files, [&] { ++closed; });
    EXPECT_EQ(view.config.track.name, "<b>Mugello</b>");
    EXPECT_EQ(view.path_label()->text().toStdString(), dir);
    // With the plain text format the label shows characters such as "<b>" literally; Qt's
    // automatic format could take them for markup.
    EXPECT_EQ(view.path_label()->textFormat(), Qt::PlainText);
    view.close_button()->click();
    EXPECT_EQ(closed, 1);
}

TEST(ArchivePlaceholderView, AFolderWithoutProfileFailsLikeTheWorkspace) {
    test::TempWorkspace temp;
    FileManager files((temp / "ws").string());
    // The error leaves the constructor, so the caller gets no half-built view.
    EXPECT_THROW(ArchivePlaceholderView(nullptr, (temp / "ws" / "none").string(), files, [] {}),
                 NotFoundError);
}

}  // namespace
}  // namespace ombrivo
