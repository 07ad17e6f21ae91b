#include "faces/widgets/led_panel.h"

#include "control/key_codes.h"
#include "faces/core/led_face_core.h"
#include "faces/widgets/panel_control.h"

#include <QCoreApplication>
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>

#include <algorithm>
#include <atomic>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace orv {
namespace {

std::atomic<int> livePanels{0};

// The cursor each mouse-pointer code shows (99, the control's own icon, is
// handled by the caller).
Qt::CursorShape PointerShape(std::int16_t code)
{
    static constexpr Qt::CursorShape kShapes[] = {
        Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
        Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
        Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
        Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor};
    return code >= 0 && std::size_t(code) < std::size(kShapes) ? kShapes[code] : Qt::ArrowCursor;
}

// Watches a control's key events after every other sink, so that it sees a
// code a handler set to 0: that key stays with the control.
class KeyWatch final : public EventSink {
public:
    explicit KeyWatch(LedControl& control) : control_(control) { control_.ConnectEvents(this); }
    ~KeyWatch() override { control_.DisconnectEvents(this); }
    KeyWatch(const KeyWatch&) = delete;
    KeyWatch& operator=(const KeyWatch&) = delete;

    void OnEvent(const EventInfo& event, std::span<Variant> args) override
    {
        // KeyDown, KeyPress and KeyUp carry the code first.
        if (event.id >= 3 && event.id <= 5 && !args.empty() && args[0].ToLong() == 0) {
            taken = true;
        }
    }

    bool taken = false;

private:
    LedControl& control_;
};

// Where the controls lie: buckets of a fixed grid, so that hit-testing, the
// visible parts and redraws look only at the controls near the place asked
// about, however many the panel holds. A control over more buckets than
// kMaxBuckets (a huge one) is kept aside and looked at always.
class ControlGrid {
public:
    void Insert(PanelControl* control, const QRect& area)
    {
        if (area.isEmpty()) {
            return;  // an empty control shows nowhere and holds no point
        }
        if (Buckets(area) > kMaxBuckets) {
            wide_.push_back(control);
            return;
        }
        ForEachKey(area, [&](std::uint64_t key) { buckets_[key].push_back(control); });
    }

    void Erase(PanelControl* control, const QRect& area)
    {
        if (area.isEmpty()) {
            return;
        }
        if (Buckets(area) > kMaxBuckets) {
            EraseFrom(wide_, control);
            return;
        }
        ForEachKey(area, [&](std::uint64_t key) {
            const auto it = buckets_.find(key);
            if (it != buckets_.end()) {
                EraseFrom(it->second, control);
                if (it->second.empty()) {
                    buckets_.erase(it);
                }
            }
        });
    }

    // Every control whose bucket meets `area`, some more than once.
    template <typename Visit>
    void ForEachNear(const QRect& area, Visit&& visit) const
    {
        for (PanelControl* c : wide_) {
            visit(c);
        }
        if (area.isEmpty()) {
            return;
        }
        if (Buckets(area) > std::int64_t(buckets_.size())) {
            for (const auto& [key, bucket] : buckets_) {
                for (PanelControl* c : bucket) {
                    visit(c);
                }
            }
            return;
        }
        ForEachKey(area, [&](std::uint64_t key) {
            const auto it = buckets_.find(key);
            if (it != buckets_.end()) {
                for (PanelControl* c : it->second) {
                    visit(c);
                }
            }
        });
    }

private:
    static constexpr int kShift = 7;  // buckets of 128 x 128 pixels
    static constexpr std::int64_t kMaxBuckets = 256;

    static std::int64_t Buckets(const QRect& area)
    {
        return (std::int64_t(area.right() >> kShift) - (area.left() >> kShift) + 1) *
               (std::int64_t(area.bottom() >> kShift) - (area.top() >> kShift) + 1);
    }

    template <typename Each>
    static void ForEachKey(const QRect& area, Each&& each)
    {
        for (int y = area.top() >> kShift; y <= area.bottom() >> kShift; ++y) {
            for (int x = area.left() >> kShift; x <= area.right() >> kShift; ++x) {
                each(std::uint64_t(std::uint32_t(x)) << 32 | std::uint32_t(y));
            }
        }
    }

    static void EraseFrom(std::vector<PanelControl*>& list, PanelControl* control)
    {
        const auto it = std::find(list.begin(), list.end(), control);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    }

    std::unordered_map<std::uint64_t, std::vector<PanelControl*>> buckets_;
    std::vector<PanelControl*> wide_;
};

// Qt's raster engine sets up a clip of n rectangles over h rows with room for
// n x h spans, counted in an int: a paint region of too many rectangles over a
// tall panel overflows it. Each paint keeps to this many.
constexpr std::int64_t kSpansPerPaint = std::int64_t(1) << 25;
// Beyond this many rectangles waiting for a paint, neighbours are merged.
constexpr std::size_t kMaxDirty = 16384;

// The union of rectangles sorted from the top, half by half, so that building
// it stays n log n whatever order they came in.
QRegion UnionOf(std::span<const QRect> rects)
{
    if (rects.size() <= 8) {
        QRegion region;
        for (const QRect& r : rects) {
            region += r;
        }
        return region;
    }
    const std::size_t half = rects.size() / 2;
    return UnionOf(rects.first(half)).united(UnionOf(rects.subspan(half)));
}

const QEvent::Type kFlushEvent = QEvent::Type(QEvent::registerEventType());

}  // namespace

struct LedPanel::Private {
    explicit Private(LedPanel& owner)
        : q(owner), shared(owner.width(), owner.height(), owner.devicePixelRatioF()),
          imageRatio(owner.devicePixelRatioF())
    {}

    // Calls into controls from input; a control removed meanwhile is
    // destroyed only once they have all returned.
    class Routing {
    public:
        explicit Routing(Private& d) : d_(d) { ++d_.routing; }
        ~Routing()
        {
            if (--d_.routing == 0 && d_.orphaned) {
                // The panel was deleted from a slot: its controls go once the
                // calls under way have all returned to the event loop.
                Private* remains = &d_;
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [remains] { delete remains; },
                    Qt::QueuedConnection);
                return;
            }
            if (d_.routing == 0 && d_.purgeDue) {
                d_.Purge();
            }
        }
        Routing(const Routing&) = delete;
        Routing& operator=(const Routing&) = delete;

    private:
        Private& d_;
    };

    PanelControl& Find(const LedControl& control) const;
    PanelControl* TopmostAt(const QPoint& pos) const;
    std::vector<PanelControl*> Near(const QRect& area, PanelControl* also = nullptr);
    void Compact();
    void MarkDirty(const QRect& rect);
    void FlushDirty();
    void SyncSize();
    void UpdateRegions(const QRect& area, PanelControl* also = nullptr);
    void Expose(const QRegion& area);
    void FillBackground(const QRegion& area);
    void Redraw(PanelControl& control);
    void SchedulePurge();
    void Purge();
    void UpdateFocusPolicy();
    void ApplyCursor(PanelControl* control);
    void SetFocus(PanelControl* control);
    QPointF Local(const PanelControl& control, const QMouseEvent& event) const
    {
        return event.position() - QPointF(control.Geometry().topLeft());
    }

    LedPanel& q;
    SharedImage shared;
    double imageRatio;  // the panel's device pixel ratio the image was made for
    // Bottom to top; a control removed or restacked leaves a gap, closed
    // when gaps are half the list or when controls are counted by index.
    std::vector<std::unique_ptr<PanelControl>> controls;
    std::size_t gaps = 0;
    ControlGrid grid;
    std::uint64_t lookups = 0;  // look-ups done by Near
    std::unordered_map<const LedControl*, PanelControl*> byControl;
    std::vector<QRect> dirty;  // drawn since the last paint request
    bool flushPosted = false;
    std::vector<std::unique_ptr<PanelControl>> removed;  // waiting to be destroyed
    bool purgeQueued = false;
    bool purgeDue = false;
    bool orphaned = false;  // the panel is gone; a call under way still runs
    int routing = 0;
    int focusable = 0;              // controls that take pointer input
    PanelControl* grab = nullptr;   // has the mouse from press to release
    PanelControl* hover = nullptr;  // under the pointer; gives the cursor
    PanelControl* focus = nullptr;  // gets the keys
};

PanelControl& LedPanel::Private::Find(const LedControl& control) const
{
    const auto it = byControl.find(&control);
    if (it == byControl.end()) {
        throw std::invalid_argument("the LED control is not on this panel");
    }
    return *it->second;
}

PanelControl* LedPanel::Private::TopmostAt(const QPoint& pos) const
{
    PanelControl* top = nullptr;
    grid.ForEachNear(QRect(pos, QSize(1, 1)), [&](PanelControl* c) {
        if (c->visible_ && c->geometry_.contains(pos) && (!top || c->slot_ > top->slot_)) {
            top = c;
        }
    });
    return top;
}

// The controls whose place meets `area`, and `also`, each once, bottom to top.
std::vector<PanelControl*> LedPanel::Private::Near(const QRect& area, PanelControl* also)
{
    const std::uint64_t lookup = ++lookups;
    std::vector<PanelControl*> found;
    const auto take = [&](PanelControl* c) {
        if (c->visited_ != lookup) {
            c->visited_ = lookup;
            found.push_back(c);
        }
    };
    grid.ForEachNear(area, [&](PanelControl* c) {
        if (c->geometry_.intersects(area)) {
            take(c);
        }
    });
    if (also) {
        take(also);
    }
    std::sort(found.begin(), found.end(),
              [](const PanelControl* a, const PanelControl* b) { return a->slot_ < b->slot_; });
    return found;
}

void LedPanel::Private::Compact()
{
    if (gaps == 0) {
        return;
    }
    std::erase_if(controls, [](const auto& c) { return !c; });
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->slot_ = i;
    }
    gaps = 0;
}

// Drawing marks rectangles; the first of a frame asks Qt for a paint, and
// the rest reach Qt together just before it, through an event queued ahead
// of Qt's paint request: one union of sorted rectangles instead of one
// region union per change.
void LedPanel::Private::MarkDirty(const QRect& rect)
{
    if (rect.isEmpty()) {
        return;
    }
    if (dirty.empty()) {
        q.update(rect);
    }
    dirty.push_back(rect);
    if (dirty.size() > kMaxDirty) {
        // Neighbours from the top merged in pairs: more pixels, fewer rectangles.
        std::sort(dirty.begin(), dirty.end(), [](const QRect& a, const QRect& b) {
            return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
        });
        std::size_t n = 0;
        for (std::size_t i = 0; i < dirty.size(); i += 2) {
            dirty[n++] = i + 1 < dirty.size() ? dirty[i] | dirty[i + 1] : dirty[i];
        }
        dirty.resize(n);
    }
    if (!flushPosted) {
        flushPosted = true;
        QCoreApplication::postEvent(&q, new QEvent(kFlushEvent));
    }
}

// The rectangles go to Qt in paints of at most kSpansPerPaint spans: the
// first with the frame's paint, any others painted at once.
void LedPanel::Private::FlushDirty()
{
    flushPosted = false;
    std::vector<QRect> rects = std::move(dirty);
    dirty.clear();
    if (rects.empty()) {
        return;
    }
    std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    std::vector<std::span<const QRect>> paints;
    std::size_t first = 0;
    int bottom = rects.front().bottom();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const int b = std::max(bottom, rects[i].bottom());
        const std::int64_t rows = std::int64_t(b) - rects[first].top() + 1;
        if (i > first && rows * std::int64_t(i - first + 1) > kSpansPerPaint) {
            paints.emplace_back(rects.data() + first, i - first);
            first = i;
            bottom = rects[i].bottom();
        } else {
            bottom = b;
        }
    }
    paints.emplace_back(rects.data() + first, rects.size() - first);
    for (std::size_t i = 1; i < paints.size(); ++i) {
        q.repaint(UnionOf(paints[i]));
    }
    q.update(UnionOf(paints.front()));
}

// A hidden widget gets its resize event only when shown; the image follows
// the widget's size before anything is drawn on it. On a screen of another
// scale the image is made again at the new ratio and everything drawn afresh.
void LedPanel::Private::SyncSize()
{
    const double ratio = q.devicePixelRatioF();
    const QSize old(shared.image.ScaleWidth(), shared.image.ScaleHeight());
    if (old == q.size() && ratio == imageRatio) {
        return;
    }
    shared.current = nullptr;
    if (old != q.size()) {
        shared.image.Resize(q.width(), q.height());
    }
    if (ratio != imageRatio) {
        imageRatio = ratio;
        shared.image.SetDevicePixelRatio(ratio);
        Expose(q.rect());
        q.update();
        return;
    }
    Expose(QRegion(q.rect()) - QRegion(QRect(QPoint(0, 0), old)));
}

// Each control shows where it is visible and no control above it is.
void LedPanel::Private::UpdateRegions(const QRect& area, PanelControl* also)
{
    for (PanelControl* c : Near(area, also)) {
        QRegion region;
        if (c->visible_ && !c->geometry_.isEmpty()) {
            region = c->geometry_;
            for (const PanelControl* above : Near(c->geometry_)) {
                if (above->slot_ > c->slot_ && above->visible_) {
                    region -= above->geometry_;
                }
            }
        }
        if (region != c->region_) {
            c->region_ = std::move(region);
            shared.current = nullptr;
        }
    }
}

// Draws again what shows in `area`: the controls there from their state, the
// panel's background where none is.
void LedPanel::Private::Expose(const QRegion& area)
{
    const QRegion inside = area & q.rect();
    if (inside.isEmpty()) {
        return;
    }
    const QRect box = inside.boundingRect();
    QRegion background = inside;
    std::vector<PanelControl*> redraw;
    for (PanelControl* c : Near(box)) {
        if (c->Started() && c->region_.boundingRect().intersects(box) &&
            c->region_.intersects(inside)) {
            redraw.push_back(c);
            background -= c->region_;
        }
    }
    FillBackground(background);
    for (PanelControl* c : redraw) {
        c->control_.Repaint();
    }
}

void LedPanel::Private::FillBackground(const QRegion& area)
{
    if (area.isEmpty()) {
        return;
    }
    const QColor window = q.palette().color(QPalette::Window);
    ImageSurface& image = shared.image;
    shared.current = nullptr;
    image.SelectClipRgn(nullptr);
    image.SetBounds(area);
    image.SetBackColor(OleRgb(std::uint8_t(window.red()), std::uint8_t(window.green()),
                              std::uint8_t(window.blue())));
    image.Cls();
    image.Refresh();
}

// A control not yet started shows the panel's background.
void LedPanel::Private::Redraw(PanelControl& control)
{
    if (control.Started()) {
        control.control_.Repaint();
    } else {
        FillBackground(control.region_);
    }
}

void LedPanel::Private::SchedulePurge()
{
    if (purgeQueued) {
        return;
    }
    purgeQueued = true;
    QMetaObject::invokeMethod(
        &q,
        [this] {
            purgeQueued = false;
            if (routing > 0) {
                purgeDue = true;  // a nested event loop inside a control's event
            } else {
                Purge();
            }
        },
        Qt::QueuedConnection);
}

void LedPanel::Private::Purge()
{
    purgeDue = false;
    std::vector<std::unique_ptr<PanelControl>> dead = std::move(removed);
    removed.clear();
}

void LedPanel::Private::UpdateFocusPolicy()
{
    q.setFocusPolicy(focusable > 0 ? Qt::StrongFocus : Qt::NoFocus);
}

void LedPanel::Private::ApplyCursor(PanelControl* control)
{
    const std::int16_t code = control ? control->MousePointer() : 0;
    if (code == 0) {
        q.unsetCursor();
    } else if (code == 99 && HasImage(control->MouseIcon())) {
        q.setCursor(QCursor(QPixmap::fromImage(control->MouseIcon()->image())));
    } else {
        q.setCursor(PointerShape(code));
    }
}

void LedPanel::Private::SetFocus(PanelControl* control)
{
    if (control == focus) {
        return;
    }
    if (focus) {
        q.update(focus->geometry_);
    }
    focus = control;
    if (focus) {
        q.update(focus->geometry_);
    }
}

// LedPanel ------------------------------------------------------------------------

int LedPanel::LiveCount() noexcept { return livePanels.load(); }

LedPanel::LedPanel(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>(*this))
{
    ++livePanels;
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);  // composed text reaches KeyPress
    setMouseTracking(true);                   // moves without a button are passed on too
    setFocusPolicy(Qt::NoFocus);
    d->shared.palette.SetPalette(palette());
    // A refresh's bounding rectangle: the image holds every pixel of the
    // panel, so showing a little more than was drawn shows the same pixels.
    // The panel repaints a refresh's bounding box, so the image keeps only that.
    d->shared.image.SetDrawnAsBox(true);
    d->shared.image.SetRefreshHandler(
        [this](const QRegion& region) { d->MarkDirty(region.boundingRect()); });
    d->FillBackground(rect());
}

LedPanel::~LedPanel()
{
    --livePanels;
    d->grab = d->hover = d->focus = nullptr;
    if (d->routing > 0) {
        // Deleted from a slot of one of its controls' events: the control
        // still runs; it and the others outlive the panel until then.
        for (const auto& control : d->controls) {
            control->Orphan();
        }
        for (const auto& control : d->removed) {
            control->Orphan();
        }
        d->orphaned = true;
        (void)d.release();
        return;
    }
    d->removed.clear();
    d->controls.clear();
}

LedControl& LedPanel::addControl(const QRect& geometry)
{
    WindowlessControl* created = CreateControl(geometry);
    created->InitNew();
    return static_cast<PanelControl*>(created)->Control();
}

WindowlessControl& LedPanel::hostObject(LedControl& control) { return d->Find(control); }

void LedPanel::removeControl(LedControl& control)
{
    const auto it = d->byControl.find(&control);
    if (it != d->byControl.end()) {
        Remove(*it->second);
    }
}

int LedPanel::controlCount() const { return int(d->controls.size() - d->gaps); }

LedControl& LedPanel::control(int index)
{
    d->Compact();
    return d->controls.at(std::size_t(index))->Control();
}

LedControl* LedPanel::controlAt(const QPoint& pos) const
{
    PanelControl* c = d->TopmostAt(pos);
    return c ? &c->Control() : nullptr;
}

QRect LedPanel::controlGeometry(const LedControl& control) const
{
    return d->Find(control).Geometry();
}

void LedPanel::setControlGeometry(LedControl& control, const QRect& geometry)
{
    d->Find(control).SetGeometry(geometry);
}

void LedPanel::moveControl(LedControl& control, const QPoint& topLeft)
{
    PanelControl& c = d->Find(control);
    c.SetGeometry(QRect(topLeft, c.Geometry().size()));
}

void LedPanel::resizeControl(LedControl& control, const QSize& size)
{
    PanelControl& c = d->Find(control);
    c.SetGeometry(QRect(c.Geometry().topLeft(), size));
}

bool LedPanel::isControlVisible(const LedControl& control) const
{
    return d->Find(control).IsVisible();
}

void LedPanel::setControlVisible(LedControl& control, bool visible)
{
    d->Find(control).SetVisible(visible);
}

void LedPanel::raiseControl(LedControl& control) { d->Find(control).Raise(); }

void LedPanel::lowerControl(LedControl& control) { d->Find(control).Lower(); }

LedControl* LedPanel::focusControl() const { return d->focus ? &d->focus->Control() : nullptr; }

void LedPanel::setFocusControl(LedControl* control)
{
    d->SetFocus(control ? &d->Find(*control) : nullptr);
}

const ImageSurface& LedPanel::BackingImage() const
{
    d->SyncSize();  // a hidden panel has its resize event only when shown
    return d->shared.image;
}

WindowlessControl* LedPanel::CreateControl(const QRect& geometry)
{
    d->SyncSize();
    const QRect placed(geometry.topLeft(),
                       QSize(std::clamp(geometry.width(), 0, ImageSurface::kMaxSide),
                             std::clamp(geometry.height(), 0, ImageSurface::kMaxSide)));
    d->controls.push_back(std::make_unique<PanelControl>(*this, d->shared, placed));
    PanelControl& created = *d->controls.back();
    created.slot_ = d->controls.size() - 1;
    d->byControl.emplace(&created.Control(), &created);
    d->grid.Insert(&created, placed);
    d->UpdateRegions(placed);
    d->FillBackground(created.region_);
    return &created;
}

void LedPanel::RemoveControl(WindowlessControl* control)
{
    auto* placed = dynamic_cast<PanelControl*>(control);
    if (placed && d->byControl.contains(&placed->Control()) &&
        d->byControl[&placed->Control()] == placed) {
        Remove(*placed);
    }
}

std::size_t LedPanel::ControlCount() const { return d->controls.size() - d->gaps; }

WindowlessControl* LedPanel::ControlAt(std::size_t index)
{
    d->Compact();
    return index < d->controls.size() ? d->controls[index].get() : nullptr;
}

// What controls ask of their panel ------------------------------------------------

void LedPanel::Reshape(PanelControl& control, const QRect& geometry)
{
    d->SyncSize();
    const QRect old = control.geometry_;
    const QRegion shown = control.region_;
    d->grid.Erase(&control, old);
    control.geometry_ = geometry;
    d->grid.Insert(&control, geometry);
    d->UpdateRegions(old.united(geometry), &control);
    d->Expose(shown - control.region_);
    if (d->focus == &control) {
        update(old);
        update(geometry);
    }
    // A new size is the control's own resize handling, which its site runs.
    if (old.size() == geometry.size() || !control.Started()) {
        d->Redraw(control);
    }
}

void LedPanel::ShowControl(PanelControl& control, bool visible)
{
    d->SyncSize();
    const QRegion shown = control.region_;
    control.visible_ = visible;
    d->UpdateRegions(control.geometry_, &control);
    if (visible) {
        d->Redraw(control);
        return;
    }
    if (d->grab == &control) {
        d->grab = nullptr;
    }
    d->Expose(shown);
}

void LedPanel::Restack(PanelControl& control, bool top)
{
    if (control.slot_ >= d->controls.size() || d->controls[control.slot_].get() != &control) {
        return;
    }
    std::unique_ptr<PanelControl> moved = std::move(d->controls[control.slot_]);
    if (top) {
        ++d->gaps;
        d->controls.push_back(std::move(moved));
        control.slot_ = d->controls.size() - 1;
    } else {
        d->controls[control.slot_] = nullptr;
        ++d->gaps;
        d->Compact();
        d->controls.insert(d->controls.begin(), std::move(moved));
        for (std::size_t i = 0; i < d->controls.size(); ++i) {
            d->controls[i]->slot_ = i;
        }
    }
    if (d->gaps * 2 > d->controls.size()) {
        d->Compact();
    }
    const QRegion shown = control.region_;
    d->UpdateRegions(control.geometry_, &control);
    if (top) {
        if (control.region_ != shown) {
            d->Redraw(control);
        }
    } else {
        d->Expose(shown - control.region_);
    }
}

void LedPanel::Remove(PanelControl& control)
{
    if (control.removed_ || control.slot_ >= d->controls.size() ||
        d->controls[control.slot_].get() != &control) {
        return;
    }
    const QRegion shown = control.region_;
    control.removed_ = true;
    control.surface_.Detach();
    if (control.lastMouseControl_) {
        --d->focusable;
        d->UpdateFocusPolicy();
    }
    if (d->grab == &control) {
        d->grab = nullptr;
    }
    if (d->hover == &control) {
        d->hover = nullptr;
        d->ApplyCursor(nullptr);
    }
    if (d->focus == &control) {
        d->SetFocus(nullptr);
    }
    d->byControl.erase(&control.Control());
    d->grid.Erase(&control, control.geometry_);
    d->removed.push_back(std::move(d->controls[control.slot_]));
    ++d->gaps;
    if (d->gaps * 2 > d->controls.size()) {
        d->Compact();
    }
    d->UpdateRegions(control.geometry_);
    control.region_ = QRegion();
    d->Expose(shown);
    d->SchedulePurge();
    emit controlRemoved(&control.Control());  // last: a slot may delete the panel
}

void LedPanel::ControlChanged(PanelControl& control)
{
    if (control.removed_) {
        return;
    }
    Private::Routing routing(*d);  // a slot may delete the panel
    const LedState& s = control.Control().State();
    if (s.MouseControl != control.lastMouseControl_) {
        control.lastMouseControl_ = s.MouseControl;
        d->focusable += s.MouseControl ? 1 : -1;
        d->UpdateFocusPolicy();
        if (!s.MouseControl && d->focus == &control) {
            d->SetFocus(nullptr);
        }
    }
    if (s.Value != control.lastValue_) {
        control.lastValue_ = s.Value;
        emit valueChanged(&control.Control(), s.Value);
    }
}

void LedPanel::CursorChanged(PanelControl& control)
{
    if (d->hover == &control) {
        d->ApplyCursor(&control);
    }
}

// Events --------------------------------------------------------------------------

void LedPanel::paintEvent(QPaintEvent* event)
{
    d->SyncSize();
    QPainter painter(this);
    d->shared.image.Present(painter, event->region());
    // A frame along the focus control's edge while the keyboard moved the
    // window's focus last, as Qt's own controls show it; the cells keep their
    // colours (a style's focus frame may tint what it covers).
    if (hasFocus() && d->focus && d->focus->visible_ &&
        window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(d->focus->geometry_).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void LedPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    d->SyncSize();
}

bool LedPanel::event(QEvent* event)
{
    if (event->type() == kFlushEvent) {
        d->FlushDirty();
        return true;
    }
    switch (event->type()) {
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        d->SyncSize();
        break;
    default: break;
    }
    return QWidget::event(event);
}

void LedPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        d->shared.palette.SetPalette(palette());
        d->shared.current = nullptr;
        d->SyncSize();
        d->Expose(rect());
    }
}

void LedPanel::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (!d->focus) {
        // Tabbing in gives the keys to the lowest control that takes them.
        for (const auto& c : d->controls) {
            if (c && c->lastMouseControl_ && c->visible_) {
                d->SetFocus(c.get());
                break;
            }
        }
    }
    if (d->focus) {
        update(d->focus->geometry_);
    }
}

void LedPanel::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (d->focus) {
        update(d->focus->geometry_);
    }
}

void LedPanel::mousePressEvent(QMouseEvent* event)
{
    PanelControl* target = d->grab ? d->grab : d->TopmostAt(event->position().toPoint());
    if (!target) {
        event->ignore();
        return;
    }
    d->grab = target;
    ControlChanged(*target);  // pointer input may have been switched without a redraw
    if (target->lastMouseControl_) {
        d->SetFocus(target);
        setFocus(Qt::MouseFocusReason);
    }
    if (!target->Enabled()) {
        return;
    }
    Private::Routing routing(*d);
    const QPointF p = d->Local(*target, *event);
    target->Control().OnMouseDown(ButtonState(event->button()), ShiftState(event->modifiers()),
                                  float(p.x()), float(p.y()));
}

void LedPanel::mouseMoveEvent(QMouseEvent* event)
{
    PanelControl* target = d->grab ? d->grab : d->TopmostAt(event->position().toPoint());
    if (target != d->hover) {
        d->hover = target;
        d->ApplyCursor(target);
    }
    if (!target || !target->Enabled()) {
        return;
    }
    Private::Routing routing(*d);
    const QPointF p = d->Local(*target, *event);
    target->Control().OnMouseMove(ButtonState(event->buttons()), ShiftState(event->modifiers()),
                                  float(p.x()), float(p.y()));
}

void LedPanel::mouseReleaseEvent(QMouseEvent* event)
{
    PanelControl* target = d->grab;
    if (event->buttons() == Qt::NoButton) {
        d->grab = nullptr;
    }
    if (!target) {
        event->ignore();
        return;
    }
    if (!target->Enabled()) {
        return;
    }
    Private::Routing routing(*d);
    const QPointF p = d->Local(*target, *event);
    target->Control().OnMouseUp(ButtonState(event->button()), ShiftState(event->modifiers()),
                                float(p.x()), float(p.y()));
}

void LedPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click reports the double click only.
    PanelControl* target = d->grab ? d->grab : d->TopmostAt(event->position().toPoint());
    if (!target) {
        event->ignore();
        return;
    }
    d->grab = target;
    if (!target->Enabled()) {
        return;
    }
    Private::Routing routing(*d);
    target->Control().OnDblClick();
}

void LedPanel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (!d->grab) {
        d->hover = nullptr;
        d->ApplyCursor(nullptr);
    }
}

// The controls use no key themselves: after their events every key goes on to
// the parent, unless a handler took it by setting its code to 0.
void LedPanel::keyPressEvent(QKeyEvent* event)
{
    PanelControl* target = d->focus;
    if (!target || !target->Enabled()) {
        event->ignore();
        return;
    }
    Private::Routing routing(*d);
    KeyWatch watch(target->Control());
    target->Control().OnKeyDown(VirtualKeyCode(event->key(), event->modifiers()),
                                ShiftState(event->modifiers()));
    for (const std::int16_t unit : KeyAsciiUnits(event->text())) {
        target->Control().OnKeyPress(unit);
    }
    if (!watch.taken && !target->Removed()) {
        // Then the arrow keys step a bar and Home and End go to its ends.
        if (const auto next = SteppedValue(target->Control(), target->Enabled(), event->key(),
                                           event->modifiers())) {
            target->Control().SetValueFromKeyboard(*next);
            event->accept();
            return;
        }
    }
    event->setAccepted(watch.taken);
}

void LedPanel::keyReleaseEvent(QKeyEvent* event)
{
    PanelControl* target = d->focus;
    if (!target || !target->Enabled() || event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    Private::Routing routing(*d);
    KeyWatch watch(target->Control());
    target->Control().OnKeyUp(VirtualKeyCode(event->key(), event->modifiers()),
                              ShiftState(event->modifiers()));
    event->setAccepted(watch.taken);
}

void LedPanel::inputMethodEvent(QInputMethodEvent* event)
{
    PanelControl* target = d->focus;
    if (target && target->Enabled()) {
        Private::Routing routing(*d);
        for (const std::int16_t unit : KeyAsciiUnits(event->commitString())) {
            target->Control().OnKeyPress(unit);
        }
    }
    event->accept();
}

}  // namespace orv

extern "C" orv::ControlPanel* OrvLedCreatePanel(QWidget* parent)
{
    return new orv::LedPanel(parent);
}
