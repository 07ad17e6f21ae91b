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
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <atomic>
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
    std::vector<std::unique_ptr<PanelControl>>::iterator Slot(const PanelControl& control);
    void SyncSize();
    void UpdateRegions(const QRect& area);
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
    std::vector<std::unique_ptr<PanelControl>> controls;  // bottom to top
    std::unordered_map<const LedControl*, PanelControl*> byControl;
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
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        if ((*it)->visible_ && (*it)->geometry_.contains(pos)) {
            return it->get();
        }
    }
    return nullptr;
}

std::vector<std::unique_ptr<PanelControl>>::iterator LedPanel::Private::Slot(
    const PanelControl& control)
{
    return std::find_if(controls.begin(), controls.end(),
                        [&](const auto& c) { return c.get() == &control; });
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
void LedPanel::Private::UpdateRegions(const QRect& area)
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        PanelControl& c = *controls[i];
        if (!c.geometry_.intersects(area) && !c.region_.boundingRect().intersects(area)) {
            continue;
        }
        QRegion region;
        if (c.visible_ && !c.geometry_.isEmpty()) {
            region = c.geometry_;
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const PanelControl& above = *controls[j];
                if (above.visible_ && above.geometry_.intersects(c.geometry_)) {
                    region -= above.geometry_;
                }
            }
        }
        if (region != c.region_) {
            c.region_ = std::move(region);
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
    for (const auto& c : controls) {
        if (c->Started() && c->region_.boundingRect().intersects(box) &&
            c->region_.intersects(inside)) {
            redraw.push_back(c.get());
            background -= c->region_;
        }
    }
    FillBackground(background);
    for (PanelControl* c : redraw) {
        c->control_.RedrawAll();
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
        control.control_.RedrawAll();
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
    // Rectangle by rectangle: Qt adds a rectangle to the frame's dirty region
    // far faster than a region.
    d->shared.image.SetRefreshHandler([this](const QRegion& region) {
        for (const QRect& rect : region) {
            update(rect);
        }
    });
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

int LedPanel::controlCount() const { return int(d->controls.size()); }

LedControl& LedPanel::control(int index) { return d->controls.at(std::size_t(index))->Control(); }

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
    d->byControl.emplace(&created.Control(), &created);
    d->UpdateRegions(placed);
    d->FillBackground(created.region_);
    return &created;
}

void LedPanel::RemoveControl(WindowlessControl* control)
{
    const auto it = std::find_if(d->controls.begin(), d->controls.end(),
                                 [&](const auto& c) { return c.get() == control; });
    if (it != d->controls.end()) {
        Remove(**it);
    }
}

std::size_t LedPanel::ControlCount() const { return d->controls.size(); }

WindowlessControl* LedPanel::ControlAt(std::size_t index)
{
    return index < d->controls.size() ? d->controls[index].get() : nullptr;
}

// What controls ask of their panel ------------------------------------------------

void LedPanel::Reshape(PanelControl& control, const QRect& geometry)
{
    d->SyncSize();
    const QRect old = control.geometry_;
    const QRegion shown = control.region_;
    control.geometry_ = geometry;
    d->UpdateRegions(old.united(geometry));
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
    d->UpdateRegions(control.geometry_);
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
    const auto it = d->Slot(control);
    if (it == d->controls.end()) {
        return;
    }
    std::unique_ptr<PanelControl> moved = std::move(*it);
    d->controls.erase(it);
    d->controls.insert(top ? d->controls.end() : d->controls.begin(), std::move(moved));
    const QRegion shown = control.region_;
    d->UpdateRegions(control.geometry_);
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
    const auto it = d->Slot(control);
    if (it == d->controls.end()) {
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
    d->removed.push_back(std::move(*it));
    d->controls.erase(it);
    d->UpdateRegions(control.geometry_);
    control.region_ = QRegion();
    d->Expose(shown);
    d->SchedulePurge();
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
    if (hasFocus() && d->focus && d->focus->visible_) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = d->focus->geometry_;
        // Shown however the focus came, since nothing else shows it.
        option.state |= QStyle::State_KeyboardFocusChange;
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void LedPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    d->SyncSize();
}

bool LedPanel::event(QEvent* event)
{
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
            if (c->lastMouseControl_ && c->visible_) {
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
