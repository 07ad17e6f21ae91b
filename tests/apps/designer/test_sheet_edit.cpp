// What the task menu's action runs: the property sheet on the selected LED
// controls, scripted here, writing OK and Apply back through a form window
// cursor that records what it receives.
#include "faces/widgets/led_widget.h"
#include "apps/designer/led_sheet_edit.h"
#include "pages/property_page.h"
#include "pages/property_sheet.h"
#include "platform/picture.h"

#include <gtest/gtest.h>

#include <QDesignerFormWindowCursorInterface>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>
#include <ostream>

// Readable names in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace orv::designer {
namespace {

// A cursor over a fixed selection that records every property set and
// applies it to the widget, as Designer's does.
class RecordingCursor final : public QDesignerFormWindowCursorInterface {
public:
    explicit RecordingCursor(std::vector<QWidget*> selection) : selection_(std::move(selection)) {}

    QDesignerFormWindowInterface* formWindow() const override { return nullptr; }
    bool movePosition(MoveOperation, MoveMode) override { return false; }
    int position() const override { return 0; }
    void setPosition(int, MoveMode) override {}
    QWidget* current() const override { return selection_.empty() ? nullptr : selection_.front(); }
    int widgetCount() const override { return int(selection_.size()); }
    QWidget* widget(int index) const override { return selection_.at(std::size_t(index)); }
    bool hasSelection() const override { return !selection_.empty(); }
    int selectedWidgetCount() const override { return int(selection_.size()); }
    QWidget* selectedWidget(int index) const override { return selection_.at(std::size_t(index)); }
    void setProperty(const QString& name, const QVariant&) override
    {
        received.push_back("all:" + name);
    }
    void setWidgetProperty(QWidget* widget, const QString& name, const QVariant& value) override
    {
        received.push_back(widget->objectName() + ":" + name);
        EXPECT_TRUE(widget->setProperty(name.toUtf8().constData(), value)) << name.toStdString();
    }
    void resetWidgetProperty(QWidget* widget, const QString& name) override
    {
        received.push_back(widget->objectName() + ":reset " + name);
    }

    QStringList received;

private:
    std::vector<QWidget*> selection_;
};

QString RichBag()
{
    QFile file(QStringLiteral(ORV_TEST_DATA_DIR "/rich.bag"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

std::unique_ptr<LedWidget> Led(const char* name, bool rich = true)
{
    auto led = std::make_unique<LedWidget>();
    led->setObjectName(QLatin1String(name));
    led->resize(298, 28);
    if (rich) {
        led->setConfiguration(RichBag());
    } else {
        led->InitNew();
    }
    return led;
}

// What the pages write into: item 0 of the sheet's selection.
Dispatch& Edited(PropertySheet& sheet)
{
    return *sheet.Pages().front()->SelectedControls().front();
}

void Click(PropertySheet& sheet, const char* button)
{
    sheet.findChild<QPushButton*>(QLatin1String(button))->click();
}

PicturePtr GreenPicture()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    return MakePicture(image);
}

// A page edit on the rich control and what the cursor must receive for OK.
struct EditCase {
    const char* name;
    std::function<void(Dispatch&)> edit;
    QStringList received;
};

class SheetOk : public testing::TestWithParam<EditCase> {};

const EditCase kEdits[] = {
    {"Value",
     [](Dispatch& c) { c.Put("Value", Variant::Long(7)); },
     {"a:configuration", "a:value"}},
    {"SameValueWritesNothing", [](Dispatch& c) { c.Put("Value", Variant::Long(9)); }, {}},
    {"LedNum",
     [](Dispatch& c) { c.Put("LedNum", Variant::Long(20)); },
     {"a:configuration", "a:ledNum"}},
    {"SelectedStyleColour",
     [](Dispatch& c) {
         c.Put("StyleID", Variant::Long(1));
         c.Put("StyleOnColor", Variant::Color(0x00FFFF));
     },
     // The cursor moved to a style with other colours: both colours read differently.
     {"a:configuration", "a:styleID", "a:styleOffColor", "a:styleOnColor"}},
    // Another style's colour with the cursor put back: only the bag shows it.
    {"OtherStyleColour",
     [](Dispatch& c) {
         c.Put("StyleID", Variant::Long(1));
         c.Put("StyleOnColor", Variant::Color(0x0000FF));
         c.Put("StyleID", Variant::Long(0));
     },
     {"a:configuration"}},
    // Pictures and system colours travel in the bag alone.
    {"Picture",
     [](Dispatch& c) { c.PutRef("BackPicture", Variant::Picture(GreenPicture())); },
     {"a:configuration"}},
    {"SystemColour",
     [](Dispatch& c) { c.Put("BorderColor", Variant::Color(0x80000010)); },
     {"a:configuration"}},
    {"Caption",
     [](Dispatch& c) {
         c.Put("CaptionText", Variant::String(QStringLiteral("温度")));
         c.Put("CaptionX", Variant::Double(10));
     },
     {"a:configuration", "a:captionText", "a:captionX"}},
};

TEST_P(SheetOk, WritesTheChangedPropertiesAndNothingElse)
{
    const EditCase& c = GetParam();
    const auto led = Led("a");
    RecordingCursor cursor({led.get()});
    EditWithSheet({led.get()}, cursor, nullptr, [&](PropertySheet& sheet) {
        c.edit(Edited(sheet));
        Click(sheet, "cmdOK");
    });
    EXPECT_EQ(cursor.received, c.received);
    // The control now holds what the same edit gives on a copy of it.
    const auto expected = Led("expected");
    c.edit(expected->Control());
    EXPECT_EQ(led->configuration(), expected->configuration());
}

INSTANTIATE_TEST_SUITE_P(Edits, SheetOk, testing::ValuesIn(kEdits),
                         [](const testing::TestParamInfo<EditCase>& p) {
                             return std::string(p.param.name);
                         });

TEST(Sheet, SevenPagesWithTheLibrarySecond)
{
    const std::unique_ptr<PropertySheet> sheet = MakeLedSheet(nullptr);
    ASSERT_EQ(sheet->Tabs().count(), 7);
    EXPECT_EQ(sheet->Tabs().tabText(1), "库");
    EXPECT_EQ(sheet->windowTitle(), "LED 属性");
}

TEST(Sheet, CancelWritesNothing)
{
    const auto led = Led("a");
    const QString before = led->configuration();
    RecordingCursor cursor({led.get()});
    EditWithSheet({led.get()}, cursor, nullptr, [](PropertySheet& sheet) {
        Edited(sheet).Put("Value", Variant::Long(3));
        Click(sheet, "cmdCancel");
    });
    EXPECT_TRUE(cursor.received.isEmpty());
    EXPECT_EQ(led->configuration(), before);
}

TEST(Sheet, CancelAfterApplyKeepsWhatWasApplied)
{
    const auto led = Led("a");
    RecordingCursor cursor({led.get()});
    EditWithSheet({led.get()}, cursor, nullptr, [&](PropertySheet& sheet) {
        Edited(sheet).Put("Value", Variant::Long(3));
        EXPECT_TRUE(sheet.ApplyButton().isEnabled());
        Click(sheet, "cmdApply");
        EXPECT_FALSE(sheet.ApplyButton().isEnabled());
        EXPECT_EQ(led->value(), 3);
        Edited(sheet).Put("Value", Variant::Long(5));
        Click(sheet, "cmdCancel");
    });
    EXPECT_EQ(cursor.received, (QStringList{"a:configuration", "a:value"}));
    EXPECT_EQ(led->value(), 3);
}

TEST(Sheet, EveryApplyWritesOnlyTheEditsSinceTheLast)
{
    const auto led = Led("a");
    RecordingCursor cursor({led.get()});
    EditWithSheet({led.get()}, cursor, nullptr, [&](PropertySheet& sheet) {
        Edited(sheet).Put("Value", Variant::Long(3));
        Click(sheet, "cmdApply");
        Edited(sheet).Put("LedNum", Variant::Long(14));
        Click(sheet, "cmdOK");
    });
    EXPECT_EQ(cursor.received,
              (QStringList{"a:configuration", "a:value", "a:configuration", "a:ledNum"}));
    EXPECT_EQ(led->value(), 3);
    EXPECT_EQ(led->ledNum(), 14);
}

TEST(Sheet, MultiSelectionEditsEveryControl)
{
    const auto a = Led("a");
    const auto b = Led("b", false);  // a new control: one style, ten LEDs
    RecordingCursor cursor({a.get(), b.get()});
    ASSERT_EQ(SelectedLeds(cursor), (std::vector<LedWidget*>{a.get(), b.get()}));
    EditWithSheet({a.get(), b.get()}, cursor, nullptr, [](PropertySheet& sheet) {
        Dispatch& c = Edited(sheet);
        c.Put("Value", Variant::Long(2));
        c.Put("StyleOnColor", Variant::Color(0xFF0000));
        Click(sheet, "cmdOK");
    });
    // In the order the class declares them: the look, the element's colour, the value last.
    EXPECT_EQ(cursor.received, (QStringList{"a:configuration", "a:styleOnColor", "a:value",
                                            "b:configuration", "b:styleOnColor", "b:value"}));
    for (LedWidget* led : {a.get(), b.get()}) {
        EXPECT_EQ(led->value(), 2);
        EXPECT_EQ(led->styleOnColor(), QColor(0, 0, 255));
    }
    EXPECT_EQ(a->ledNum(), 12) << "each control keeps what was not edited";
    EXPECT_NE(b->ledNum(), 12);
}

TEST(Sheet, TypingOnTheLedPageReachesTheForm)
{
    const auto led = Led("a");
    RecordingCursor cursor({led.get()});
    EditWithSheet({led.get()}, cursor, nullptr, [](PropertySheet& sheet) {
        sheet.Tabs().setCurrentIndex(3);  // pageLED, after Orvane, 库 and the background
        auto* value = sheet.findChild<QLineEdit*>(QStringLiteral("txtValue"));
        ASSERT_NE(value, nullptr);
        value->setText(QStringLiteral("6"));
        Click(sheet, "cmdOK");
    });
    EXPECT_EQ(cursor.received, (QStringList{"a:configuration", "a:value"}));
    EXPECT_EQ(led->value(), 6);
}

}  // namespace
}  // namespace orv::designer
