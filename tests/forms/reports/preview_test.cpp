// The report viewer window driven by the test robot: generation on each showing, page buttons,
// the page box, paging and scrolling keys, the zoom list and the pop-up menu's shortcuts.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "forms/u_preview.h"
#include "platform/report/output.h"
#include "platform/ui/robot.h"
#include "tests/platform/report/print_capture.h"
#include "tests/platform/report/sample_layout.h"
#include "tests/platform/ui/qt_test_application.h"

namespace {

// Holds the sample report and counts how often its beforePrint hook fires, so a test can tell
// whether each showing generates the report again.
struct Preview {
    report_test::SampleLayout sample = report_test::makeSampleLayout(40, 60);
    int prepared = 0;
    Preview() {
        // The hook refers back to this object, so the Preview must outlive every Execute of its
        // report.
        sample.report->beforePrint = [this](report::Report&) { ++prepared; };
    }
};

TEST(PreviewWindow, GeneratesOnEachShowingAndPagesWithButtonsAndThePageBox) {
    ui::Robot robot;
    Preview data;
    TF_Preview window;
    window.resize(900, 700);
    EXPECT_EQ(window.caption(), "Visualização");
    EXPECT_EQ(robot.find<ui::TSpeedButton>(&window, "B_Sair")->hint(), "Fechar a janela");
    EXPECT_EQ(robot.find<ui::TSpeedButton>(&window, "SpeedButton5")->hint(), "Próxima página");
    EXPECT_EQ(window.AdrockComboBox1->count(), 9);

    // The same window is shown twice. The count of generations must equal the showing number, and
    // page 1 and zoom index 0 must come back even though the first showing ended on page 3.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        // The callback runs inside the modal loop that Execute opens below. It must be registered
        // before Execute, and robot.check reports its failures afterwards.
        robot.duringNextModal([&](ui::TForm& f) {
            EXPECT_TRUE(window.executed());
            EXPECT_EQ(data.prepared, showing);
            EXPECT_EQ(f.activeControl(), window.NumEdit1);
            EXPECT_EQ(window.AdrockComboBox1->currentIndex(), 0);
            EXPECT_EQ(window.ppViewer1->pageCount(), 4);
            EXPECT_EQ(window.ppViewer1->currentPage(), 1);
            EXPECT_EQ(window.L_Status->text(), "Página 1 de 4");

            // SpeedButton6 goes to the last page, 4. Each SpeedButton4 then moves back one page (4
            // to 3 to 2), and SpeedButton3 followed by SpeedButton5 must leave the page at 2.
            robot.click(&f, "SpeedButton6");
            EXPECT_EQ(window.ppViewer1->currentPage(), 4);
            EXPECT_DOUBLE_EQ(window.NumEdit1->value(), 4);
            robot.click(&f, "SpeedButton4");
            robot.click(&f, "SpeedButton4");
            EXPECT_EQ(window.ppViewer1->currentPage(), 2);
            robot.click(&f, "SpeedButton3");
            robot.click(&f, "SpeedButton5");
            EXPECT_EQ(window.ppViewer1->currentPage(), 2);
            EXPECT_EQ(window.L_Status->text(), "Página 2 de 4");

            // ZELNA_REPORT_SAMPLES names a folder that keeps a picture of the window, for docs/.
            if (const QString keep = qEnvironmentVariable("ZELNA_REPORT_SAMPLES");
                !keep.isEmpty() && showing == 1)
                window.grab().save(keep + "/report_viewer.png");

            // A typed number confirmed with Return jumps straight to that page.
            robot.type(&window, "NumEdit1", "3");
            robot.pressKey(&window, Qt::Key_Return);
            EXPECT_EQ(window.ppViewer1->currentPage(), 3);
            // Numbers beyond the pages, those beyond the whole numbers of 32 bits too, are
            // refused and the window stays on its page.
            for (const char* typed : {"9", "4294967299", "3000000000"}) {
                // 4294967299 is 2^32 + 3 and 3000000000 is above the signed 32-bit maximum
                // 2147483647. Each must be refused, and the status quotes the text exactly as
                // typed.
                robot.type(&window, "NumEdit1", typed);
                robot.pressKey(&window, Qt::Key_Return);
                EXPECT_EQ(window.ppViewer1->currentPage(), 3) << typed;
                EXPECT_EQ(window.L_Status->text(),
                          QStringLiteral("Página %1 não existe (1 a 4)").arg(typed));
            }
            // Closing through B_Sair ends the modal loop, so Execute returns and the next showing
            // can start.
            robot.click(&f, "B_Sair");
        });
        window.Execute(*data.sample.report);
        robot.check();
    }
}

TEST(PreviewWindow, KeysPageAndScrollTheViewer) {
    ui::Robot robot;
    Preview data;
    TF_Preview window;
    window.resize(900, 700);
    robot.duringNextModal([&](ui::TForm&) {
        report::Viewer& viewer = *window.ppViewer1;
        QScrollBar* vertical = viewer.verticalScrollBar();
        ASSERT_GT(vertical->maximum(), 0);
        const int step = vertical->singleStep();

        // Page Down scrolls to the bottom of the page in steps of 10, then opens the next page
        // at its top.
        int previous = vertical->value();
        int presses = 0;
        // The cap of 1000 presses ends the loop if the page never turns.
        while (viewer.currentPage() == 1 && presses < 1000) {
            robot.pressKey(&window, Qt::Key_PageDown);
            ++presses;
            if (viewer.currentPage() == 1) {
                // Each press moves down 10 single steps, clamped to the maximum. With step 20 and
                // maximum 450, the values are 200, 400, 450, and the next press opens page 2.
                EXPECT_EQ(vertical->value(), std::min(previous + 10 * step, vertical->maximum()));
                previous = vertical->value();
            }
        }
        // previous holds the last value seen on page 1, so the page may only turn once the bar has
        // reached the bottom.
        EXPECT_EQ(previous, vertical->maximum());
        EXPECT_EQ(viewer.currentPage(), 2);
        EXPECT_EQ(vertical->value(), 0);
        EXPECT_DOUBLE_EQ(window.NumEdit1->value(), 2);

        // Page Up at the top goes back to the previous page, shown from its bottom.
        robot.pressKey(&window, Qt::Key_PageUp);
        EXPECT_EQ(viewer.currentPage(), 1);
        EXPECT_EQ(vertical->value(), vertical->maximum());
        robot.pressKey(&window, Qt::Key_PageUp);
        // A second Page Up on page 1 scrolls within the page instead of changing page.
        EXPECT_EQ(vertical->value(), vertical->maximum() - 10 * step);

        robot.pressKey(&window, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(viewer.currentPage(), 4);
        robot.pressKey(&window, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(viewer.currentPage(), 1);
        // End without Ctrl stays on the page and only scrolls to its bottom.
        robot.pressKey(&window, Qt::Key_End);
        EXPECT_EQ(viewer.currentPage(), 1);
        EXPECT_EQ(vertical->value(), vertical->maximum());
        robot.pressKey(&window, Qt::Key_Up);
        EXPECT_EQ(vertical->value(), vertical->maximum() - step);
        robot.pressKey(&window, Qt::Key_Home);
        EXPECT_EQ(vertical->value(), 0);
        robot.pressKey(&window, Qt::Key_Down);
        EXPECT_EQ(vertical->value(), step);
        robot.pressKey(&window, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        // Ctrl+Shift+End must not jump to the last page, as Ctrl+End does.
        EXPECT_EQ(viewer.currentPage(), 1);  // Ctrl alone only

        // 150 % makes the page wider than the window: Right and Left scroll sideways.
        emit window.AdrockComboBox1->activated(8);
        EXPECT_DOUBLE_EQ(viewer.zoom(), 1.5);
        // Picking a zoom hands the focus back to the page box.
        EXPECT_EQ(window.activeControl(), window.NumEdit1);
        QScrollBar* horizontal = viewer.horizontalScrollBar();
        ASSERT_GT(horizontal->maximum(), 0);
        robot.pressKey(&window, Qt::Key_Right);
        EXPECT_EQ(horizontal->value(), horizontal->singleStep());
        robot.pressKey(&window, Qt::Key_Left);
        EXPECT_EQ(horizontal->value(), 0);
        robot.pressKey(&window, Qt::Key_Escape);
    });
    window.Execute(*data.sample.report);
    robot.check();
    // Escape closed the window, so it is hidden once Execute returns.
    EXPECT_FALSE(window.isVisible());
}

TEST(PreviewWindow, ZoomListAndMenuShortcuts) {
    ui::Robot robot;
    Preview data;
    TF_Preview window;
    window.resize(900, 700);
    int printed = 0;
    // The capture receives each print while it is in scope, counts it and checks that all 4 pages
    // are passed.
    const report::PrintCapture capture([&](const report::PreparedReport& pages) {
        ++printed;
        EXPECT_EQ(pages.pages.size(), 4u);
    });
    robot.duringNextModal([&](ui::TForm&) {
        report::Viewer& viewer = *window.ppViewer1;
        // The first showing opens at index 0 (page width). That zoom is recorded so the return to
        // index 0 at the end can be compared with it.
        const double pageWidth = viewer.zoom();
        struct Zoom {
            int index;
            report::ZoomMode mode;
            double zoom;  // 0: fitted
        };
        // Fitted modes have a zoom that depends on the window size, so only their mode is checked.
        // The list ends on index 0 to come back to the starting zoom.
        const Zoom zooms[] = {{5, report::ZoomMode::Percentage, 0.5},
                              {2, report::ZoomMode::Percentage, 1},
                              {3, report::ZoomMode::Percentage, 0.1},
                              {1, report::ZoomMode::WholePage, 0},
                              {0, report::ZoomMode::PageWidth, 0}};
        for (const Zoom& z : zooms) {
            SCOPED_TRACE(z.index);
            // Ctrl+Z must put the focus on the zoom list before each pick.
            robot.pressKey(&window, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(window.activeControl(), window.AdrockComboBox1);
            // The index is set and activated is emitted separately, so the window handles the pick
            // as it would a user's.
            window.AdrockComboBox1->setCurrentIndex(z.index);
            emit window.AdrockComboBox1->activated(z.index);
            EXPECT_EQ(viewer.zoomMode(), z.mode);
            if (z.zoom > 0) {
                EXPECT_DOUBLE_EQ(viewer.zoom(), z.zoom);
            }
            EXPECT_EQ(window.activeControl(), window.NumEdit1);
        }
        EXPECT_DOUBLE_EQ(viewer.zoom(), pageWidth);

        robot.click(&window, "B_Imprime");
        robot.pressKey(&window, Qt::Key_P, Qt::ControlModifier);
        // One print from the button and one from Ctrl+P.
        EXPECT_EQ(printed, 2);
        window.setActiveControl(window.AdrockComboBox1);
        // Ctrl+G brings the focus back to the page box from the zoom list.
        robot.pressKey(&window, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(window.activeControl(), window.NumEdit1);
        robot.pressKey(&window, Qt::Key_Escape);
    });
    window.Execute(*data.sample.report);
    robot.check();
}

}  // namespace
