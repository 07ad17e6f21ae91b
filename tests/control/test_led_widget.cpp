#include "control/led_widget.h"

#include "platform/image_surface.h"

#include <QCoreApplication>
#include <QTest>

#include "support/event_recorder.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(LedWidget, DrawsOnItsFirstResizeAndRepaintsOnlyWhatChanged)
{
    LedWidget widget;
    widget.resize(298, 28);
    widget.show();
    QCoreApplication::processEvents();

    const QImage& image = widget.BackingImage().image();
    ASSERT_EQ(image.size(), QSize(298, 28));
    EXPECT_EQ(image.pixel(14, 14), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(128, 128, 128));

    // One more lit cell: the window is asked to repaint that cell, not the
    // other cells, nor the frame, which the cell does not reach.
    LedState& s = widget.Control().State();
    s.Value = 1;
    widget.Control().RedrawValue();
    const QRegion shown = widget.BackingImage().LastRefreshRegion();
    EXPECT_TRUE(shown.contains(QPoint(14, 14)));
    EXPECT_FALSE(shown.contains(QPoint(0, 0)));
    EXPECT_FALSE(shown.contains(QPoint(44, 14)));
    EXPECT_FALSE(shown.contains(QPoint(164, 14)));
    EXPECT_EQ(image.pixel(14, 14), qRgb(255, 0, 0));
}

TEST(LedWidget, SizeToLedsResizesTheWidget)
{
    LedWidget widget;
    widget.resize(50, 50);
    widget.show();
    QCoreApplication::processEvents();
    widget.Control().State().SizeMode = 1;
    widget.Control().Resize();
    EXPECT_EQ(widget.size(), QSize(298, 28));
    EXPECT_EQ(widget.BackingImage().image().size(), QSize(298, 28));
    EXPECT_EQ(widget.BackingImage().image().pixel(284, 14), qRgb(0, 0, 0));
}

TEST(LedWidget, GrabShowsTheBackingImage)
{
    LedWidget widget;
    widget.resize(298, 28);
    widget.show();
    QCoreApplication::processEvents();
    const QImage grabbed = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(grabbed, widget.BackingImage().image());
}

TEST(LedWidget, PointerAndKeysReachTheControl)
{
    LedWidget widget;
    widget.resize(298, 28);
    widget.show();
    QCoreApplication::processEvents();
    test::EventRecorder recorder(widget.Control());
    widget.Control().ConnectEvents(&recorder);

    QTest::mousePress(&widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(104, 14));
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(104, 14));
    EXPECT_EQ(widget.Control().Value(), 4);
    QTest::keyClick(&widget, Qt::Key_A);
    QTest::mouseDClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(44, 14));
    ASSERT_GE(recorder.events.size(), 6u);
    EXPECT_EQ(recorder.events[0], "Change");
    EXPECT_EQ(recorder.events[1], "MouseDown(1,1,104,14)");
    EXPECT_EQ(recorder.events[2], "MouseUp(1,1,104,14)");
    EXPECT_EQ(recorder.events[3], "KeyDown(65,0)");
    EXPECT_EQ(recorder.events[4], "KeyPress(97)");
    EXPECT_EQ(recorder.events[5], "KeyUp(65,0)");
    EXPECT_NE(std::find(recorder.events.begin(), recorder.events.end(), "DblClick"), recorder.events.end());
    widget.Control().DisconnectEvents(&recorder);
}

TEST(LedWidget, EnabledAndPointerReachTheWindow)
{
    LedWidget widget;
    widget.Control().Put("Enabled", Variant::Boolean(false));
    EXPECT_FALSE(widget.isEnabled());
    widget.Control().Put("MousePointer", Variant::Long(2));
    EXPECT_EQ(widget.cursor().shape(), Qt::CrossCursor);
    widget.Control().Put("MousePointer", Variant::Long(0));
    EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace orv
