#include "pages/common_dialog.h"
#include "support/scripted_dialog_backend.h"
#include "support/services_doubles.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace orv::test {
namespace {

std::int32_t LongAt(const LogFont& image, int offset)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= std::uint32_t(image[std::size_t(offset + i)]) << (8 * i);
    }
    return std::int32_t(bits);
}

std::string FaceBytes(const LogFont& image)
{
    return std::string(reinterpret_cast<const char*>(image.data() + 28), 32);
}

TEST(CommonDialogTest, StartsWithItsDefaults)
{
    CommonDialog dialog;
    EXPECT_EQ(dialog.Flags(), 1);
    EXPECT_EQ(dialog.Color(), 0u);
    EXPECT_EQ(dialog.Filter(), "*.*");
    EXPECT_TRUE(dialog.DefaultExt().isEmpty());
    EXPECT_TRUE(dialog.FileName().isEmpty());
    EXPECT_EQ(dialog.Font()->Name(), "Times New Roman");
    EXPECT_EQ(dialog.Font()->Size(), 14.0);
    EXPECT_GT(dialog.LogPixelsY(), 0);
}

TEST(CommonDialogTest, FontReadWhileEmptyStoresANewDefaultFont)
{
    CommonDialog dialog;
    dialog.SetFont(nullptr);
    const FontPtr first = dialog.Font();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dialog.Font(), first);
}

TEST(CommonDialogTest, LogFontMatchesTheFontByCharacterHeight)
{
    CommonDialog dialog;
    const LogFont plain = dialog.FontToLogFont();
    const std::int32_t height = std::int32_t(std::lrint(14.0 * dialog.LogPixelsY() / 72.0));
    EXPECT_EQ(LongAt(plain, 0), -height);
    if (dialog.LogPixelsY() == 96) {
        EXPECT_EQ(LongAt(plain, 0), -19);
    }
    EXPECT_EQ(LongAt(plain, 16), 0);
    for (int i = 4; i < 28; ++i) {
        EXPECT_EQ(plain[std::size_t(i)], 0) << "byte " << i;
    }
    EXPECT_EQ(FaceBytes(plain), std::string("Times New Roman") + '\0' + std::string(16, ' '));

    dialog.Font()->SetBold(true);
    dialog.Font()->SetItalic(true);
    dialog.Font()->SetStrikethrough(true);
    const LogFont styled = dialog.FontToLogFont();
    EXPECT_EQ(styled[16], 0xFF);
    EXPECT_EQ(styled[17], 0x02);
    EXPECT_EQ(LongAt(styled, 16), 767);
    EXPECT_EQ(styled[20], 1);
    EXPECT_EQ(styled[21], 0);
    EXPECT_EQ(styled[22], 1);
}

TEST(CommonDialogTest, FaceNameIsCutTo32Characters)
{
    CommonDialog dialog;
    dialog.Font()->SetName(QString(31, QLatin1Char('a')));
    EXPECT_EQ(FaceBytes(dialog.FontToLogFont()), std::string(31, 'a') + '\0');
    dialog.Font()->SetName(QString(40, QLatin1Char('b')));
    EXPECT_EQ(FaceBytes(dialog.FontToLogFont()), std::string(32, 'b'));
    // A Chinese name travels in code page 936, two bytes a character.
    dialog.Font()->SetName(QStringLiteral("宋体"));
    const std::string face = FaceBytes(dialog.FontToLogFont());
    EXPECT_EQ(face.substr(0, 5), std::string("\xCB\xCE\xCC\xE5", 4) + '\0');
}

TEST(CommonDialogTest, LogFontToFontCopiesNameAndEffects)
{
    CommonDialog dialog;
    LogFont image = ChosenFont("Arial", 10).logFont;
    image[21] = 1;
    image[22] = 1;
    dialog.LogFontToFont(image);
    EXPECT_EQ(dialog.Font()->Name(), "Arial");
    EXPECT_TRUE(dialog.Font()->Underline());
    EXPECT_TRUE(dialog.Font()->Strikethrough());
    EXPECT_FALSE(dialog.Font()->Italic());
}

TEST(CommonDialogTest, ShowColorReturnsTheChoiceOrChangesNothing)
{
    ScriptedDialogBackend backend;
    CommonDialog dialog;
    dialog.SetColor(0x00123456);
    backend.AnswerColor(std::nullopt);
    EXPECT_EQ(dialog.ShowColor(), 0);
    EXPECT_EQ(dialog.Color(), 0x00123456u);
    backend.AnswerColor(OleRgb(255, 0, 0));
    EXPECT_EQ(dialog.ShowColor(), 1);
    EXPECT_EQ(dialog.Color(), 255u);
    ASSERT_EQ(backend.colorRequests.size(), 2u);
    EXPECT_EQ(backend.colorRequests[0].initial, 0x00123456u);
    EXPECT_EQ(backend.colorRequests[0].flags, kCcSolidColor | kCcRgbInit);
}

TEST(CommonDialogTest, ShowFontChangesTheCallersFontInPlace)
{
    ScriptedDialogBackend backend;
    CommonDialog dialog;
    auto font = std::make_shared<Font>();
    font->SetName(QStringLiteral("Arial"));
    font->SetSize(9);
    dialog.SetFont(font);

    backend.AnswerFont(std::nullopt);
    EXPECT_EQ(dialog.ShowFont(), 0);
    EXPECT_EQ(font->Name(), "Arial");
    EXPECT_EQ(font->Size(), 9.0);

    backend.AnswerFont(ChosenFont("Courier New", 10.5, true, true));
    EXPECT_EQ(dialog.ShowFont(), 1);
    EXPECT_EQ(dialog.Font(), font);
    EXPECT_EQ(font->Name(), "Courier New");
    EXPECT_EQ(font->Size(), 10.5);
    EXPECT_TRUE(font->Bold());
    EXPECT_TRUE(font->Italic());
    ASSERT_EQ(backend.fontRequests.size(), 2u);
    EXPECT_EQ(backend.fontRequests[0].flags, 1 | kCfEffects | kCfInitToLogFontStruct | kCfBoth);
    EXPECT_EQ(FaceBytes(backend.fontRequests[0].logFont).substr(0, 6), std::string("Arial") + '\0');
}

TEST(CommonDialogTest, FileDialogsCarryFilterTitleAndFlags)
{
    ScriptedDialogBackend backend;
    CommonDialog dialog;
    dialog.SetFilter(CommonDialog::MakeFilter({{"Library", "*.orv"}, {"All", "*.*"}}));
    dialog.SetDefaultExt(QStringLiteral("orv"));
    backend.AnswerFile(QStringLiteral("/tmp/样式/配置.orv"));
    EXPECT_EQ(dialog.ShowOpen(), 1);
    EXPECT_EQ(dialog.FileName(), QStringLiteral("/tmp/样式/配置.orv"));
    backend.AnswerFile(std::nullopt);
    EXPECT_EQ(dialog.ShowSave(), 0);
    EXPECT_EQ(dialog.FileName(), QStringLiteral("/tmp/样式/配置.orv"));

    ASSERT_EQ(backend.fileRequests.size(), 2u);
    const FileRequest& open = backend.fileRequests[0];
    EXPECT_FALSE(open.save);
    EXPECT_EQ(open.title, "Open File");
    EXPECT_EQ(open.flags, kOfnReadOnly | kOfnFileMustExist);
    EXPECT_EQ(open.filterIndex, 1);
    EXPECT_EQ(open.defaultExt, "orv");
    EXPECT_EQ(open.filters, (std::vector<FileFilter>{{"Library", "*.orv"}, {"All", "*.*"}}));
    const FileRequest& save = backend.fileRequests[1];
    EXPECT_TRUE(save.save);
    EXPECT_EQ(save.title, "Save as");
    EXPECT_EQ(save.flags, kOfnReadOnly | kOfnOverwritePrompt);
}

TEST(CommonDialogTest, TheDefaultFilterIsItsOwnPattern)
{
    EXPECT_EQ(CommonDialog::ParseFilter(QStringLiteral("*.*")),
              (std::vector<FileFilter>{{"*.*", "*.*"}}));
}

class ThrowingBackend final : public DialogBackend {
public:
    std::optional<OleColor> ChooseColor(const ColorRequest&) override
    {
        throw std::runtime_error("x");
    }
    std::optional<FontChoice> ChooseFont(const FontRequest&) override
    {
        throw std::runtime_error("x");
    }
    std::optional<QString> ChooseFile(const FileRequest&) override
    {
        throw std::runtime_error("x");
    }

private:
    dialogs::ScopedBackend install_{*this};
};

TEST(CommonDialogTest, ADialogThatCannotRunReturnsZero)
{
    ThrowingBackend backend;
    CommonDialog dialog;
    EXPECT_EQ(dialog.ShowColor(), 0);
    EXPECT_EQ(dialog.ShowFont(), 0);
    EXPECT_EQ(dialog.ShowOpen(), 0);
    EXPECT_EQ(dialog.ShowSave(), 0);
    EXPECT_TRUE(dialog.FileName().isEmpty());
}

// The Qt backend, with a scripted user in front of the real dialogs.
TEST(QtDialogBackendTest, ColorDialogOpensOnTheColourAndStartsWithBlackCustomColours)
{
    ScriptedDialogs runner;
    QColorDialog::setCustomColor(0, Qt::green);
    QColor shown;
    runner.whileOpen = [&](QDialog& d) {
        auto& dialog = static_cast<QColorDialog&>(d);
        shown = dialog.currentColor();
        EXPECT_EQ(QColorDialog::customColor(0), QColor(Qt::black));
        dialog.setCurrentColor(QColor(0, 0, 255));
        dialog.accept();
    };
    QtDialogBackend backend;
    const std::optional<OleColor> chosen = backend.ChooseColor({nullptr, OleRgb(255, 0, 0), 0x81});
    EXPECT_EQ(shown, QColor(255, 0, 0));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, OleRgb(0, 0, 255));
}

// The faces the font substitution maps are not installed here: the dialog
// opens on the family the text is drawn with, OK leaves Font exactly as it
// was, and a new size with the family kept keeps the face's own name.
TEST(QtDialogBackendTest, FontDialogOpensOnTheDrawnFamilyAndKeepsTheFacesName)
{
    const QString faces[] = {QStringLiteral("宋体"), QStringLiteral("Arial"),
                             QStringLiteral("Times New Roman"), QStringLiteral("MS Sans Serif")};
    for (const QString& face : faces) {
        SCOPED_TRACE(face.toStdString());
        CommonDialog dialog;
        const FontPtr font = dialog.Font();
        font->SetName(face);
        font->SetSize(10.5);
        const QString drawn = QFontInfo(font->ToQFont()).family();
        ASSERT_NE(drawn, face);

        ScriptedDialogs runner;
        QString shown;
        runner.whileOpen = [&](QDialog& d) {
            shown = static_cast<QFontDialog&>(d).currentFont().family();
            d.accept();
        };
        EXPECT_EQ(dialog.ShowFont(), 1);
        EXPECT_EQ(shown, drawn);
        EXPECT_EQ(*dialog.Font(), *font);
        EXPECT_EQ(font->Name(), face);
        EXPECT_EQ(font->Size(), 10.5);

        runner.whileOpen = [&](QDialog& d) {
            auto& fonts = static_cast<QFontDialog&>(d);
            QFont bigger = fonts.currentFont();
            bigger.setPointSize(20);
            fonts.setCurrentFont(bigger);
            d.accept();
        };
        EXPECT_EQ(dialog.ShowFont(), 1);
        EXPECT_EQ(font->Name(), face);
        EXPECT_EQ(font->Size(), 20.0);
    }
}

TEST(QtDialogBackendTest, SaveDialogAddsTheDefaultExtension)
{
    QTemporaryDir dir;
    ScriptedDialogs runner;
    runner.whileOpen = [&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        dialog.setDirectory(dir.path());
        dialog.selectFile(QStringLiteral("looks"));
        static_cast<QDialog&>(dialog).accept();
    };
    FileRequest request;
    request.save = true;
    request.title = QStringLiteral("Save as");
    request.filters = {{"Library", "*.orv"}};
    request.defaultExt = QStringLiteral("orv");
    request.flags = kOfnReadOnly | kOfnOverwritePrompt;
    QtDialogBackend backend;
    const std::optional<QString> chosen = backend.ChooseFile(request);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, dir.filePath(QStringLiteral("looks.orv")));
    ASSERT_EQ(runner.titles.size(), 1u);
    EXPECT_EQ(runner.titles[0], "Save as");
}

TEST(QtDialogBackendTest, OpenDialogAcceptsOnlyExistingFiles)
{
    ScriptedDialogs runner;
    runner.whileOpen = [&](QDialog& d) {
        EXPECT_EQ(static_cast<QFileDialog&>(d).fileMode(), QFileDialog::ExistingFile);
    };
    FileRequest request;
    request.flags = kOfnReadOnly | kOfnFileMustExist;
    QtDialogBackend backend;
    EXPECT_FALSE(backend.ChooseFile(request).has_value());
}

}  // namespace
}  // namespace orv::test
