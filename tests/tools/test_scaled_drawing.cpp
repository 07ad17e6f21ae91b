#include "control/led_presets.h"
#include "tools/gallery_command.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::tools {
namespace {

// Golden pictures of the gallery and the style presets, drawn before the
// backing image could have more pixels than the control. Drawing at ratio 1
// must keep giving exactly these pixels. ORV_UPDATE_GOLDEN=1 writes them
// instead (only when a change of the picture is intended).
QString GoldenPath(const std::string& name)
{
    return QDir(QStringLiteral(ORV_TEST_DATA_DIR "/golden")).filePath(QString::fromStdString(name) + ".png");
}

// Fourteen styles, one per preset, each on two neighbouring cells: the first
// lit, the second not. Cells smaller than the 32x32 icons, in all three shapes.
void ConfigurePresets(HeadlessControl& led, std::int32_t side)
{
    LedState& s = led.State();
    s.SizeMode = 1;
    s.ValueMode = 1;
    s.LedNum = 28;
    s.LedWidth = side;
    s.LedHeight = side;
    s.LedSeparation = 2;
    s.StyleNum = 14;
    s.Styles.assign(14, NewStyleEntry());
    s.LedStyleIDs.resize(28);
    s.LedLit.assign(28, 0);
    for (std::int32_t i = 0; i < 28; ++i) {
        s.LedStyleIDs[std::size_t(i)] = i / 2;
    }
    for (std::int32_t p = 1; p <= 14; ++p) {
        ApplyStylePreset(s, p - 1, p);
        s.Styles[std::size_t(p - 1)].Shape = p % 3;
    }
    s.Value = 0x5555555;  // every even LED lit
}

struct Golden {
    std::string name;
    std::function<void(HeadlessControl&)> configure;
};

std::vector<Golden> Goldens()
{
    std::vector<Golden> goldens;
    for (const GallerySample& sample : GallerySamples()) {
        goldens.push_back({sample.name, sample.configure});
    }
    goldens.push_back({"presets-16", [](HeadlessControl& led) { ConfigurePresets(led, 16); }});
    goldens.push_back({"presets-24", [](HeadlessControl& led) { ConfigurePresets(led, 24); }});
    return goldens;
}

QImage Draw(const Golden& golden)
{
    return DrawGallerySample({golden.name.c_str(), golden.configure});
}

class GoldenPicture : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenPicture, RatioOneDrawsTheSamePixels)
{
    const QImage drawn = Draw(GetParam()).convertToFormat(QImage::Format_RGB32);
    const QString path = GoldenPath(GetParam().name);
    if (qEnvironmentVariableIntValue("ORV_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(drawn.save(path));
        GTEST_SKIP() << "wrote " << path.toStdString();
    }
    const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull()) << path.toStdString();
    ASSERT_EQ(drawn.size(), golden.size());
    int differing = 0;
    for (int y = 0; y < golden.height(); ++y) {
        for (int x = 0; x < golden.width(); ++x) {
            differing += drawn.pixel(x, y) != golden.pixel(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Controls, GoldenPicture, ::testing::ValuesIn(Goldens()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace orv::tools
