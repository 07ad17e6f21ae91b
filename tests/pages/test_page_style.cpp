/*
 * Tests the style page against a control seeded with four styles, each with its own ID, shape and
 * on colour. Each test loads the page, drives one control on it, and then checks three things: the
 * property values, what the page shows, and the calls recorded on target.dispatch. Dialogs are
 * scripted through the fixture's dialogs double, so colour and file choices are set before the
 * click that opens them. PageStylePictures adds a temporary directory so that real picture files
 * can be chosen.
 */
#include "pages/page_style.h"
#include "page_test_support.h"
#include "support/services_doubles.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace orv::test {
namespace {

class PageStyleTest : public PageFixture<pageStyle> {
protected:
    PageStyleTest()
    {
        // These writes go straight to the control, not through target.dispatch, so they leave
        // dispatch.calls empty for each test.
        Dispatch& c = target.led.Control();
        c.Put("StyleNum", Variant::Long(4));
        for (std::int32_t i = 0; i < 4; ++i) {
            // Each StyleID write picks the style that the next shape and colour writes set, so
            // style i gets shape i % 3 and red 10 * i. The loop leaves style 3 current.
            c.Put("StyleID", Variant::Long(i));
            c.Put("StyleShape", Variant::Long(i % 3));
            c.Put("StyleOnColor", Variant::Color(OleRgb(std::uint8_t(10 * i), 0, 0)));
        }
    }

    ColorButton& Button(const char* name) { return Child<ColorButton>(page, name); }
};

TEST_F(PageStyleTest, LoadingShowsTheCurrentStyleAndWritesNothing)
{
    page.SelectionChanged();
    EXPECT_TRUE(target.dispatch.calls.empty());
    EXPECT_FALSE(page.Changed());
    EXPECT_EQ(Spin("vscNum").Value(), 4);
    // The index spin's minimum follows the count less one: a count of 4 gives 3 here, and a count
    // of 3 gives 2 in the test below.
    EXPECT_EQ(Spin("vscID").Min(), 3);
    EXPECT_EQ(LabelText(page, "lblID"), "3");
    EXPECT_EQ(Child<QComboBox>(page, "cobShape").currentIndex(), 0);  // 3 % 3
    EXPECT_EQ(Button("cmdONColor").Color(), OleRgb(30, 0, 0));
    auto& presets = Child<QComboBox>(page, "cobLibrary");
    // The preset list holds entries 0 through 14, each shown as its index, a dash and its name.
    EXPECT_EQ(presets.count(), 15);
    EXPECT_EQ(presets.itemText(0), QStringLiteral("0-自定义"));
    EXPECT_EQ(presets.itemText(14), QStringLiteral("14-开关2"));
}

TEST_F(PageStyleTest, IndexArrowShowsTheChosenStyle)
{
    Load();
    ClickArrow(Spin("vscID"), false);  // down: style 2
    EXPECT_EQ(Prop("StyleID"), 2);
    EXPECT_EQ(Child<QComboBox>(page, "cobShape").currentIndex(), 2);
    EXPECT_EQ(Button("cmdONColor").Color(), OleRgb(20, 0, 0));
    EXPECT_TRUE(page.Changed());
    // Reloading the shown style sets the colour button without opening a colour dialog.
    EXPECT_TRUE(dialogs.colorRequests.empty());
}

TEST_F(PageStyleTest, LoweringTheCountBelowTheIndexShowsStyleZero)
{
    Load();
    // Lowering the count from 4 to 3 leaves index 3 out of range, so style 0 is shown: its on
    // colour is red 10 * 0 = 0.
    ClickArrow(Spin("vscNum"), false);
    EXPECT_EQ(Prop("StyleNum"), 3);
    EXPECT_EQ(Prop("StyleID"), 0);
    EXPECT_EQ(LabelText(page, "lblID"), "0");
    EXPECT_EQ(Spin("vscID").Min(), 2);
    EXPECT_EQ(Button("cmdONColor").Color(), OleRgb(0, 0, 0));
}

TEST_F(PageStyleTest, CountStopsAtItsEnds)
{
    // With the count at 100, the up arrow moves neither the spin nor the property.
    target.led.Control().Put("StyleNum", Variant::Long(100));
    Load();
    ClickArrow(Spin("vscNum"), true);
    EXPECT_EQ(Spin("vscNum").Value(), 100);
    EXPECT_EQ(Prop("StyleNum"), 100);
}

TEST_F(PageStyleTest, APresetGivesPicturesAndLeavesShapeAndColours)
{
    Load();
    const int shape = Child<QComboBox>(page, "cobShape").currentIndex();
    ChooseEntry(Child<QComboBox>(page, "cobLibrary"), 5);
    EXPECT_EQ(Prop("StyleLibrary"), 5);
    EXPECT_TRUE(HasImage(target.led.Control().Get("StyleOnPicture").ToPicture()));
    EXPECT_EQ(Child<QComboBox>(page, "cobShape").currentIndex(), shape);
    // The only member the page wrote is StyleLibrary, so the picture checked above was not among
    // the page's own writes.
    EXPECT_EQ(target.dispatch.Members(), std::vector<std::string>{"StyleLibrary"});
}

TEST_F(PageStyleTest, ColourButtonOpensOnItsColourAndWritesTheChoice)
{
    Load();
    // A cancelled colour dialog writes nothing, leaves the page unchanged and keeps the button on
    // its colour.
    dialogs.AnswerColor(std::nullopt);
    Button("cmdONColor").click();
    EXPECT_FALSE(page.Changed());
    EXPECT_TRUE(target.dispatch.calls.empty());
    EXPECT_EQ(Button("cmdONColor").Color(), OleRgb(30, 0, 0));

    dialogs.AnswerColor(OleRgb(0, 255, 0));
    Button("cmdONColor").click();
    EXPECT_EQ(target.led.Control().Get("StyleOnColor").ToColor(), OleRgb(0, 255, 0));
    EXPECT_EQ(Button("cmdONColor").Color(), OleRgb(0, 255, 0));
    EXPECT_TRUE(page.Changed());
    ASSERT_EQ(dialogs.colorRequests.size(), 2u);
    // The second dialog still opens on style 3's colour, because the cancelled first one changed
    // nothing.
    EXPECT_EQ(dialogs.colorRequests[1].initial, OleRgb(30, 0, 0));
}

TEST_F(PageStyleTest, ColourOnAPresetStyleIsIgnoredByTheControlButShown)
{
    // Preset 5 makes the control ignore colour writes. The button shows the chosen colour until
    // the page reloads, and then shows whatever the control holds.
    target.led.Control().Put("StyleLibrary", Variant::Long(5));
    Load();
    dialogs.AnswerColor(OleRgb(0, 0, 255));
    Button("cmdOffColor").click();
    EXPECT_EQ(Button("cmdOffColor").Color(), OleRgb(0, 0, 255));
    EXPECT_TRUE(page.Changed());
    page.SelectionChanged();
    EXPECT_EQ(Button("cmdOffColor").Color(), target.led.Control().Get("StyleOffColor").ToColor());
}

class PageStylePictures : public PageStyleTest {
protected:
    // Writes bytes to a file in the temporary directory and returns its path. A failed open is
    // only an expectation, so the test goes on.
    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(PageStylePictures, APictureFileBecomesTheStylesPicture)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    // A non-ASCII file name makes the path pass through the dialog and the loader unchanged.
    const QString path = dir.filePath(QStringLiteral("灯.bmp"));
    ASSERT_TRUE(image.save(path, "BMP"));
    Load();
    dialogs.AnswerFile(path);
    Child<QPushButton>(page, "cmdOnPicture").click();
    const PicturePtr picture = target.led.Control().Get("StyleOnPicture").ToPicture();
    ASSERT_TRUE(HasImage(picture));
    EXPECT_EQ(picture->Width(), 8);
    EXPECT_TRUE(page.Changed());
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const std::vector<FileFilter>& filters = dialogs.fileRequests[0].filters;
    // The first filter joins all five picture extensions, and each later filter names one of them;
    // the dialog is asked to open on index 1.
    ASSERT_EQ(filters.size(), 6u);
    EXPECT_EQ(filters[0], FileFilter("All Picture Files", "*.bmp;*.jpg;*.ico;*.gif;*.wmf"));
    EXPECT_EQ(filters[5], FileFilter("*.wmf", "*.wmf"));
    EXPECT_EQ(dialogs.fileRequests[0].filterIndex, 1);
}

// No reader for metafiles is built in: a metafile, known by its header
// whatever its name, is reported as such; any other file as unreadable.
TEST_F(PageStylePictures, AFileThatIsNoPictureIsReportedAndChangesNothing)
{
    // The two metafile-message cases differ only in name, as do the two unreadable-message cases,
    // so the extension alone decides neither message.
    const struct {
        const char* name;
        QByteArray bytes;
        QString says;
    } cases[] = {
        {"drawing.wmf", QByteArray("\xD7\xCD\xC6\x9A\0\0\0\0\0\0", 10),
         QStringLiteral("此系统无法读取图元文件")},
        {"plain.dat", QByteArray("\x01\x00\x09\x00\x00\x03\x20\x00", 8),
         QStringLiteral("此系统无法读取图元文件")},
        {"fake.wmf", QByteArray("not a metafile"), QStringLiteral("无法读取图片文件")},
        {"lamp.bmp", QByteArray("BM but nothing more"), QStringLiteral("无法读取图片文件")},
    };
    // Every case must leave the off picture the same object it was before any case ran.
    const PicturePtr before = target.led.Control().Get("StyleOffPicture").ToPicture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(c.name, c.bytes);
        Load();
        ScriptedMessages messages;
        // Answering Ok closes the one message box each failed load shows.
        messages.Answer(MessageResult::Ok);
        dialogs.AnswerFile(path);
        Child<QPushButton>(page, "cmdOffPicture").click();
        EXPECT_EQ(target.led.Control().Get("StyleOffPicture").ToPicture(), before);
        EXPECT_FALSE(page.Changed());
        EXPECT_TRUE(target.dispatch.calls.empty());
        ASSERT_EQ(messages.shown.size(), 1u);
        // The message names the chosen file and opens with the kind of failure.
        EXPECT_TRUE(messages.shown[0].text.contains(path));
        EXPECT_TRUE(messages.shown[0].text.startsWith(c.says))
            << messages.shown[0].text.toStdString();
    }
}

TEST_F(PageStylePictures, ACancelledOpenDialogChangesNothing)
{
    Load();
    dialogs.AnswerFile(std::nullopt);
    Child<QPushButton>(page, "cmdOnPicture").click();
    EXPECT_TRUE(target.dispatch.calls.empty());
    EXPECT_FALSE(page.Changed());
}

}  // namespace
}  // namespace orv::test
