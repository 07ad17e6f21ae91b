// A change of value draws the changed cells, then the whole frame, then every
// caption in order. The redraw may skip parts of that only where skipping
// leaves the very same picture; these tests hold it to that.
#include "common/failure.h"
#include "control/headless_control.h"
#include "control/led_render.h"
#include "support/state_access.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace orv {
namespace {

constexpr OleColor kBlue = 0xFF0000;  // 0x00BBGGRR
constexpr OleColor kGreen = 0x00FF00;
constexpr QRgb kGreenPixel = 0xFF00FF00;

// The surface after drawing the frame and every caption once more over it: a
// picture the full sequence left is a fixed point of that (both are drawn
// without blending), a picture that missed part of it is not.
QImage FinishedAgain(HeadlessControl& led)
{
    ImageSurface& surface = led.Surface();
    surface.SelectClipRgn(nullptr);
    try {
        DrawFrame(test::MutableState(led), surface);
    } catch (const Failure&) {
    }
    try {
        DrawCaptions(test::MutableState(led), surface);
    } catch (const Failure&) {
    }
    return surface.Snapshot();
}

int CountPixels(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

// The pixels where two pictures differ, and the first of them.
std::string Difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return "sizes differ";
    }
    int n = 0;
    std::ostringstream first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && n++ == 0) {
                first << " first at (" << x << ", " << y << ")";
            }
        }
    }
    return n == 0 ? std::string() : std::to_string(n) + " pixels differ," + first.str();
}

void SetCaption(LedControl& c, std::int32_t id, const QString& text, double x, double y,
                OleColor colour)
{
    c.SetCaptionID(id);
    c.SetCaptionText(text);
    c.SetCaptionX(x);
    c.SetCaptionY(y);
    c.SetCaptionColor(colour);
}

struct Example {
    const char* name;
    std::function<void(LedControl&)> setUp;   // made with AutoRedraw True
    std::function<void(LedControl&)> change;  // then this, ending in a value change
    int height = 28;
    double ratio = 1.0;  // device pixels per logical pixel
};

void PrintTo(const Example& example, std::ostream* out) { *out << example.name; }

class ValueChangeExample : public ::testing::TestWithParam<Example> {};

TEST_P(ValueChangeExample, LeavesThePictureOfTheFullSequence)
{
    HeadlessControl led(400, GetParam().height);
    led.StartNew();
    led.Surface().SetDevicePixelRatio(GetParam().ratio);
    led.Control().Refresh();
    GetParam().setUp(led.Control());
    GetParam().change(led.Control());
    const QImage shown = led.Surface().Snapshot();
    EXPECT_GT(CountPixels(shown, kGreenPixel), 0) << "the green part is missing";
    EXPECT_EQ(Difference(shown, FinishedAgain(led)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueChangeExample,
    ::testing::Values(
        // Caption 0 is redrawn near the changed cell; caption 1 overlaps it away
        // from the cell and must stay on top.
        Example{"OverlappingCaptions",
                [](LedControl& c) {
                    c.SetCaptionNum(2);
                    SetCaption(c, 0, QString(58, u'M'), 0.5, 0.5, kBlue);
                    SetCaption(c, 1, QStringLiteral("WWWW"), 0.9, 0.5, kGreen);
                },
                [](LedControl& c) { c.OnMouseDown(1, 0, 14, 14); }},
        // Edits made without redrawing show at the next change of value.
        Example{"BorderColorWithoutAutoRedraw", [](LedControl&) {},
                [](LedControl& c) {
                    c.SetAutoRedraw(false);
                    c.SetBorderColor(kGreen);
                    c.OnMouseDown(1, 0, 104, 14);
                }},
        Example{"CaptionColorWithoutAutoRedraw",
                [](LedControl& c) {
                    c.SetCaptionNum(1);
                    SetCaption(c, 0, QStringLiteral("GREEN"), 0.9, 0.5, kBlue);
                },
                [](LedControl& c) {
                    c.SetAutoRedraw(false);
                    c.SetCaptionColor(kGreen);
                    c.OnMouseDown(1, 0, 104, 14);
                }},
        // Marks stacked on a letter reach far above the text's box: here from a
        // caption below the row into the cells, which must not cover them.
        Example{"StackedMarksOverCells",
                [](LedControl& c) {
                    c.Font()->SetName(QStringLiteral("DejaVu Sans"));
                    c.SetCaptionNum(1);
                    const double height = QFontMetrics(c.Font()->ToQFont()).height();
                    SetCaption(c, 0, QStringLiteral("A") + QString(24, QChar(0x0301)), 44.0 / 400,
                               (27.0 + 1.5 * height) / 60.0, kGreen);
                },
                [](LedControl& c) { c.OnMouseDown(1, 0, 44, 14); }, 60},
        // Fonts are shared objects: a client may change the caption's font in
        // place, without any property set.
        Example{"FontChangedInPlace",
                [](LedControl& c) {
                    c.SetCaptionNum(1);
                    SetCaption(c, 0, QStringLiteral("il"), 0.9, 0.5, kGreen);
                },
                [](LedControl& c) {
                    c.Font()->SetSize(16);
                    c.Font()->SetBold(true);
                    c.OnMouseDown(1, 0, 14, 14);
                }},
        // Text after a tab over the changed cell, at ratios where a device
        // pixel is not a whole number of logical ones.
        Example{"TabAtRatio125",
                [](LedControl& c) {
                    c.SetCaptionNum(1);
                    SetCaption(c, 0, QStringLiteral("A\tTab\tGREEN"), 0.3, 0.5, kGreen);
                },
                [](LedControl& c) { c.OnMouseDown(1, 0, 104, 14); }, 28, 1.25},
        Example{"TabAtRatio150",
                [](LedControl& c) {
                    c.SetCaptionNum(1);
                    SetCaption(c, 0, QStringLiteral("\tTab\tGREEN"), 0.3, 0.5, kGreen);
                },
                [](LedControl& c) { c.OnMouseDown(1, 0, 134, 14); }, 28, 1.5},
        Example{"NewlineAtRatio125",
                [](LedControl& c) {
                    c.SetCaptionNum(1);
                    SetCaption(c, 0, QStringLiteral("Line\nGREEN"), 0.3, 0.5, kGreen);
                },
                [](LedControl& c) { c.OnMouseDown(1, 0, 104, 14); }, 28, 1.25}),
    [](const ::testing::TestParamInfo<Example>& param) { return std::string(param.param.name); });

// Random sequences run on two controls side by side. The reference forgets,
// before every step, what its surface shows, so each of its value changes
// draws the full sequence; the control under test takes its short cuts. The
// two pictures must agree after every step.
class RandomSequence {
public:
    explicit RandomSequence(unsigned seed) : random_(seed) {}

    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    double Real(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    bool Chance(int percent) { return Int(0, 99) < percent; }
    OleColor Colour()
    {
        static constexpr OleColor kColours[] = {
            0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFFFF, 0, 0x8000000F, 0x80000010, 0x808080};
        return kColours[Int(0, int(std::size(kColours)) - 1)];
    }
    QString Text()
    {
        static const QString kTexts[] = {QString(40, u'M'),
                                         QStringLiteral("WWWW"),
                                         QStringLiteral("液位 LEVEL"),
                                         QStringLiteral("il"),
                                         QStringLiteral("A\u0301\u0301\u0301\u0301"),
                                         QStringLiteral("MAX"),
                                         QString(12, u'#'),
                                         QStringLiteral("A\tTab"),
                                         QStringLiteral("\t\tMAX\tmin"),
                                         QStringLiteral("two\nlines"),
                                         QStringLiteral("\tLEVEL\n液位"),
                                         QString()};
        return kTexts[Int(0, int(std::size(kTexts)) - 1)];
    }

    // One step: what it does and a line saying so.
    using Step = std::function<void(HeadlessControl&)>;
    std::pair<Step, std::string> NextStep(int width, int height)
    {
        const int kind = Int(0, 99);
        if (kind < 25) {
            const float x = float(Int(-2, width + 1));
            const float y = float(Int(-2, height + 1));
            return {[=](HeadlessControl& led) { led.Control().OnMouseDown(1, 0, x, y); },
                    "press " + std::to_string(x) + "," + std::to_string(y)};
        }
        if (kind < 40) {
            const float x = float(Int(0, width));
            const float y = float(Int(0, height));
            return {[=](HeadlessControl& led) { led.Control().OnMouseMove(1, 0, x, y); },
                    "drag " + std::to_string(x) + "," + std::to_string(y)};
        }
        if (kind < 55) {
            const std::int32_t v = Chance(50) ? Int(0, 16) : std::int32_t(random_());
            return {[=](HeadlessControl& led) { led.Control().SetValue(v); },
                    "Value " + std::to_string(v)};
        }
        if (kind < 62) {
            const bool on = Chance(35);
            return {[=](HeadlessControl& led) { led.Control().SetAutoRedraw(on); },
                    std::string("AutoRedraw ") + (on ? "True" : "False")};
        }
        if (kind < 72) {
            return FrameEdit();
        }
        if (kind < 88) {
            return CaptionEdit();
        }
        if (kind < 95) {
            return FontEdit();
        }
        if (kind < 97) {
            return {[](HeadlessControl& led) { led.Control().Refresh(); }, "Refresh"};
        }
        const int w = Int(120, 420);
        const int h = Int(20, 70);
        return {[=](HeadlessControl& led) { led.Site().SetClientSize(w, h); },
                "resize " + std::to_string(w) + "x" + std::to_string(h)};
    }

    // A control to start from: frames that cells cover, captions over cells
    // and over each other, several fonts.
    Step Setup()
    {
        const int leds = Int(3, 16);
        const int mode = Int(0, 1);
        const int posX = Int(-8, 6);
        const int posY = Int(-8, 6);
        const int gap = Int(-3, 8);
        const int sizeMode = Chance(30) ? 2 : 0;
        const int fonts = Int(1, 3);
        const int captions = Int(0, 6);
        std::vector<Step> steps;
        for (int i = 0; i < captions; ++i) {
            const QString text = Text();
            const double x = Real(-0.1, 1.1);
            const double y = Real(-0.2, 1.2);
            const OleColor colour = Colour();
            const int font = Int(0, fonts - 1);
            steps.push_back([=](HeadlessControl& led) {
                LedControl& c = led.Control();
                c.SetCaptionID(i);
                c.SetCaptionText(text);
                c.SetCaptionX(x);
                c.SetCaptionY(y);
                c.SetCaptionColor(colour);
                c.SetCaptionFontID(font);
            });
        }
        for (int i = 1; i < fonts; ++i) {
            const double size = Real(6, 20);
            const bool bold = Chance(50);
            steps.push_back([=](HeadlessControl& led) {
                led.Control().SetFontID(i);
                led.Control().Font()->SetSize(size);
                led.Control().Font()->SetBold(bold);
            });
        }
        return [=](HeadlessControl& led) {
            LedControl& c = led.Control();
            c.SetLedNum(leds);
            c.SetValueMode(mode);
            c.SetSizeMode(sizeMode);
            c.SetPosX(posX);
            c.SetPosY(posY);
            c.SetLedSeparation(gap);
            c.SetFontNum(fonts);
            c.SetCaptionNum(captions);
            for (const Step& step : steps) {
                step(led);
            }
        };
    }

private:
    std::pair<Step, std::string> FrameEdit()
    {
        const int which = Int(0, 7);
        const OleColor colour = Colour();
        const int width = Int(0, 4);
        const int style = Int(1, 2);
        const int pos = Int(-8, 6);
        return {[=](HeadlessControl& led) {
                    LedControl& c = led.Control();
                    switch (which) {
                    case 0: c.SetBorderColor(colour); break;
                    case 1: c.SetBorderLight(colour); break;
                    case 2: c.SetBorderShadow(colour); break;
                    case 3: c.SetBorderWidth(width); break;
                    case 4: c.SetOutLineWidth(width); break;
                    case 5: c.SetInLineStyle(style); break;
                    case 6: c.SetOutLineStyle(style); break;
                    default: c.SetPosY(pos); break;
                    }
                },
                "frame edit " + std::to_string(which)};
    }

    std::pair<Step, std::string> CaptionEdit()
    {
        const int which = Int(0, 6);
        const int id = Int(0, 5);
        const QString text = Text();
        const OleColor colour = Colour();
        const double x = Real(-0.1, 1.1);
        const int count = Int(0, 6);
        const int font = Int(0, 2);
        return {[=](HeadlessControl& led) {
                    LedControl& c = led.Control();
                    c.SetCaptionID(id);
                    switch (which) {
                    case 0: c.SetCaptionText(text); break;
                    case 1: c.SetCaptionColor(colour); break;
                    case 2: c.SetCaptionX(x); break;
                    case 3: c.SetCaptionY(x); break;
                    case 4: c.SetCaptionNum(count); break;
                    case 5: c.SetCaptionFontID(font); break;
                    default: c.SetFontNum(count / 2 + 1); break;
                    }
                },
                "caption edit " + std::to_string(which) + " of caption " + std::to_string(id)};
    }

    // Fonts changed in place through the shared object, or replaced.
    std::pair<Step, std::string> FontEdit()
    {
        const int which = Int(0, 3);
        const int id = Int(0, 2);
        const double size = Real(6, 20);
        const bool flag = Chance(50);
        return {[=](HeadlessControl& led) {
                    LedControl& c = led.Control();
                    c.SetFontID(id);
                    switch (which) {
                    case 0: c.Font()->SetSize(size); break;
                    case 1: c.Font()->SetBold(flag); break;
                    case 2: c.Font()->SetItalic(flag); break;
                    default: {
                        auto font = std::make_shared<Font>(*c.Font());
                        font->SetName(flag ? QStringLiteral("Courier New")
                                           : QStringLiteral("Arial"));
                        c.SetFont(font);
                        break;
                    }
                    }
                },
                "font edit " + std::to_string(which) + " of font " + std::to_string(id)};
    }

    std::mt19937 random_;
};

// At fractional ratios device pixels do not line up with logical ones.
class ValueChangeSequences : public ::testing::TestWithParam<double> {};

TEST_P(ValueChangeSequences, MatchTheFullSequenceAfterEveryStep)
{
    constexpr int kSeeds = 24;
    constexpr int kSteps = 60;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        RandomSequence random(seed);
        const int width = random.Int(160, 400);
        const int height = random.Int(24, 64);
        HeadlessControl tested(width, height);
        HeadlessControl reference(width, height);
        const RandomSequence::Step setup = random.Setup();
        for (HeadlessControl* led : {&tested, &reference}) {
            led->StartNew();
            led->Surface().SetDevicePixelRatio(GetParam());
            led->Control().Refresh();
            setup(*led);
        }
        ASSERT_EQ(Difference(tested.Surface().image(), reference.Surface().image()), "")
            << "seed " << seed;
        std::string history;
        for (int step = 0; step < kSteps; ++step) {
            const auto [apply, what] =
                random.NextStep(tested.Surface().ScaleWidth(), tested.Surface().ScaleHeight());
            history += "\n  " + what;
            apply(tested);
            ForgetDrawnLook(test::MutableState(reference));
            apply(reference);
            ASSERT_EQ(Difference(tested.Surface().image(), reference.Surface().image()), "")
                << "seed " << seed << ", step " << step << ":" << history;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, ValueChangeSequences, ::testing::Values(1.0, 1.25, 1.5),
                         [](const ::testing::TestParamInfo<double>& param) {
                             return "Ratio" + std::to_string(int(param.param * 100));
                         });

}  // namespace
}  // namespace orv
