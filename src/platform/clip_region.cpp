#include "platform/clip_region.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orv {
namespace {

struct Box {
    std::int64_t left, top, right, bottom;  // right and bottom exclusive
};

Box Normalised(const ClipRegion& r)
{
    return {std::min<std::int64_t>(r.left, r.right), std::min<std::int64_t>(r.top, r.bottom),
            std::max<std::int64_t>(r.left, r.right), std::max<std::int64_t>(r.top, r.bottom)};
}

// Collects one span per row and merges rows with equal spans into bands.
class SpanBuilder {
public:
    explicit SpanBuilder(const QRect& bounds) : bounds_(bounds) {}

    // Pixels whose centres lie in [from, to] on row y.
    void AddCentres(int y, double from, double to)
    {
        const double first = std::ceil(from - 0.5);
        const double last = std::floor(to - 0.5);
        const double lo = std::max(first, double(bounds_.left()));
        const double hi = std::min(last, double(bounds_.right()));
        if (lo > hi) {
            return;
        }
        Add(y, int(lo), int(hi));
    }

    void Add(int y, int x0, int x1)
    {
        if (!rects_.empty()) {
            QRect& last = rects_.back();
            if (last.bottom() == y - 1 && last.left() == x0 && last.right() == x1) {
                last.setBottom(y);
                return;
            }
        }
        rects_.emplace_back(QPoint(x0, y), QPoint(x1, y));
    }

    QRegion Take()
    {
        QRegion region;
        region.setRects(rects_.data(), int(rects_.size()));
        return region;
    }

private:
    QRect bounds_;
    std::vector<QRect> rects_;
};

}  // namespace

QRegion RasterizeClipRegion(const ClipRegion& region, const QRect& bounds)
{
    const Box box = Normalised(region);
    const std::int64_t rowFirst = std::max<std::int64_t>(box.top, bounds.top());
    const std::int64_t rowEnd = std::min<std::int64_t>(box.bottom, std::int64_t(bounds.bottom()) + 1);
    if (box.right <= box.left || rowFirst >= rowEnd) {
        return {};
    }

    SpanBuilder spans(bounds);
    const double left = double(box.left);
    const double right = double(box.right);
    const double top = double(box.top);
    const double bottom = double(box.bottom);

    switch (region.kind) {
    case ClipRegion::Kind::Rectangular: {
        const std::int64_t x0 = std::max<std::int64_t>(box.left, bounds.left());
        const std::int64_t x1 = std::min<std::int64_t>(box.right - 1, bounds.right());
        if (x0 > x1) {
            return {};
        }
        return QRegion(QRect(QPoint(int(x0), int(rowFirst)), QPoint(int(x1), int(rowEnd - 1))));
    }
    case ClipRegion::Kind::Elliptic: {
        const double cx = (left + right) / 2.0;
        const double cy = (top + bottom) / 2.0;
        const double rx = (right - left) / 2.0;
        const double ry = (bottom - top) / 2.0;
        for (std::int64_t y = rowFirst; y < rowEnd; ++y) {
            const double dy = (double(y) + 0.5 - cy) / ry;
            const double rest = 1.0 - dy * dy;
            if (rest < 0.0) {
                continue;
            }
            const double ex = rx * std::sqrt(rest);
            spans.AddCentres(int(y), cx - ex, cx + ex);
        }
        return spans.Take();
    }
    case ClipRegion::Kind::RoundRect: {
        // Corner ellipses larger than the rectangle are cut to its size.
        const double a = std::min(std::abs(double(region.cornerWidth)), right - left) / 2.0;
        const double b = std::min(std::abs(double(region.cornerHeight)), bottom - top) / 2.0;
        for (std::int64_t y = rowFirst; y < rowEnd; ++y) {
            const double py = double(y) + 0.5;
            double dy = 0.0;
            if (py < top + b) {
                dy = top + b - py;
            } else if (py > bottom - b) {
                dy = py - (bottom - b);
            }
            if (dy <= 0.0 || a <= 0.0 || b <= 0.0) {
                spans.AddCentres(int(y), left + 0.5, right - 0.5);
                continue;
            }
            const double rest = 1.0 - (dy / b) * (dy / b);
            if (rest < 0.0) {
                continue;
            }
            const double ex = a * std::sqrt(rest);
            spans.AddCentres(int(y), left + a - ex, right - a + ex);
        }
        return spans.Take();
    }
    }
    return {};
}

}  // namespace orv
