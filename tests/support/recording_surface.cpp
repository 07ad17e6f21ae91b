/*
 * Implements RecordingSurface's drawing methods by appending one DrawCall per call to calls
 * instead of drawing. Make stamps each call with its kind, integer arguments and the pen and fill
 * colours current at that moment, so a test sees the colours set before the call. Only filters the
 * log by kind, keeping order.
 */
#include "support/recording_surface.h"

namespace orv::test {

std::vector<DrawCall> RecordingSurface::Only(DrawCall::Kind kind) const
{
    std::vector<DrawCall> result;
    for (const DrawCall& call : calls) {
        if (call.kind == kind) {
            result.push_back(call);
        }
    }
    return result;
}

DrawCall RecordingSurface::Make(DrawCall::Kind kind, std::vector<std::int32_t> args) const
{
    DrawCall call;
    call.kind = kind;
    call.args = std::move(args);
    call.fore = fore_;
    call.fill = fill_;
    return call;
}

void RecordingSurface::Cls() { calls.push_back(Make(DrawCall::Kind::Cls, {})); }

void RecordingSurface::PaintPicture(const Picture& picture, std::int32_t x, std::int32_t y,
                                    std::int32_t width, std::int32_t height)
{
    DrawCall call = Make(DrawCall::Kind::PaintPicture, {x, y, width, height});
    // Only the address is stored, so the picture must outlive the log for a test to compare it.
    call.picture = &picture;
    calls.push_back(call);
}

void RecordingSurface::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                                 std::int32_t bottom)
{
    calls.push_back(Make(DrawCall::Kind::Rectangle, {left, top, right, bottom}));
}

void RecordingSurface::Polygon(std::span<const PointL> points)
{
    // Points are flattened into x, y pairs, so a triangle gives six arguments.
    std::vector<std::int32_t> args;
    for (const PointL& p : points) {
        args.push_back(p.x);
        args.push_back(p.y);
    }
    calls.push_back(Make(DrawCall::Kind::Polygon, std::move(args)));
}

void RecordingSurface::TextOut(std::int32_t x, std::int32_t y, const QString& text)
{
    DrawCall call = Make(DrawCall::Kind::TextOut, {x, y});
    call.text = text;
    calls.push_back(call);
}

void RecordingSurface::SelectClipRgn(const ClipRegion* region)
{
    DrawCall call = Make(DrawCall::Kind::SelectClip, {});
    // A null region leaves clip empty, recording that clipping was removed.
    if (region) {
        call.clip = *region;
    }
    calls.push_back(call);
}

void RecordingSurface::Refresh() { calls.push_back(Make(DrawCall::Kind::Refresh, {})); }

}  // namespace orv::test
