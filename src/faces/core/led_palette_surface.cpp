#include "faces/core/led_palette_surface.h"

#include "faces/core/led_qt_conversions.h"

namespace orv {

PaletteSurface::PaletteSurface(ImageSurface& image) : image_(image), backColor_(image.BackColor())
{
    SetPalette(palette_);
}

void PaletteSurface::SetPalette(const QPalette& palette)
{
    palette_ = palette;
    image_.SetBackColor(Resolve(backColor_));
}

void PaletteSurface::SetBackColor(OleColor color)
{
    backColor_ = color;
    image_.SetBackColor(Resolve(color));
}

OleColor PaletteSurface::ResolveSystem(OleColor color) const
{
    const QRgb rgb = ResolveOleColor(color, palette_);
    return OleRgb(std::uint8_t(qRed(rgb)), std::uint8_t(qGreen(rgb)), std::uint8_t(qBlue(rgb)));
}

}  // namespace orv
