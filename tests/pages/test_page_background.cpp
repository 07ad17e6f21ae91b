/*
 * Tests pageBackGround against a fake control target. The fixture seeds the frame widths, styles
 * and two colours. Each test drives the page's spins, combos and buttons, then checks what reached
 * the target's dispatch log and the page's Changed flag. The page must be loaded with Load or
 * SelectionChanged first; until then every widget event is ignored, with no write and no dialog.
 */
#include "pages/page_background.h"
#include "page_test_support.h"

#include <QTemporaryDir>

namespace orv::test {
namespace {

// Each seeded property gets a distinct value, so each widget's display can be traced back to
// exactly one property.
class PageBackGroundTest : public PageFixture<pageBackGround> {
protected:
    PageBackGroundTest()
    {
        Dispatch& c = target.led.Control();
        c.Put("OutLineWidth", Variant::Long(2));
        c.Put("InLineWidth", Variant::Long(1));
        c.Put("BorderWidth", Variant::Long(3));
        // Styles are written one-based but shown zero-based: OutLineStyle 1 shows as combo index
        // 0, and InLineStyle 2 as index 1.
        c.Put("OutLineStyle", Variant::Long(1));
        c.Put("InLineStyle", Variant::Long(2));
        c.Put("BorderLight", Variant::Color(OleRgb(1, 2, 3)));
        c.Put("BackColor", Variant::Color(OleRgb(4, 5, 6)));
    }
};

TEST_F(PageBackGroundTest, LoadingShowsTheFrameAndWritesNothing)
{
    // SelectionChanged only reads the control into the widgets, so the log stays empty and Changed
    // stays false.
    page.SelectionChanged();
    EXPECT_TRUE(target.dispatch.calls.empty());
    EXPECT_FALSE(page.Changed());
    EXPECT_EQ(LabelText(page, "lblOutLineWidth"), "2");
    EXPECT_EQ(Spin("vscInLineWidth").Value(), 1);
    EXPECT_EQ(LabelText(page, "lblBorderWidth"), "3");
    EXPECT_EQ(Child<QComboBox>(page, "cobOutLineStyle").currentIndex(), 0);
    EXPECT_EQ(Child<QComboBox>(page, "cobInlineStyle").currentIndex(), 1);
    EXPECT_EQ(Child<ColorButton>(page, "cmdBorderLight").Color(), OleRgb(1, 2, 3));
    EXPECT_EQ(Child<ColorButton>(page, "cmdBackColor").Color(), OleRgb(4, 5, 6));
}

TEST_F(PageBackGroundTest, BeforeTheFirstLoadNoDialogOpensAndNothingIsWritten)
{
    // These clicks all come before any load: the colour and file dialogs are never asked for, and
    // neither the spin nor the combo writes.
    Child<ColorButton>(page, "cmdBackColor").click();
    Child<QPushButton>(page, "cmdBackPicture").click();
    ClickArrow(Spin("vscBorderWidth"), true);
    ChooseEntry(Child<QComboBox>(page, "cobInlineStyle"), 0);
    EXPECT_TRUE(dialogs.colorRequests.empty());
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_TRUE(target.dispatch.calls.empty());
    EXPECT_FALSE(page.Changed());
}

TEST_F(PageBackGroundTest, WidthSpinsWriteAndStopAtTheirEnds)
{
    Load();
    // The up arrow moves towards Min, so OutLineWidth goes from 2 to 3 with exactly one write, and
    // the label follows.
    ClickArrow(Spin("vscOutLineWidth"), true);
    EXPECT_EQ(Prop("OutLineWidth"), 3);
    EXPECT_EQ(LabelText(page, "lblOutLineWidth"), "3");
    EXPECT_EQ(target.dispatch.WritesTo("OutLineWidth"), 1);
    EXPECT_TRUE(page.Changed());

    // Put goes straight to the control, so the page only sees these values at the next Load. Load
    // also empties the recorded calls, so the emptiness check below covers only the two arrow
    // clicks.
    target.led.Control().Put("BorderWidth", Variant::Long(0));
    target.led.Control().Put("InLineWidth", Variant::Long(1000));
    Load();
    // 0 and 1000 are the ends of the width range. An arrow pointing past an end leaves the value
    // where it is and writes nothing.
    ClickArrow(Spin("vscBorderWidth"), false);
    ClickArrow(Spin("vscInLineWidth"), true);
    EXPECT_TRUE(target.dispatch.calls.empty());
    EXPECT_EQ(Spin("vscBorderWidth").Value(), 0);
    EXPECT_EQ(Spin("vscInLineWidth").Value(), 1000);
}

TEST_F(PageBackGroundTest, SunkenEntryWritesTwo)
{
    Load();
    // Entry index 1 is written as style 2: the value written is the index plus one.
    ChooseEntry(Child<QComboBox>(page, "cobOutLineStyle"), 1);
    EXPECT_EQ(Child<QComboBox>(page, "cobOutLineStyle").currentText(), QStringLiteral("2-凹陷"));
    EXPECT_EQ(Prop("OutLineStyle"), 2);
}

TEST_F(PageBackGroundTest, ChoosingABackColourDropsThePicture)
{
    QTemporaryDir dir;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = dir.filePath(QStringLiteral("back.png"));
    ASSERT_TRUE(image.save(path));
    Load();
    dialogs.AnswerFile(path);
    Child<QPushButton>(page, "cmdBackPicture").click();
    // HasImage shows that the PNG from the temporary folder became the control's BackPicture.
    EXPECT_TRUE(HasImage(target.led.Control().Get("BackPicture").ToPicture()));

    // Choosing a back colour writes BackColor and also clears BackPicture.
    dialogs.AnswerColor(OleRgb(0, 128, 0));
    Child<ColorButton>(page, "cmdBackColor").click();
    EXPECT_EQ(target.led.Control().Get("BackColor").ToColor(), OleRgb(0, 128, 0));
    EXPECT_FALSE(HasImage(target.led.Control().Get("BackPicture").ToPicture()));
}

TEST_F(PageBackGroundTest, CancelledDialogsChangeNothing)
{
    Load();
    // std::nullopt stands for a cancelled dialog. Neither the cancelled colour dialog nor the
    // cancelled file dialog writes, and Changed stays false.
    dialogs.AnswerColor(std::nullopt);
    Child<ColorButton>(page, "cmdBorderShadow").click();
    dialogs.AnswerFile(std::nullopt);
    Child<QPushButton>(page, "cmdBackPicture").click();
    EXPECT_TRUE(target.dispatch.calls.empty());
    EXPECT_FALSE(page.Changed());
}

}  // namespace
}  // namespace orv::test
