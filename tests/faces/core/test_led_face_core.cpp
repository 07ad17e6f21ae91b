#include "faces/core/led_face_core.h"

#include "platform/property_bag.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

class QuietHost final : public FaceHost {
public:
    void FaceChanged(const FaceChanges&) override {}
    void FaceError(const QString& message) override { errors << message; }
    void FaceEvent(const EventInfo&, std::span<Variant>) override {}
    void FaceResize(QSize size) override { resized = size; }
    void FaceRepaint(const QRegion&) override {}
    FontPtr FaceAmbientFont() override { return Font::Default(); }
    std::int32_t FaceWindowHandle() override { return 0; }
    void FaceWindowPropertiesChanged() override {}
    QStringList errors;
    QSize resized;
};

struct Core {
    explicit Core(QSize size) : core(new FaceCore(host, size, 1.0, QPalette())) {}
    ~Core() { core->Release(); }
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;
    QuietHost host;
    FaceCore* core;
};

// A face not yet shown keeps no image, yet lays itself out on its size as a
// drawn one does; made later, its image holds what a face drawn from the
// start holds.
struct LazyCase {
    const char* name;
    const char* bag;
    QSize size;
};

class LazyImage : public testing::TestWithParam<LazyCase> {};

TEST_P(LazyImage, LaysOutAsADrawnFaceAndDrawsTheSamePixelsWhenMade)
{
    const LazyCase& c = GetParam();
    Core lazy(QSize(640, 480));
    Core eager(QSize(640, 480));
    eager.core->Materialise();
    for (Core* face : {&lazy, &eager}) {
        face->core->setConfiguration(QString::fromUtf8(c.bag));
        face->core->Resized(c.size);
        face->core->setValue(3);
    }
    ASSERT_FALSE(lazy.core->Materialised());
    // The layout ran on the size alone: the fitted cells and the size the
    // control gave itself are those of the drawn face.
    EXPECT_EQ(lazy.core->ledWidth(), eager.core->ledWidth());
    EXPECT_EQ(lazy.core->ledHeight(), eager.core->ledHeight());
    EXPECT_EQ(lazy.core->Size(), eager.core->Size());
    EXPECT_EQ(lazy.host.resized, eager.host.resized);
    EXPECT_EQ(lazy.core->Image().image().size(), lazy.core->Size());
    EXPECT_EQ(lazy.core->Image().image(), eager.core->Image().image());
    EXPECT_TRUE(lazy.host.errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Faces, LazyImage,
    testing::Values(LazyCase{"defaults", "{}", {300, 40}},
                    LazyCase{"cellsFitTheFace", R"({"SizeMode": 2, "LedNum": 6})", {200, 50}},
                    LazyCase{"faceFitsTheCells", R"({"SizeMode": 1, "LedNum": 4})", {500, 90}},
                    LazyCase{"binaryWithCaption",
                             R"({"ValueMode": 1, "LedNum": 8, "CaptionNum": 1,
                                 "CaptionText0": "PWR", "CaptionX0": 0.5, "CaptionY0": 0.5})",
                             {320, 60}}),
    [](const testing::TestParamInfo<LazyCase>& c) { return std::string(c.param.name); });

TEST(LazyImage, AFaceNeverShownKeepsNoPixels)
{
    Core face(QSize(640, 480));
    face.core->setLedNum(40);
    face.core->Resized(QSize(800, 600));
    EXPECT_FALSE(face.core->Materialised());
    EXPECT_EQ(face.core->Size(), QSize(800, 600));
}

}  // namespace
}  // namespace orv
