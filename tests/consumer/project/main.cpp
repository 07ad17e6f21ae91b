// A program outside the project that uses the installed control library.
#include <liborvled/entry_points.h>
#include <control/led_widget.h>
#include <platform/image_surface.h>

#include <QApplication>

#include <cstring>
#include <iostream>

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
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
