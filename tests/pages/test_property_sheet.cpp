/*
 * Tests the property sheet built from the standard pages and selected onto one recorded control.
 * The tests cover the tab order and captions, that a page loads only when first shown, and that
 * Apply and Ok send only Refresh. They also check that Cancel leaves the edits in place, that a
 * new selection reloads the shown page, and that the about page's link opens through the launcher.
 */
#include "pages/page_led.h"
#include "pages/page_controls.h"
#include "pages/page_orv.h"
#include "pages/property_sheet.h"
#include "page_test_support.h"
#include "support/services_doubles.h"

#include <QDialogButtonBox>
#include <QTabWidget>

namespace orv::test {
namespace {

class PropertySheetTest : public ::testing::Test {
protected:
    PropertySheetTest() : sheet(StandardPages(PresetEntries()))
    {
        sheet.SetSelectedControls({&target.dispatch});
        sheet.show();
    }

    PropertyPage& Page(const char* name) { return Child<PropertyPage>(sheet, name); }

    // target is declared before sheet, so it is destroyed after the sheet that holds a pointer to
    // its dispatch.
    PageTarget target;
    PropertySheet sheet;
};

TEST_F(PropertySheetTest, TabsFollowThePageOrderWithTheirCaptions)
{
    QStringList captions;
    for (int i = 0; i < sheet.Tabs().count(); ++i) {
        captions << sheet.Tabs().tabText(i);
    }
    EXPECT_EQ(captions, (QStringList{"Orvane", "背景", "LEDs", "风格", "文本", "字体"}));
    // The page at kLibraryPagePosition must be the background page, which is the second tab.
    EXPECT_EQ(sheet.Pages()[kLibraryPagePosition]->objectName(), "pageBackGround");
}

TEST_F(PropertySheetTest, AboutPageReadsNothingAndLeavesApplyDisabled)
{
    EXPECT_EQ(sheet.Tabs().currentIndex(), 0);
    EXPECT_TRUE(target.dispatch.calls.empty());
    EXPECT_FALSE(sheet.ApplyButton().isEnabled());
    EXPECT_FALSE(Page("pageORV").Changed());
    EXPECT_NE(Page("pageORV").findChild<QWidget*>("lblHomePage"), nullptr);
}

TEST_F(PropertySheetTest, PagesLoadWhenFirstShownAndApplyOnlyRefreshes)
{
    auto& led = static_cast<pageLED&>(Page("pageLED"));
    // The LED page is not loaded until its tab, index 2, is shown, and loading it writes nothing.
    EXPECT_FALSE(led.Ready());
    sheet.Tabs().setCurrentIndex(2);
    EXPECT_TRUE(led.Ready());
    EXPECT_TRUE(target.dispatch.calls.empty());

    const std::int32_t count = target.led.Control().Get("LedNum").ToLong();
    ClickArrow(Child<SpinButton>(led, "vscNum"), true);
    EXPECT_EQ(target.led.Control().Get("LedNum").ToLong(), count + 1);
    EXPECT_TRUE(sheet.ApplyButton().isEnabled());

    target.dispatch.calls.clear();
    sheet.ApplyButton().click();
    // The spin click already wrote LedNum, so Apply only refreshes the control and clears the
    // changed state.
    EXPECT_EQ(target.dispatch.Members(), std::vector<std::string>{"Refresh"});
    EXPECT_FALSE(sheet.ApplyButton().isEnabled());
    EXPECT_FALSE(led.Changed());
}

TEST_F(PropertySheetTest, CancelUndoesNothing)
{
    sheet.Tabs().setCurrentIndex(2);
    const std::int32_t count = target.led.Control().Get("LedNum").ToLong();
    ClickArrow(Child<SpinButton>(Page("pageLED"), "vscNum"), true);
    sheet.reject();
    // Edits reach the control as they are made, so rejecting the sheet leaves the count raised.
    EXPECT_EQ(target.led.Control().Get("LedNum").ToLong(), count + 1);
}

TEST_F(PropertySheetTest, OkAppliesTheChangedPages)
{
    sheet.Tabs().setCurrentIndex(2);
    ClickArrow(Child<SpinButton>(Page("pageLED"), "vscNum"), true);
    target.dispatch.calls.clear();
    sheet.accept();
    EXPECT_EQ(target.dispatch.Members(), std::vector<std::string>{"Refresh"});
}

TEST_F(PropertySheetTest, ANewSelectionReloadsTheShownPage)
{
    sheet.Tabs().setCurrentIndex(2);
    PageTarget other;
    other.led.Control().Put("LedNum", Variant::Long(17));
    sheet.SetSelectedControls({&other.dispatch, &target.dispatch});
    // With two controls selected, the shown page reads the first, so the label shows 17.
    EXPECT_EQ(LabelText(Page("pageLED"), "lblNum"), "17");
}

TEST_F(PropertySheetTest, AboutLinkOpensTheHomePage)
{
    // The launcher double records each opened URL. The link's text is the URL it opens, and
    // following it leaves Apply disabled.
    RecordingLauncher launcher;
    auto& link = Child<QLabel>(Page("pageORV"), "lblHomePage");
    QTest::mouseClick(&link, Qt::LeftButton);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].toString(), link.text());
    EXPECT_FALSE(sheet.ApplyButton().isEnabled());
}

}  // namespace
}  // namespace orv::test
