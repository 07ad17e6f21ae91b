// A program outside the project that uses the installed control library
// through its public headers only.
#include <orvled/EntryPoints>
#include <orvled/Failure>
#include <orvled/HeadlessControl>
#include <orvled/ImageSurface>
#include <orvled/LedWidget>
#include <orvled/PropertyBag>

#include <QApplication>

#include <cstring>
#include <iostream>

namespace {

bool Fail(const char* what)
{
    std::cerr << what << '\n';
    return false;
}

// The automation interface across the library boundary: a put by name, the
// library's exception caught here, a bag written by one control and read by
// another.
bool AutomationWorks()
{
    orv::HeadlessControl source(298, 28);
    source.StartNew();
    source.Control().Put("LedNum", orv::Variant::Long(16));
    try {
        source.Control().Put("NoSuchMember", orv::Variant::Long(1));
        return Fail("an unknown member was accepted");
    } catch (const orv::Failure& failure) {
        if (failure.code() != orv::FailureCode::NotSupported) {
            return Fail("an unknown member failed with the wrong code");
        }
    }
    orv::PropertyBag bag;
    source.Control().WriteProperties(bag);
    const orv::PropertyBag file = orv::PropertyBag::FromJson(bag.ToJson());

    orv::HeadlessControl copy(298, 28);
    copy.Control().ReadProperties(file);
    return copy.Control().Get("LedNum").ToLong() == 16 || Fail("the bag did not carry LedNum");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: consumer OUT.png\n";
        return 2;
    }
    QApplication app(argc, argv);
    orv::LedWidget led;
    led.resize(298, 28);
    led.show();
    QApplication::processEvents();
    const QImage image = led.BackingImage().Snapshot();
    // LED 0 of a new control is an unlit (black) ellipse centred at (14, 14).
    if (std::strlen(OrvLedVersion()) == 0 || image.pixel(14, 14) != qRgb(0, 0, 0)) {
        std::cerr << "unexpected drawing\n";
        return 1;
    }
    if (!AutomationWorks()) {
        return 1;
    }
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
