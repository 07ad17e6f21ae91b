/*
 * Turns logical clip shapes and polygons into device-pixel regions at a given scale ratio.
 * RasterizeClipRegion normalises the rectangle, maps its edges with DeviceEdge and clips them to
 * bounds. It then either returns one rectangle or walks each device row, adding the pixels whose
 * centres fall inside an ellipse or rounded rectangle. RasterizePolygon scales the points and
 * builds a convex pen for every edge from the pixel squares at its ends; for each row it collects
 * the fill's even-odd spans and the merged spans of all pens. Both gather rows with equal spans
 * into bands before building a QRegion.
 */
#include "platform/clip_raster.h"

#include <QPointF>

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
    // Swaps reversed coordinates so that left ≤ right and top ≤ bottom, and widens them so the
    // later arithmetic runs in 64 bits.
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
        // Pixel i has its centre at i + 0.5, so it lies in [from, to] when from - 0.5 ≤ i ≤ to -
        // 0.5. For from 2.3 and to 6.5 this gives first 2 and last 6.
        const double first = std::ceil(from - 0.5);
        const double last = std::floor(to - 0.5);
        const double lo = std::max(first, double(bounds_.left()));
        const double hi = std::min(last, double(bounds_.right()));
        // This also drops rows whose centres all fall outside the bounds, and spans too narrow to
        // hold any pixel centre.
        if (lo > hi) {
            return;
        }
        Add(y, int(lo), int(hi));
    }

    void Add(int y, int x0, int x1)
    {
        if (!rects_.empty()) {
            QRect& last = rects_.back();
            // With one span per row, only the last rectangle can continue. It grows down a row
            // when the new row directly follows it with the same columns, and a skipped row breaks
            // the band.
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

std::int64_t DeviceEdge(std::int64_t x, double ratio)
{
    // Rounds to the nearest device edge with halves going down: x 5 at ratio 1.5 (7.5) gives
    // ceil(7.0) = 7, and at ratio 1.22 (6.1) gives ceil(5.6) = 6.
    return std::int64_t(std::ceil(double(x) * ratio - 0.5));
}

QRegion RasterizeClipRegion(const ClipRegion& region, const QRect& bounds, double ratio)
{
    const Box box = Normalised(region);
    const std::int64_t deviceLeft = DeviceEdge(box.left, ratio);
    const std::int64_t deviceRight = DeviceEdge(box.right, ratio);
    // Rows run from rowFirst up to but not including rowEnd, both cut to bounds; bounds.bottom()
    // is inclusive, hence the + 1.
    const std::int64_t rowFirst = std::max<std::int64_t>(DeviceEdge(box.top, ratio), bounds.top());
    const std::int64_t rowEnd =
        std::min<std::int64_t>(DeviceEdge(box.bottom, ratio), std::int64_t(bounds.bottom()) + 1);
    const std::int64_t x0 = std::max<std::int64_t>(deviceLeft, bounds.left());
    // The right device edge is exclusive, so the last column is one less.
    const std::int64_t x1 = std::min<std::int64_t>(deviceRight - 1, bounds.right());
    // A zero or inverted width, or no rows or columns left inside bounds, gives an empty region.
    if (box.right <= box.left || rowFirst >= rowEnd || x0 > x1) {
        return {};
    }
    if (region.kind == ClipRegion::Kind::Rectangular) {
        // A rectangle needs no per-row work, because its rounded device edges already decide every
        // pixel.
        return QRegion(QRect(QPoint(int(x0), int(rowFirst)), QPoint(int(x1), int(rowEnd - 1))));
    }

    // Shapes are cut to their rectangle's device pixels, so that no rounding
    // lets a cell reach into its neighbour's.
    SpanBuilder spans(QRect(QPoint(int(x0), bounds.top()), QPoint(int(x1), bounds.bottom())));
    // The curves are traced in unrounded device coordinates, while the row range and column cut
    // come from the rounded edges above.
    const double left = double(box.left) * ratio;
    const double right = double(box.right) * ratio;
    const double top = double(box.top) * ratio;
    const double bottom = double(box.bottom) * ratio;

    switch (region.kind) {
    case ClipRegion::Kind::Rectangular: break;
    case ClipRegion::Kind::Elliptic: {
        const double cx = (left + right) / 2.0;
        const double cy = (top + bottom) / 2.0;
        const double rx = (right - left) / 2.0;
        const double ry = (bottom - top) / 2.0;
        for (std::int64_t y = rowFirst; y < rowEnd; ++y) {
            // dy is the row centre's distance from the centre in units of the vertical radius, and
            // rest is the squared horizontal half-width over rx². For a 10 × 10 box at ratio 1,
            // row 0 gives dy -0.9, rest 0.19, ex ≈ 2.18 and pixels 3 to 6.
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
        const double a = std::min(std::abs(double(region.cornerWidth)) * ratio, right - left) / 2.0;
        const double b =
            std::min(std::abs(double(region.cornerHeight)) * ratio, bottom - top) / 2.0;
        for (std::int64_t y = rowFirst; y < rowEnd; ++y) {
            const double py = double(y) + 0.5;
            double dy = 0.0;
            // dy is how far the row centre lies inside the top or bottom corner band; rows between
            // the two bands keep dy 0.
            if (py < top + b) {
                dy = top + b - py;
            } else if (py > bottom - b) {
                dy = py - (bottom - b);
            }
            if (dy <= 0.0 || a <= 0.0 || b <= 0.0) {
                // A row outside the corner bands, or a zero corner, spans the full width: every
                // pixel whose centre lies at least half a pixel inside the edges.
                spans.AddCentres(int(y), left + 0.5, right - 0.5);
                continue;
            }
            const double rest = 1.0 - (dy / b) * (dy / b);
            if (rest < 0.0) {
                continue;
            }
            const double ex = a * std::sqrt(rest);
            // The corner ellipse's half-width ex reaches outward from each corner centre. With a =
            // b = 2 on a box from 0 to 10, row 0 gives dy 1.5, ex ≈ 1.32 and pixels 1 to 8.
            spans.AddCentres(int(y), left + a - ex, right - a + ex);
        }
        return spans.Take();
    }
    }
    return {};
}

namespace {

using Span = std::pair<std::int64_t, std::int64_t>;  // first and last pixel column

// The convex hull of `points`, counter-clockwise (monotone chain).
std::vector<QPointF> Hull(std::vector<QPointF> points)
{
    // Sorted by x, then by y, since the chain walks the points in this order.
    std::sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    const auto cross = [](const QPointF& o, const QPointF& a, const QPointF& b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    std::vector<QPointF> hull(2 * points.size());
    std::size_t k = 0;
    for (const QPointF& p : points) {
        // A non-positive cross product is no left turn, so collinear and duplicate points are
        // dropped as well.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) {
            --k;
        }
        hull[k++] = p;
    }
    // The upper chain may pop back only to the end of the lower chain, never into it.
    const std::size_t lower = k + 1;
    for (auto it = points.rbegin() + 1; it != points.rend(); ++it) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], *it) <= 0) {
            --k;
        }
        hull[k++] = *it;
    }
    // The last point repeats the first and is dropped; a single point is kept as it is.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// The pixel columns of row centre `yc` inside `polygon` (alternate rule),
// each pixel by its centre, left edges in and right edges out.
void AddRowSpans(const std::vector<QPointF>& polygon, double yc, const Span& columns,
                 std::vector<Span>& out)
{
    std::vector<double> crossings;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const QPointF& p = polygon[i];
        const QPointF& q = polygon[(i + 1) % polygon.size()];
        // The test is half-open on y, so a vertex shared by two edges counts once, and horizontal
        // edges, which would divide by zero, never match.
        if ((p.y() <= yc && yc < q.y()) || (q.y() <= yc && yc < p.y())) {
            crossings.push_back(p.x() + (yc - p.y()) * (q.x() - p.x()) / (q.y() - p.y()));
        }
    }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings pair up as entry and exit, which gives the even-odd rule; an odd last
    // crossing stays unpaired.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        // Column i is in when its centre i + 0.5 lies in [entry, exit): crossings 2.5 and 5.5 give
        // columns 2 to 4. The clamp keeps the conversion to int64 within range.
        const double from = std::clamp(std::ceil(crossings[i] - 0.5), -1e15, 1e15);
        const double to = std::clamp(std::ceil(crossings[i + 1] - 0.5) - 1.0, -1e15, 1e15);
        const std::int64_t first = std::max(std::int64_t(from), columns.first);
        const std::int64_t last = std::min(std::int64_t(to), columns.second);
        if (first <= last) {
            out.emplace_back(first, last);
        }
    }
}

// Sorts spans and joins those that overlap or touch.
void Merge(std::vector<Span>& spans)
{
    std::sort(spans.begin(), spans.end());
    std::size_t n = 0;
    for (const Span& s : spans) {
        // Touching spans join too, so (2, 4) and (5, 7) become (2, 7); a span that lies inside the
        // previous one leaves its end unchanged.
        if (n > 0 && s.first <= spans[n - 1].second + 1) {
            spans[n - 1].second = std::max(spans[n - 1].second, s.second);
        } else {
            spans[n++] = s;
        }
    }
    spans.resize(n);
}

// Rows of spans into a region; equal neighbouring rows become one band.
class BandBuilder {
public:
    void Row(int y, const std::vector<Span>& spans)
    {
        // An empty row adds nothing and leaves a gap, so the next row starts a new band.
        if (spans.empty()) {
            return;
        }
        // A row extends the current band only when it directly follows it with the same span list;
        // then every rectangle of the band, from bandStart_ on, grows by one row.
        if (!rects_.empty() && rects_.back().bottom() == y - 1 && spans == last_) {
            for (std::size_t i = bandStart_; i < rects_.size(); ++i) {
                rects_[i].setBottom(y);
            }
            return;
        }
        bandStart_ = rects_.size();
        last_ = spans;
        for (const Span& s : spans) {
            rects_.emplace_back(QPoint(int(s.first), y), QPoint(int(s.second), y));
        }
    }

    QRegion Take()
    {
        QRegion region;
        region.setRects(rects_.data(), int(rects_.size()));
        return region;
    }

private:
    std::vector<QRect> rects_;
    std::vector<Span> last_;
    std::size_t bandStart_ = 0;
};

}  // namespace

PolygonPixels RasterizePolygon(std::span<const QPoint> points, double ratio, const QRect& bounds)
{
    // No points or an empty bounds gives two empty regions.
    if (points.empty() || bounds.isEmpty()) {
        return {};
    }
    const auto device = [ratio](std::int64_t x, std::int64_t y) {
        return QPointF(double(x) * ratio, double(y) * ratio);
    };
    std::vector<QPointF> fill;
    fill.reserve(points.size());
    for (const QPoint& p : points) {
        // The fill uses the points scaled to device coordinates, without rounding.
        fill.push_back(device(p.x(), p.y()));
    }
    // The pen along an edge: the hull of the pixel squares at its two ends.
    std::vector<std::vector<QPointF>> pen;
    pen.reserve(points.size());
    double top = 1e300;
    double bottom = -1e300;
    // The next index wraps to 0 for the last point, so the closing edge gets a pen too; a single
    // point gets a pen made from one pixel square.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPoint a = points[i];
        const QPoint b = points[(i + 1) % points.size()];
        std::vector<QPointF> corners;
        for (const QPoint& p : {a, b}) {
            for (int dx = 0; dx <= 1; ++dx) {
                for (int dy = 0; dy <= 1; ++dy) {
                    // The logical pixel square at (x, y) reaches to (x + 1, y + 1), and its four
                    // corners at both ends give up to eight points.
                    corners.push_back(device(std::int64_t(p.x()) + dx, std::int64_t(p.y()) + dy));
                }
            }
        }
        pen.push_back(Hull(std::move(corners)));
        for (const QPointF& c : pen.back()) {
            top = std::min(top, c.y());
            bottom = std::max(bottom, c.y());
        }
    }
    const std::int64_t rowFirst =
        std::max<std::int64_t>(std::int64_t(std::ceil(top - 0.5)), bounds.top());
    const std::int64_t rowEnd = std::min<std::int64_t>(std::int64_t(std::ceil(bottom - 0.5)),
                                                       std::int64_t(bounds.bottom()) + 1);
    const Span columns{bounds.left(), bounds.right()};
    BandBuilder fillRows;
    BandBuilder outlineRows;
    std::vector<Span> spans;
    for (std::int64_t y = rowFirst; y < rowEnd; ++y) {
        const double yc = double(y) + 0.5;
        spans.clear();
        // Fewer than three points enclose nothing, so such a shape gets only an outline.
        if (fill.size() >= 3) {
            AddRowSpans(fill, yc, columns, spans);
        }
        fillRows.Row(int(y), spans);
        spans.clear();
        for (const std::vector<QPointF>& band : pen) {
            AddRowSpans(band, yc, columns, spans);
        }
        // Pens of neighbouring edges overlap at their shared points, so their spans are merged
        // before banding.
        Merge(spans);
        outlineRows.Row(int(y), spans);
    }
    return {fillRows.Take(), outlineRows.Take()};
}

}  // namespace orv
