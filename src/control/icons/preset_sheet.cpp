// Draws a contact sheet of the 14 style presets for review by eye: for each
// preset its list entry, the on and off icons at their own size and enlarged
// four times, and a control of four cells on that preset, two lit and two
// unlit, at the icons' own size and at the default cell size.
//
//   orv_preset_sheet OUT.png

#include "control/headless_control.h"
#include "control/led_presets.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace orv {
namespace {

constexpr int kZoom = 4;
constexpr int kIcon = 32;
constexpr int kMargin = 12;
constexpr int kLabelHeight = 22;
constexpr int kRowHeight = kLabelHeight + kIcon * kZoom + kMargin;
constexpr int kRows = 7;
constexpr int kColumnWidth = 600;

// Two greys in a checkerboard, so that transparent pixels show as such.
void Checkerboard(QPainter& painter, const QRect& area, int square)
{
    for (int y = 0; y < area.height(); y += square) {
        for (int x = 0; x < area.width(); x += square) {
            const bool dark = ((x + y) / square) % 2 != 0;
            const QRect cell(area.x() + x, area.y() + y, std::min(square, area.width() - x),
                             std::min(square, area.height() - y));
            painter.fillRect(cell, dark ? QColor(0xB8, 0xC8, 0xD8) : QColor(0xE8, 0xEC, 0xF0));
        }
    }
}

// A raw icon, over the checkerboard, `zoom` times its size, nearest neighbour.
void DrawIcon(QPainter& painter, const Picture& icon, QPoint at, int zoom)
{
    const QRect area(at, QSize(icon.Width() * zoom, icon.Height() * zoom));
    Checkerboard(painter, area, 2 * zoom);
    painter.drawImage(area, icon.image());
}

// Four cells of the preset, the first two lit, sized to fit the control; the
// lamps keep the default ellipse, the bars and switches take the rectangle.
QImage ControlCells(std::int32_t preset, std::int32_t cellWidth, std::int32_t cellHeight)
{
    HeadlessControl led(10, 10);
    led.StartNew();
    LedControl& c = led.Control();
    c.SetSizeMode(1);
    c.SetLedNum(4);
    c.SetLedWidth(cellWidth);
    c.SetLedHeight(cellHeight);
    c.SetLedSeparation(4);
    c.SetPosX(3);
    c.SetPosY(3);
    c.SetStyleLibrary(preset);
    c.SetStyleShape(preset <= 4 ? 0 : 1);
    c.SetValue(2);
    c.Resize();
    return led.Surface().Snapshot();
}

int DrawSheet(const char* path)
{
    const auto presets = StylePresets().subspan(1);
    QImage sheet(2 * kColumnWidth, kMargin + kRows * kRowHeight, QImage::Format_RGB32);
    sheet.fill(QColor(0xFF, 0xFF, 0xFF));
    QPainter painter(&sheet);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const StylePreset& preset = presets[i];
        const int left = kMargin + int(i / kRows) * kColumnWidth;
        const int top = kMargin + int(i % kRows) * kRowHeight;
        const PicturePtr on = LoadResPicture(preset.onIcon);
        const PicturePtr off = LoadResPicture(preset.offIcon);
        const QString ids =
            QStringLiteral("    on %1, off %2").arg(preset.onIcon).arg(preset.offIcon);
        painter.drawText(QPoint(left, top + 15), preset.listEntry.toString() + ids);
        const int y = top + kLabelHeight;
        DrawIcon(painter, *on, QPoint(left, y), 1);
        DrawIcon(painter, *off, QPoint(left, y + kIcon + 8), 1);
        DrawIcon(painter, *on, QPoint(left + kIcon + 8, y), kZoom);
        DrawIcon(painter, *off, QPoint(left + kIcon + 16 + kIcon * kZoom, y), kZoom);
        const int cellsLeft = left + 2 * kIcon + 24 + 2 * kIcon * kZoom;
        const QImage large = ControlCells(preset.number, kIcon, kIcon);
        painter.drawImage(QPoint(cellsLeft, y), large);
        const QImage small = ControlCells(preset.number, 20, 20);
        painter.drawImage(QPoint(cellsLeft, y + large.height() + 8), small);
    }
    painter.end();
    if (!sheet.save(QString::fromLocal8Bit(path), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace orv

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orv_preset_sheet OUT.png\n");
        return 2;
    }
    return orv::DrawSheet(argv[1]);
}
