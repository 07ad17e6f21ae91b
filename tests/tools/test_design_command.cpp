#include "tools/design_command.h"

#include "control/headless_control.h"
#include "control/led_widget.h"
#include "pages/property_sheet.h"
#include "platform/property_bag.h"
#include "support/scripted_dialog_backend.h"
#include "support/services_doubles.h"

#include <QFile>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

QString SavedControl(const QTemporaryDir& dir, std::int32_t ledNum)
{
    HeadlessControl led(298, 28);
    led.StartNew();
    led.Control().Put("LedNum", Variant::Long(ledNum));
    PropertyBag bag;
    led.Control().WriteProperties(bag);
    const QString path = dir.filePath(QStringLiteral("设计.bag"));
    bag.Save(path.toStdString());
    return path;
}

std::int32_t LedNum(tools::DesignWindow& window)
{
    return window.Led().Control().Get("LedNum").ToLong();
}

TEST(DesignWindowTest, OpensABagAndSavesItUnderAnotherName)
{
    QTemporaryDir dir;
    tools::DesignWindow window;
    ASSERT_TRUE(window.OpenBag(SavedControl(dir, 7)));
    EXPECT_EQ(LedNum(window), 7);

    ScriptedDialogBackend dialogs;
    const QString copy = dir.filePath(QStringLiteral("copy.bag"));
    dialogs.AnswerFile(copy);
    window.SaveAs();
    EXPECT_EQ(window.Path(), copy);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].defaultExt, "bag");
    EXPECT_TRUE(dialogs.fileRequests[0].save);

    HeadlessControl reloaded(298, 28);
    reloaded.Control().ReadProperties(PropertyBag::Load(copy.toStdString()));
    EXPECT_EQ(reloaded.Control().Get("LedNum").ToLong(), 7);
}

TEST(DesignWindowTest, ABagThatCannotBeReadIsReportedAndTheControlStays)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.json"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not json");
    file.close();

    tools::DesignWindow window;
    ASSERT_TRUE(window.OpenBag(SavedControl(dir, 5)));
    ScriptedMessages messages;
    messages.Answer(MessageResult::Ok);
    EXPECT_FALSE(window.OpenBag(bad));
    EXPECT_EQ(LedNum(window), 5);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(bad));
}

TEST(DesignWindowTest, PropertiesEditTheControlAndClosingAsksToSave)
{
    QTemporaryDir dir;
    tools::DesignWindow window;
    ASSERT_TRUE(window.OpenBag(SavedControl(dir, 5)));
    ScriptedDialogs runner;
    QStringList captions;
    runner.whileOpen = [&](QDialog& dialog) {
        auto& sheet = static_cast<PropertySheet&>(dialog);
        for (int i = 0; i < sheet.Tabs().count(); ++i) {
            captions << sheet.Tabs().tabText(i);
        }
        sheet.Tabs().setCurrentIndex(3);  // LEDs
        auto* page = sheet.findChild<QWidget*>(QStringLiteral("pageLED"));
        ASSERT_NE(page, nullptr);
        auto* count = page->findChild<QScrollBar*>(QStringLiteral("vscNum"));
        ASSERT_NE(count, nullptr);
        count->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the up arrow
        sheet.accept();
    };
    window.ShowProperties();
    EXPECT_EQ(captions, (QStringList{"Orvane", "库", "背景", "LEDs", "风格", "文本", "字体"}));
    EXPECT_EQ(LedNum(window), 6);
    EXPECT_TRUE(window.Modified());

    ScriptedMessages messages;
    messages.Answer(MessageResult::Cancel);
    EXPECT_FALSE(window.close());
    messages.Answer(MessageResult::Yes);
    EXPECT_TRUE(window.close());
    HeadlessControl saved(298, 28);
    saved.Control().ReadProperties(PropertyBag::Load(window.Path().toStdString()));
    EXPECT_EQ(saved.Control().Get("LedNum").ToLong(), 6);
}

}  // namespace
}  // namespace orv::test
