/*
 * Presents an LED indicator control to QML as a painted item. The control draws into a persistent
 * ImageSurface, seen through a PaletteSurface that resolves system colours. The image reports
 * refreshed regions as item updates, and paint copies the changed part into the scene. Property
 * changes from QML go through Private::Apply: between classBegin and componentComplete they are
 * queued, then run in rank order. Run catches failures and captured message boxes as
 * errorOccurred, and Sync compares a snapshot of the control's state with the last one to emit the
 * NOTIFY signals. Mouse, hover, touch and key events go to the control, and its events come back
 * through OnEvent as QML signals.
 */
#include "quick/led_indicator.h"

#include "common/failure.h"
#include "control/key_codes.h"
#include "control/led_control.h"
#include "control/led_layout.h"
#include "control/led_palette_surface.h"
#include "control/led_qt_conversions.h"
#include "control/led_widget.h"
#include "library/library_file.h"
#include "library/record_transfer.h"
#include "platform/image_surface.h"
#include "platform/services.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QQmlContext>
#include <QQuickWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace orv {
namespace {

// Placement on forms is in twips, at 15 twips to a pixel, as in a widget.
constexpr double kTwipsPerPixel = 15.0;

// The cursor of each mouse-pointer code from 0 to 15; 99 is the control's icon.
constexpr std::array<Qt::CursorShape, 16> kCursors = {
    Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
    Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
    Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
    Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor,
};

// A Failure is reported by the standard description of its code, not by its own message. For
// example, Overflow thrown by Variant::ToInteger shows the Overflow description without the
// numbers. Other exceptions show what().
QString Describe(const std::exception& failure)
{
    const auto* f = dynamic_cast<const Failure*>(&failure);
    const std::string_view text =
        f ? StandardDescription(f->code()) : std::string_view(failure.what());
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Returns an invalid QVariant when there is no picture or the picture holds no image, so QML sees
// an unset value.
QVariant ImageOf(const PicturePtr& picture)
{
    return HasImage(picture) ? QVariant(picture->image()) : QVariant();
}

// Takes the count setters' message boxes while QML changes the control.
class CapturedMessages final : public MessageBoxService {
public:
    // Always answers Ok, so the code that asked goes on as if the box had been acknowledged. The
    // text is kept so that Run can emit it.
    MessageResult Show(const QString& text, const QString&, MessageIcon, MessageButtons) override
    {
        texts.push_back(text);
        return MessageResult::Ok;
    }
    QStringList texts;
};

// Pictures are compared by address, so installing another picture object counts as a change even
// when the images match.
struct StyleLook {
    OleColor on = 0;
    OleColor off = 0;
    const Picture* onPicture = nullptr;
    const Picture* offPicture = nullptr;
    std::int32_t shape = 0;
    std::int32_t library = 0;
    bool operator==(const StyleLook&) const = default;
};

struct CaptionLook {
    QString text;
    OleColor color = 0;
    std::int32_t fontID = 0;
    double x = 0;
    double y = 0;
    bool operator==(const CaptionLook&) const = default;
};

// What the item reports of the control's state; compared after every change
// to emit the NOTIFY signals.
struct Observed {
    std::int32_t value = 0;
    std::int32_t ledNum = 0;
    std::int32_t ledWidth = 0;
    std::int32_t ledHeight = 0;
    std::int32_t ledID = 0;
    std::int32_t styleID = 0;
    std::int32_t captionID = 0;
    std::int32_t fontID = 0;
    std::int32_t ledStyle = 0;
    std::int32_t sizeMode = 0;
    bool mouseControl = false;
    // style, caption and font record the entry at the current cursor, so Sync can tell that the
    // look under a cursor changed without the cursor moving.
    StyleLook style;
    std::optional<CaptionLook> caption;
    const Font* font = nullptr;
};

// Returns nullptr for a negative or past-end index, so a cursor outside the list reads as absent
// instead of failing.
template <typename T>
const T* At(const std::vector<T>& items, std::int32_t index)
{
    return index >= 0 && std::size_t(index) < items.size() ? &items[std::size_t(index)] : nullptr;
}

// Rounds half away from zero and clamps to the image limits: -3.2 gives 0, and 10.5 gives 11.
int PixelsOf(double length)
{
    return std::clamp(int(std::lround(length)), 0, ImageSurface::kMaxSide);
}

}  // namespace

// Holds the item's state and receives the control's events and property notifications on its
// behalf.
struct LedIndicator::Private final : EventSink, PropertyNotifySink {
    using Change = std::function<void(LedControl&)>;

    // The members are built in declaration order: the image first, then the surface that wraps it,
    // then the control, which takes the item as its site.
    explicit Private(LedIndicator& owner) : q(owner), image(0, 0), surface(image), control(owner) {}

    // When a change made while the item is created runs: QML sets the
    // properties of one object in no fixed order, yet the modes and counts
    // must come before the cursors, the cursors before what they select, and
    // the value last (a value beyond the default 10 LEDs would be refused).
    enum Rank {
        kModes,
        kCounts,
        kCursors,
        kOther,
        // kValue is last, so a value is set only after LedNum and the modes have been applied.
        kValue
    };

    // A change from QML: run at once, or at the end of the item's creation
    // in the order of its rank, after the configuration.
    void Apply(Change change, Rank rank = kOther)
    {
        // creating is true from classBegin until componentComplete. Outside that window every
        // change runs at once.
        if (creating) {
            deferred.push_back({rank, std::move(change)});
        } else {
            Run(change);
        }
    }
    // Runs a change: no exception leaves, a count setter's message box
    // becomes errorOccurred, and the NOTIFY signals follow.
    void Run(const Change& change);
    // For getters that can throw, such as those reading the element at a cursor. The control is
    // passed non-const to the lambda, and a failure gives fallback instead of reaching QML.
    template <typename T, typename Fn>
    T Read(Fn&& read, T fallback) const
    {
        try {
            return read(const_cast<LedControl&>(control));
        } catch (const std::exception&) {
            return fallback;
        }
    }
    // Runs `change` on element `index` of a cursor property, then puts the
    // cursor back.
    void AtElement(std::int32_t (LedControl::*cursor)() const, std::int32_t count,
                   std::int32_t index, void (LedControl::*setCursor)(std::int32_t), Change change);

    Observed Observe() const;
    void Sync();
    void SyncDevicePixelRatio();
    void UpdateImplicitSize();
    QColor Color(OleColor color) const
    {
        return QColor::fromRgb(ResolveOleColor(color, QGuiApplication::palette()));
    }
    // A picture from QML: an image, or the URL or path of an image file.
    std::optional<PicturePtr> PictureOf(const QVariant& value);
    // A URL or path as a local file name, relative ones resolved against the
    // QML file; empty for a remote URL.
    QString LocalFile(const QUrl& url) const;
    void LoadLook(const QString& look);

    void OnEvent(const EventInfo& event, std::span<Variant> args) override;
    void OnChanged(DispId id) override;

    // running counts nested Runs so that Sync waits for the outermost. settingSize marks a resize
    // the control asked for. syncingEnabled marks an enabled state being pushed into the control.
    // keyTaken records whether a key handler consumed the current key. touchId is the followed
    // touch point, or -1 for none.
    LedIndicator& q;
    ImageSurface image;
    PaletteSurface surface;
    LedControl control;
    Observed last;
    std::vector<std::pair<Rank, Change>> deferred;
    std::optional<QString> pendingLook;
    bool creating = false;
    int running = 0;
    bool settingSize = false;
    bool syncingEnabled = false;
    bool keyTaken = false;
    int touchId = -1;
    QQuickWindow* watchedWindow = nullptr;
    double imageRatio = 1.0;  // the window's device pixel ratio the image was made for
};

// The scope installs the capturing message service only while the change runs, so a count setter's
// box never opens.
void LedIndicator::Private::Run(const Change& change)
{
    CapturedMessages captured;
    QString failure;
    {
        services::Scoped<MessageBoxService> scope(captured);
        // While running is above zero, the Syncs triggered from inside the change by the change
        // hook or OnChanged do nothing; the single Sync below covers them all.
        ++running;
        try {
            change(control);
        } catch (const std::exception& e) {
            failure = Describe(e);
        }
        --running;
    }
    // Sync runs even after a failure, so any part of the change that took effect is still
    // signalled. Captured messages are emitted first, then the failure.
    Sync();
    for (const QString& text : captured.texts) {
        emit q.errorOccurred(text);
    }
    if (!failure.isEmpty()) {
        emit q.errorOccurred(failure);
    }
}

// Checks the index at once against count as read now. An index out of range reports
// SubscriptOutOfRange and queues nothing.
void LedIndicator::Private::AtElement(std::int32_t (LedControl::*cursor)() const,
                                      std::int32_t count, std::int32_t index,
                                      void (LedControl::*setCursor)(std::int32_t), Change change)
{
    if (index < 0 || index >= count) {
        emit q.errorOccurred(Describe(Failure(FailureCode::SubscriptOutOfRange)));
        return;
    }
    // Captures by copy, as it may run later during componentComplete. The cursor is restored on
    // both paths, and a failure is rethrown so that Run reports it.
    Apply([=](LedControl& c) {
        const std::int32_t saved = (c.*cursor)();
        (c.*setCursor)(index);
        try {
            change(c);
        } catch (...) {
            (c.*setCursor)(saved);
            throw;
        }
        (c.*setCursor)(saved);
    });
}

// Elements are read only through At, so a cursor outside a list leaves the defaults in the
// snapshot. A caption is recorded only while CaptionNum is positive.
Observed LedIndicator::Private::Observe() const
{
    const LedState& s = control.State();
    Observed o;
    o.value = control.Value();
    o.ledNum = control.LedNum();
    o.ledWidth = control.LedWidth();
    o.ledHeight = control.LedHeight();
    o.ledID = control.LedID();
    o.styleID = control.StyleID();
    o.captionID = control.CaptionID();
    o.fontID = control.FontID();
    o.sizeMode = control.SizeMode();
    o.mouseControl = control.MouseControl();
    if (const std::int32_t* style = At(s.LedStyleIDs(), o.ledID)) {
        o.ledStyle = *style;
    }
    if (const StyleEntry* style = At(s.Styles(), o.styleID)) {
        o.style = {style->OnColor,          style->OffColor, style->OnPicture.get(),
                   style->OffPicture.get(), style->Shape,    style->Library};
    }
    if (control.CaptionNum() > 0) {
        if (const CaptionEntry* caption = At(s.Captions(), o.captionID)) {
            o.caption =
                CaptionLook{caption->Text, caption->Color, caption->FontID, caption->X, caption->Y};
        }
    }
    if (const FontPtr* font = At(s.Fonts(), o.fontID)) {
        o.font = font->get();
    }
    return o;
}

// Compares against the snapshot of the previous Sync. The snapshot is replaced before any signal
// is emitted, so a handler that changes the control again is compared with the new state.
void LedIndicator::Private::Sync()
{
    if (running > 0) {
        return;
    }
    const Observed now = Observe();
    const Observed before = std::exchange(last, now);
    // The item takes focus by Tab only while MouseControl is on.
    if (now.mouseControl != before.mouseControl) {
        q.setActiveFocusOnTab(now.mouseControl);
    }
    UpdateImplicitSize();
    // q is captured by name, as in OnEvent.
    const auto notify = [&q = q](std::int32_t next, std::int32_t previous,
                                 void (LedIndicator::*signal)(int)) {
        if (next != previous) {
            emit(q.*signal)(next);
        }
    };
    notify(now.value, before.value, &LedIndicator::valueChanged);
    notify(now.ledNum, before.ledNum, &LedIndicator::ledNumChanged);
    notify(now.ledWidth, before.ledWidth, &LedIndicator::ledWidthChanged);
    notify(now.ledHeight, before.ledHeight, &LedIndicator::ledHeightChanged);
    notify(now.ledID, before.ledID, &LedIndicator::ledIDChanged);
    notify(now.styleID, before.styleID, &LedIndicator::styleIDChanged);
    notify(now.captionID, before.captionID, &LedIndicator::captionIDChanged);
    notify(now.fontID, before.fontID, &LedIndicator::fontIDChanged);
    // ledStyleID reads the element at LedID, so moving the cursor alone also signals it. The same
    // holds for style, caption and font below.
    if (now.ledStyle != before.ledStyle || now.ledID != before.ledID) {
        emit q.ledStyleIDChanged(now.ledStyle);
    }
    if (now.style != before.style || now.styleID != before.styleID) {
        emit q.styleChanged();
    }
    if (now.caption != before.caption || now.captionID != before.captionID) {
        emit q.captionChanged();
    }
    if (now.font != before.font || now.fontID != before.fontID) {
        emit q.ledFontChanged();
    }
}

// The size that shows every LED at LedWidth x LedHeight with the frame, for
// layouts and for an item given no size. In SizeMode ByControl the LEDs follow
// the item's size, so the implicit size stays where it was.
void LedIndicator::Private::UpdateImplicitSize()
{
    // Until the control is initialised there is nothing to measure.
    if (!IsInitialised(control.State()) || control.SizeMode() == 2) {
        return;
    }
    try {
        const ClientSize size = NeededClientSize(control.State());
        q.setImplicitSize(PixelsOf(size.width), PixelsOf(size.height));
    } catch (const Failure&) {
        // A row too large for the arithmetic keeps the last size.
    }
}

QString LedIndicator::Private::LocalFile(const QUrl& url) const
{
    QUrl resolved = url;
    if (const QQmlContext* context = qmlContext(&q)) {
        resolved = context->resolvedUrl(url);
    }
    // The fragment is dropped here; LoadLook reads it separately as a record number.
    resolved.setFragment({});
    if (resolved.scheme() == QLatin1String("qrc")) {
        return QLatin1Char(':') + resolved.path();
    }
    if (resolved.isLocalFile()) {
        return resolved.toLocalFile();
    }
    // Text with no scheme is taken as a plain path. Any other scheme, such as http, gives an empty
    // name.
    return resolved.scheme().isEmpty() ? resolved.path() : QString();
}

std::optional<PicturePtr> LedIndicator::Private::PictureOf(const QVariant& value)
{
    // An image given directly from QML is used as it is.
    if (value.metaType().id() == QMetaType::QImage) {
        return MakePicture(value.value<QImage>());
    }
    // An unset, null or empty value makes an empty picture, which clears the property.
    if (!value.isValid() || value.isNull() || value.toString().isEmpty()) {
        return MakePicture(QImage());
    }
    const QString file = LocalFile(value.toUrl());
    QImage picture(file);
    // For example, a missing file or a remote URL, whose empty file name loads nothing, reports
    // the error and returns nullopt, so the setter leaves the property alone.
    if (picture.isNull()) {
        emit q.errorOccurred(QStringLiteral("cannot read the picture %1").arg(value.toString()));
        return std::nullopt;
    }
    return MakePicture(std::move(picture));
}

// A look is JSON text starting with '{', an .orv library file with an optional #n record number,
// or any other property bag file. Blank text does nothing.
void LedIndicator::Private::LoadLook(const QString& look)
{
    const QString text = look.trimmed();
    if (text.isEmpty()) {
        return;
    }
    try {
        if (text.startsWith(QLatin1Char('{'))) {
            control.ReadProperties(PropertyBag::FromJson(text.toUtf8()));
        } else {
            const QUrl url(text);
            const QString file = LocalFile(url);
            if (file.isEmpty()) {
                throw std::runtime_error("a look loads from a local file only: " +
                                         text.toStdString());
            }
            if (QFileInfo(file).suffix().compare(QLatin1String("orv"), Qt::CaseInsensitive) == 0) {
                // For example, looks.orv#3 reads record 3, and looks.orv reads record 0, because
                // an empty fragment reads 0. looks.orv#x is refused.
                bool numbered = false;
                const uint index = url.fragment().toUInt(&numbered);
                if (url.hasFragment() && !numbered) {
                    throw std::runtime_error("no record " + url.fragment().toStdString() + " in " +
                                             file.toStdString());
                }
                const LibraryRecord record = ReadRecord(file.toStdString(), index);
                // Message boxes raised while the record is applied are captured, and the first one
                // becomes the failure reported below.
                CapturedMessages captured;
                services::Scoped<MessageBoxService> scope(captured);
                ApplyToControl(control, record);
                if (!captured.texts.isEmpty()) {
                    throw std::runtime_error(captured.texts.front().toStdString());
                }
            } else {
                control.ReadProperties(PropertyBag::Load(file.toStdString()));
            }
        }
    } catch (const std::exception& e) {
        // Parts applied before a failure are still signalled. controlChanged follows only a
        // complete load.
        Sync();
        emit q.errorOccurred(QString::fromUtf8(e.what()));
        return;
    }
    Sync();
    emit q.controlChanged();
}

// For pointer events, args holds the button state, the shift state, then x and y. For key down and
// up, it holds the key code and the shift state, and for key press only the character code.
void LedIndicator::Private::OnEvent(const EventInfo& event, std::span<Variant> args)
{
    // q is captured by name: GCC's vptr check misreads q.*signal through an
    // implicitly captured this.
    const auto pointer = [&q = q, args](void (LedIndicator::*signal)(int, int, QPointF)) {
        const QPointF pos(args[2].ToDouble(), args[3].ToDouble());
        emit(q.*signal)(int(ButtonsFromState(args[0].ToLong())),
                        int(ModifiersFromShift(args[1].ToLong())), pos);
    };
    // A handler may change the code; later sinks see the change.
    const auto key = [&q = q, args](void (LedIndicator::*signal)(LedKeyEvent*),
                                    Qt::KeyboardModifiers modifiers) {
        // args is captured by value, but the span still refers to the control's arguments, so
        // writing code here changes what the control sees.
        Variant& code = args[0];
        LedKeyEvent keyEvent(code.ToLong(), modifiers);
        emit(q.*signal)(&keyEvent);
        if (keyEvent.key() != code.ToLong()) {
            // The changed key is written back as a 16-bit Integer.
            code = Variant::Integer(std::int16_t(keyEvent.key()));
        }
        // A handler that sets the key to 0 takes the key.
        return keyEvent.key() == 0;
    };
    bool taken = false;
    switch (event.id) {
    case 1: emit q.changed(); break;
    case 2: emit q.doubleClicked(); break;
    case 3: taken = key(&LedIndicator::keyDown, ModifiersFromShift(args[1].ToLong())); break;
    case 4: taken = key(&LedIndicator::keyPressed, {}); break;
    case 5: taken = key(&LedIndicator::keyUp, ModifiersFromShift(args[1].ToLong())); break;
    case 6: pointer(&LedIndicator::mousePressed); break;
    case 7: pointer(&LedIndicator::mouseMoved); break;
    case 8: pointer(&LedIndicator::mouseReleased); break;
    default: break;
    }
    // Accumulated over all events of one key, as keyPressEvent may raise KeyDown and several
    // KeyPress events.
    keyTaken = keyTaken || taken;
}

// An unknown DispId means the change cannot be pinned to one property, so QML is told to reread
// the whole control.
void LedIndicator::Private::OnChanged(DispId id)
{
    Sync();
    if (id == kDispIdUnknown) {
        emit q.controlChanged();
    }
}

// The sinks are connected before InitProperties so that its events and notifications arrive. The
// snapshot is taken afterwards, so the initial values raise no NOTIFY signals.
LedIndicator::LedIndicator(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    d = std::make_unique<Private>(*this);
    setOpaquePainting(true);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    setAcceptHoverEvents(true);  // moves without a button reach the control too
    setAcceptTouchEvents(true);
    d->surface.SetPalette(QGuiApplication::palette());
    // Each rectangle the control refreshes becomes an item update, and paint then receives it as
    // its clip.
    d->image.SetRefreshHandler([this](const QRegion& region) {
        for (const QRect& rect : region) {
            update(rect);
        }
    });
    d->control.ConnectEvents(d.get());
    d->control.ConnectNotifications(d.get());
    d->control.InitProperties();
    d->last = d->Observe();
    setActiveFocusOnTab(d->last.mouseControl);
    d->UpdateImplicitSize();
    // The hook is installed last, once the snapshot it compares against exists.
    d->control.SetChangeHook([this] { d->Sync(); });
}

// The hook and sinks are detached before Terminate, so the control's shutdown no longer calls back
// into the item being destroyed.
LedIndicator::~LedIndicator()
{
    if (d->watchedWindow) {
        d->watchedWindow->removeEventFilter(this);
    }
    d->control.SetChangeHook({});
    d->control.DisconnectEvents(d.get());
    d->control.DisconnectNotifications(d.get());
    d->control.Terminate();
}

LedControl& LedIndicator::Control() noexcept { return d->control; }

void LedIndicator::classBegin()
{
    QQuickPaintedItem::classBegin();
    d->creating = true;
}

// The configuration is applied first, then the queued property changes. stable_sort keeps changes
// of the same rank in the order QML made them. Each change runs on its own, so one that fails does
// not stop the rest.
void LedIndicator::componentComplete()
{
    d->creating = false;
    if (d->pendingLook) {
        d->LoadLook(*std::exchange(d->pendingLook, std::nullopt));
    }
    auto deferred = std::exchange(d->deferred, {});
    std::stable_sort(deferred.begin(), deferred.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& change : deferred) {
        d->Run(change.second);
    }
    QQuickPaintedItem::componentComplete();
}

// The control's persistent properties as JSON text, the form that setConfiguration accepts back.
QString LedIndicator::configuration() const
{
    PropertyBag bag;
    try {
        d->control.WriteProperties(bag);
    } catch (const std::exception&) {
        return {};  // writing goes on past failing steps; nothing else reaches here
    }
    return QString::fromUtf8(bag.ToJson());
}

// During creation only the last look given is kept; componentComplete applies it before the queued
// properties.
void LedIndicator::setConfiguration(const QString& look)
{
    if (d->creating) {
        d->pendingLook = look;
    } else {
        d->LoadLook(look);
    }
}

// Reads --------------------------------------------------------------------------

#define ORV_MODE(Type, Getter) Type(ModeFromLong<LedWidget::Type>(d->control.Getter()))

bool LedIndicator::mouseControl() const { return d->control.MouseControl(); }
QVariant LedIndicator::mouseIcon() const { return ImageOf(d->control.MouseIcon()); }
int LedIndicator::mousePointer() const { return d->control.MousePointer(); }
bool LedIndicator::autoRedraw() const { return d->control.AutoRedraw(); }
LedIndicator::SizeMode LedIndicator::sizeMode() const { return ORV_MODE(SizeMode, SizeMode); }
LedIndicator::ValueMode LedIndicator::valueMode() const { return ORV_MODE(ValueMode, ValueMode); }
LedIndicator::Orientation LedIndicator::orientation() const
{
    return ORV_MODE(Orientation, Orientation);
}
LedIndicator::Direction LedIndicator::direction() const { return ORV_MODE(Direction, Direction); }
int LedIndicator::borderWidth() const { return d->control.BorderWidth(); }
QColor LedIndicator::borderColor() const { return d->Color(d->control.BorderColor()); }
LedIndicator::LineStyle LedIndicator::outLineStyle() const
{
    return ORV_MODE(LineStyle, OutLineStyle);
}
LedIndicator::LineStyle LedIndicator::inLineStyle() const
{
    return ORV_MODE(LineStyle, InLineStyle);
}
QColor LedIndicator::borderLight() const { return d->Color(d->control.BorderLight()); }
QColor LedIndicator::borderShadow() const { return d->Color(d->control.BorderShadow()); }
int LedIndicator::outLineWidth() const { return d->control.OutLineWidth(); }
int LedIndicator::inLineWidth() const { return d->control.InLineWidth(); }
int LedIndicator::posX() const { return d->control.PosX(); }
int LedIndicator::posY() const { return d->control.PosY(); }
QColor LedIndicator::backColor() const { return d->Color(d->control.BackColor()); }
QVariant LedIndicator::backPicture() const { return ImageOf(d->control.State().BackPicture); }
int LedIndicator::ledWidth() const { return d->control.LedWidth(); }
int LedIndicator::ledHeight() const { return d->control.LedHeight(); }
int LedIndicator::ledSeparation() const { return d->control.LedSeparation(); }
int LedIndicator::value() const { return d->control.Value(); }
int LedIndicator::fontNum() const { return d->control.FontNum(); }
int LedIndicator::fontID() const { return d->control.FontID(); }
QFont LedIndicator::ledFont() const { return ledFontAt(fontID()); }
int LedIndicator::styleNum() const { return d->control.StyleNum(); }
int LedIndicator::styleID() const { return d->control.StyleID(); }
// The style readers go through Read and give 0 when StyleID is outside the styles.
int LedIndicator::styleLibrary() const
{
    return d->Read([](LedControl& c) { return c.StyleLibrary(); }, 0);
}
LedIndicator::StyleShape LedIndicator::styleShape() const
{
    return StyleShape(ModeFromLong<LedWidget::StyleShape>(
        d->Read([](LedControl& c) { return c.StyleShape(); }, 0)));
}
// Gives an invalid QVariant when StyleID is outside the styles.
QVariant LedIndicator::styleOffPicture() const
{
    const StyleEntry* style = At(d->control.State().Styles(), styleID());
    return style ? ImageOf(style->OffPicture) : QVariant();
}
QVariant LedIndicator::styleOnPicture() const
{
    const StyleEntry* style = At(d->control.State().Styles(), styleID());
    return style ? ImageOf(style->OnPicture) : QVariant();
}
QColor LedIndicator::styleOffColor() const { return styleOffColorAt(styleID()); }
QColor LedIndicator::styleOnColor() const { return styleOnColorAt(styleID()); }
int LedIndicator::ledNum() const { return d->control.LedNum(); }
int LedIndicator::ledID() const { return d->control.LedID(); }
// The style of the LED at the LedID cursor; 0 when the cursor is outside.
int LedIndicator::ledStyleID() const { return ledStyle(ledID()); }
int LedIndicator::captionNum() const { return d->control.CaptionNum(); }
int LedIndicator::captionID() const { return d->control.CaptionID(); }
QString LedIndicator::captionText() const
{
    return d->Read([](LedControl& c) { return c.CaptionText(); }, QString());
}
QColor LedIndicator::captionColor() const
{
    return d->Color(d->Read([](LedControl& c) { return c.CaptionColor(); }, OleColor(0)));
}
int LedIndicator::captionFontID() const
{
    return d->Read([](LedControl& c) { return c.CaptionFontID(); }, 0);
}
double LedIndicator::captionX() const
{
    return d->Read([](LedControl& c) { return c.CaptionX(); }, 0.0);
}
double LedIndicator::captionY() const
{
    return d->Read([](LedControl& c) { return c.CaptionY(); }, 0.0);
}

#undef ORV_MODE

// Changes ------------------------------------------------------------------------

void LedIndicator::setValue(int value)
{
    d->Apply([value](LedControl& c) { c.SetValue(value); }, Private::kValue);
}

// refresh and showAbout run at once, even during creation, instead of being queued.
void LedIndicator::refresh()
{
    d->Run([](LedControl& c) { c.Refresh(); });
}

void LedIndicator::showAbout()
{
    d->Run([](LedControl& c) { c.ShowAbout(); });
}

// The value is captured by copy, as the change may run after the setter returns.
#define ORV_RANKED_SETTER(name, Type, call, rank)                                                  \
    void LedIndicator::name(Type v)                                                                \
    {                                                                                              \
        d->Apply([v](LedControl& c) { c.call; }, rank);                                            \
    }
#define ORV_SETTER(name, Type, call) ORV_RANKED_SETTER(name, Type, call, Private::kOther)

// When ToOleColor gives no value, the setter does nothing.
#define ORV_COLOR_SETTER(name, Setter)                                                             \
    void LedIndicator::name(const QColor& color)                                                   \
    {                                                                                              \
        if (const auto ole = ToOleColor(color)) {                                                  \
            d->Apply([v = *ole](LedControl& c) { c.Setter(v); });                                  \
        }                                                                                          \
    }

// A picture that cannot be read was already reported by PictureOf, and the property is left
// unchanged.
#define ORV_PICTURE_SETTER(name, Setter)                                                           \
    void LedIndicator::name(const QVariant& picture)                                               \
    {                                                                                              \
        if (auto p = d->PictureOf(picture)) {                                                      \
            d->Apply([v = *p](LedControl& c) { c.Setter(v); });                                    \
        }                                                                                          \
    }

// The ranks used: SizeMode and ValueMode are modes; FontNum, StyleNum, LedNum and CaptionNum are
// counts; FontID, StyleID, LedID and CaptionID are cursors. Everything else except Value runs with
// kOther.
ORV_SETTER(setMouseControl, bool, SetMouseControl(v))
ORV_PICTURE_SETTER(setMouseIcon, SetMouseIcon)
ORV_SETTER(setMousePointer, int, SetMousePointer(v))
ORV_SETTER(setAutoRedraw, bool, SetAutoRedraw(v))
ORV_RANKED_SETTER(setSizeMode, SizeMode, SetSizeMode(ModeToLong(v)), Private::kModes)
ORV_RANKED_SETTER(setValueMode, ValueMode, SetValueMode(ModeToLong(v)), Private::kModes)
ORV_SETTER(setOrientation, Orientation, SetOrientation(ModeToLong(v)))
ORV_SETTER(setDirection, Direction, SetDirection(ModeToLong(v)))
ORV_SETTER(setBorderWidth, int, SetBorderWidth(v))
ORV_COLOR_SETTER(setBorderColor, SetBorderColor)
ORV_SETTER(setOutLineStyle, LineStyle, SetOutLineStyle(ModeToLong(v)))
ORV_SETTER(setInLineStyle, LineStyle, SetInLineStyle(ModeToLong(v)))
ORV_COLOR_SETTER(setBorderLight, SetBorderLight)
ORV_COLOR_SETTER(setBorderShadow, SetBorderShadow)
ORV_SETTER(setOutLineWidth, int, SetOutLineWidth(v))
ORV_SETTER(setInLineWidth, int, SetInLineWidth(v))
ORV_SETTER(setPosX, int, SetPosX(v))
ORV_SETTER(setPosY, int, SetPosY(v))
ORV_COLOR_SETTER(setBackColor, SetBackColor)
ORV_PICTURE_SETTER(setBackPicture, SetBackPicture)
ORV_SETTER(setLedWidth, int, SetLedWidth(v))
ORV_SETTER(setLedHeight, int, SetLedHeight(v))
ORV_SETTER(setLedSeparation, int, SetLedSeparation(v))
ORV_RANKED_SETTER(setFontNum, int, SetFontNum(v), Private::kCounts)
ORV_RANKED_SETTER(setFontID, int, SetFontID(v), Private::kCursors)
ORV_RANKED_SETTER(setStyleNum, int, SetStyleNum(v), Private::kCounts)
ORV_RANKED_SETTER(setStyleID, int, SetStyleID(v), Private::kCursors)
ORV_SETTER(setStyleLibrary, int, SetStyleLibrary(v))
ORV_SETTER(setStyleShape, StyleShape, SetStyleShape(ModeToLong(v)))
ORV_PICTURE_SETTER(setStyleOffPicture, SetStyleOffPicture)
ORV_PICTURE_SETTER(setStyleOnPicture, SetStyleOnPicture)
ORV_COLOR_SETTER(setStyleOffColor, SetStyleOffColor)
ORV_COLOR_SETTER(setStyleOnColor, SetStyleOnColor)
ORV_RANKED_SETTER(setLedNum, int, SetLedNum(v), Private::kCounts)
ORV_RANKED_SETTER(setLedID, int, SetLedID(v), Private::kCursors)
ORV_SETTER(setLedStyleID, int, SetLedStyleID(v))
ORV_RANKED_SETTER(setCaptionNum, int, SetCaptionNum(v), Private::kCounts)
ORV_RANKED_SETTER(setCaptionID, int, SetCaptionID(v), Private::kCursors)
ORV_SETTER(setCaptionText, const QString&, SetCaptionText(v))
ORV_COLOR_SETTER(setCaptionColor, SetCaptionColor)
ORV_SETTER(setCaptionFontID, int, SetCaptionFontID(v))
ORV_SETTER(setCaptionX, double, SetCaptionX(v))
ORV_SETTER(setCaptionY, double, SetCaptionY(v))

#undef ORV_SETTER
#undef ORV_RANKED_SETTER
#undef ORV_COLOR_SETTER
#undef ORV_PICTURE_SETTER

void LedIndicator::setLedFont(const QFont& font) { setLedFontAt(fontID(), font); }

// Direct forms -------------------------------------------------------------------

int LedIndicator::ledStyle(int led) const
{
    // Gives 0 for an index outside the list or not below LedNum.
    const std::int32_t* style = At(d->control.State().LedStyleIDs(), led);
    return style && led < ledNum() ? *style : 0;
}

// Sets the style of one LED without moving LedID: the cursor is moved to led, set, and put back.
void LedIndicator::setLedStyle(int led, int style)
{
    d->AtElement(&LedControl::LedID, ledNum(), led, &LedControl::SetLedID,
                 [style](LedControl& c) { c.SetLedStyleID(style); });
}

QColor LedIndicator::styleOnColorAt(int style) const
{
    const StyleEntry* entry = At(d->control.State().Styles(), style);
    return entry ? d->Color(entry->OnColor) : QColor();
}

QColor LedIndicator::styleOffColorAt(int style) const
{
    const StyleEntry* entry = At(d->control.State().Styles(), style);
    return entry ? d->Color(entry->OffColor) : QColor();
}

// A colour with no OLE form leaves that side of the style unchanged and still sets the other.
void LedIndicator::setStyleColors(int style, const QColor& on, const QColor& off)
{
    d->AtElement(&LedControl::StyleID, styleNum(), style, &LedControl::SetStyleID,
                 [onColor = ToOleColor(on), offColor = ToOleColor(off)](LedControl& c) {
                     if (onColor) {
                         c.SetStyleOnColor(*onColor);
                     }
                     if (offColor) {
                         c.SetStyleOffColor(*offColor);
                     }
                 });
}

// Both pictures are resolved first, so one that cannot be read leaves both unchanged.
void LedIndicator::setStylePictures(int style, const QVariant& on, const QVariant& off)
{
    const auto onPicture = d->PictureOf(on);
    const auto offPicture = d->PictureOf(off);
    if (!onPicture || !offPicture) {
        return;
    }
    d->AtElement(&LedControl::StyleID, styleNum(), style, &LedControl::SetStyleID,
                 [onP = *onPicture, offP = *offPicture](LedControl& c) {
                     c.SetStyleOnPicture(onP);
                     c.SetStyleOffPicture(offP);
                 });
}

void LedIndicator::setStyleShapeAt(int style, StyleShape shape)
{
    d->AtElement(&LedControl::StyleID, styleNum(), style, &LedControl::SetStyleID,
                 [shape](LedControl& c) { c.SetStyleShape(ModeToLong(shape)); });
}

void LedIndicator::setStylePreset(int style, int library)
{
    d->AtElement(&LedControl::StyleID, styleNum(), style, &LedControl::SetStyleID,
                 [library](LedControl& c) { c.SetStyleLibrary(library); });
}

// Empty for an index outside the captions or not below CaptionNum.
QString LedIndicator::captionTextAt(int caption) const
{
    const CaptionEntry* entry =
        caption < captionNum() ? At(d->control.State().Captions(), caption) : nullptr;
    return entry ? entry->Text : QString();
}

// The colour is skipped when it has no OLE form; text and position are set in any case.
void LedIndicator::setCaption(int caption, const QString& text, const QColor& color, double x,
                              double y)
{
    d->AtElement(&LedControl::CaptionID, captionNum(), caption, &LedControl::SetCaptionID,
                 [text, ole = ToOleColor(color), x, y](LedControl& c) {
                     c.SetCaptionText(text);
                     if (ole) {
                         c.SetCaptionColor(*ole);
                     }
                     c.SetCaptionX(x);
                     c.SetCaptionY(y);
                 });
}

// An index outside the fonts gives a default QFont. A null slot shows the control's default font,
// a size of zero or less reads as 9 points, and the weight is clamped to Qt's 1 to 1000.
QFont LedIndicator::ledFontAt(int font) const
{
    const FontPtr* slot = font < fontNum() ? At(d->control.State().Fonts(), font) : nullptr;
    if (!slot) {
        return QFont();
    }
    const Font& f = *slot ? **slot : *Font::Default();
    QFont result(f.Name());
    result.setPointSizeF(f.Size() > 0 ? f.Size() : 9.0);
    result.setWeight(QFont::Weight(std::clamp<int>(f.Weight(), 1, 1000)));
    result.setItalic(f.Italic());
    result.setUnderline(f.Underline());
    result.setStrikeOut(f.Strikethrough());
    return result;
}

// The character set is taken from the font at the cursor, which AtElement has already moved to
// this index.
void LedIndicator::setLedFontAt(int font, const QFont& qfont)
{
    d->AtElement(&LedControl::FontID, fontNum(), font, &LedControl::SetFontID,
                 [qfont](LedControl& c) {
                     FontPtr next = Font::FromQFont(qfont);
                     next->SetCharset(c.Font()->Charset());  // Qt fonts carry no character set
                     c.SetFont(std::move(next));
                 });
}

// Drawing ------------------------------------------------------------------------

// The painter works in the item's logical pixels over a texture of the
// window's device pixels; the image, made at that ratio, goes one image pixel
// to a texture pixel.
void LedIndicator::paint(QPainter* painter)
{
    // The whole area comes from the image's logical size, not the item's, so a copy never reads
    // past the image.
    const QRect all(0, 0, d->image.ScaleWidth(), d->image.ScaleHeight());
    // The painter is clipped to what changed; copy only that.
    const QRect area =
        painter->hasClipping() ? painter->clipBoundingRect().toAlignedRect() & all : all;
    // Without smoothing, each image pixel lands on one texture pixel unfiltered.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    d->image.Present(*painter, area);
    if (hasActiveFocus()) {
        painter->setPen(
            QPen(QGuiApplication::palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        // The half-pixel inset puts the one-pixel dotted line inside the item's bounds.
        painter->drawRect(QRectF(all).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

// The image follows the device pixel ratio of the window the item is in: made
// again at a new one (another window, or the window moved to a screen of
// another scale) and drawn afresh.
void LedIndicator::Private::SyncDevicePixelRatio()
{
    // imageRatio starts at 1.0, so a window at ratio 1 changes nothing. Only a ratio that differs
    // remakes the image and, once the control is initialised, redraws it all.
    const QQuickWindow* window = q.window();
    if (!window || window->effectiveDevicePixelRatio() == imageRatio) {
        return;
    }
    imageRatio = window->effectiveDevicePixelRatio();
    image.SetDevicePixelRatio(imageRatio);
    if (IsInitialised(control.State())) {
        Run([](LedControl& c) { c.RedrawAll(); });
    }
    q.update();
}

// ControlSite --------------------------------------------------------------------

Surface& LedIndicator::DrawingSurface() { return d->surface; }

// The item's size is rounded to whole pixels before scaling: a width of 100.4 gives 100 pixels, or
// 1500 twips.
double LedIndicator::OuterWidthTwips() const { return PixelsOf(width()) * kTwipsPerPixel; }

double LedIndicator::OuterHeightTwips() const { return PixelsOf(height()) * kTwipsPerPixel; }

double LedIndicator::TwipsPerPixelX() const { return kTwipsPerPixel; }

double LedIndicator::TwipsPerPixelY() const { return kTwipsPerPixel; }

// For example, 1500 x 450 twips gives 100 x 30 pixels. The negated test also refuses NaN, and the
// call returns early when both the image and the item already have that size.
void LedIndicator::SetOuterSizeTwips(double width, double height)
{
    const double w = std::round(width / kTwipsPerPixel);
    const double h = std::round(height / kTwipsPerPixel);
    if (!(w >= 0 && h >= 0 && w <= ImageSurface::kMaxSide && h <= ImageSurface::kMaxSide)) {
        throw Failure(FailureCode::InvalidCall, "control size out of range");
    }
    const QSize size{int(w), int(h)};
    if (size == QSize(d->image.ScaleWidth(), d->image.ScaleHeight()) &&
        size == QSize(PixelsOf(this->width()), PixelsOf(this->height()))) {
        return;
    }
    // settingSize keeps geometryChange from resizing again; the image is resized here instead,
    // followed by NotifyResized.
    d->settingSize = true;
    setSize(QSizeF(size));
    d->settingSize = false;
    d->image.Resize(size.width(), size.height());
    NotifyResized();
    update();
}

FontPtr LedIndicator::AmbientFont() { return Font::FromQFont(QGuiApplication::font()); }

// syncingEnabled stops the enabled state being written back while itemChange pushes it into the
// control.
void LedIndicator::WindowPropertiesChanged()
{
    if (!d->syncingEnabled && isEnabled() != ControlSite::Enabled()) {
        setEnabled(ControlSite::Enabled());
    }
    const std::int16_t code = MousePointer();
    // Code 99 with an icon uses the icon as the cursor. Codes 1 to 15 use the table. Code 0, 99
    // without an icon, and any other code use the default cursor.
    if (code == 99 && HasImage(MouseIcon())) {
        setCursor(QCursor(QPixmap::fromImage(MouseIcon()->image())));
    } else if (code > 0 && std::size_t(code) < kCursors.size()) {
        setCursor(kCursors[std::size_t(code)]);
    } else {
        unsetCursor();
    }
}

// Events -------------------------------------------------------------------------

void LedIndicator::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Sizes the control set through SetOuterSizeTwips were already applied; a move alone needs no
    // resize.
    if (d->settingSize || newGeometry.size() == oldGeometry.size()) {
        return;
    }
    d->image.Resize(PixelsOf(newGeometry.width()), PixelsOf(newGeometry.height()));
    NotifyResized();
    update();
}

void LedIndicator::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickPaintedItem::itemChange(change, data);
    // Keeps the item's and the control's enabled states equal in both directions.
    if (change == ItemEnabledHasChanged && ControlSite::Enabled() != isEnabled()) {
        d->syncingEnabled = true;
        ControlSite::SetEnabled(isEnabled());
        d->syncingEnabled = false;
    } else if (change == ItemSceneChange) {
        // The window passes on the application's palette changes.
        if (d->watchedWindow) {
            d->watchedWindow->removeEventFilter(this);
        }
        // The filter moves to the new window, and the image follows its device pixel ratio.
        d->watchedWindow = data.window;
        if (d->watchedWindow) {
            d->watchedWindow->installEventFilter(this);
        }
        d->SyncDevicePixelRatio();
    } else if (change == ItemDevicePixelRatioHasChanged) {
        d->SyncDevicePixelRatio();
    }
}

bool LedIndicator::eventFilter(QObject* watched, QEvent* event)
{
    // On a palette change, system colours resolve anew, the control redraws, and QML rereads its
    // colours. The event still goes on to the base filter.
    if (watched == d->watchedWindow && event->type() == QEvent::ApplicationPaletteChange) {
        d->surface.SetPalette(QGuiApplication::palette());
        if (IsInitialised(d->control.State())) {
            d->Run([](LedControl& c) { c.RedrawAll(); });
        }
        emit controlChanged();  // the colours read through the palette
    }
    return QQuickPaintedItem::eventFilter(watched, event);
}

void LedIndicator::mousePressEvent(QMouseEvent* event)
{
    // The item takes focus on a click only while MouseControl is on. Accepting the press makes the
    // move and release events come to this item.
    if (mouseControl()) {
        forceActiveFocus(Qt::MouseFocusReason);
    }
    const QPointF p = event->position();
    d->Run([&](LedControl& c) {
        c.OnMouseDown(ButtonState(event->button()), ShiftState(event->modifiers()), float(p.x()),
                      float(p.y()));
    });
    event->accept();
}

void LedIndicator::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    d->Run([&](LedControl& c) {
        c.OnMouseMove(ButtonState(event->buttons()), ShiftState(event->modifiers()), float(p.x()),
                      float(p.y()));
    });
}

void LedIndicator::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    d->Run([&](LedControl& c) {
        c.OnMouseUp(ButtonState(event->button()), ShiftState(event->modifiers()), float(p.x()),
                    float(p.y()));
    });
}

void LedIndicator::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    // The second press of a double click reports the double click only.
    d->Run([](LedControl& c) { c.OnDblClick(); });
}

// A hover is a move with no button held.
void LedIndicator::hoverMoveEvent(QHoverEvent* event)
{
    const QPointF p = event->position();
    d->Run([&](LedControl& c) {
        c.OnMouseMove(0, ShiftState(event->modifiers()), float(p.x()), float(p.y()));
    });
}

// One finger acts as the left button; further fingers are not followed.
void LedIndicator::touchEvent(QTouchEvent* event)
{
    const std::int16_t shift = ShiftState(event->modifiers());
    for (const QEventPoint& point : event->points()) {
        // The first finger to press is followed until it is released or the touch is cancelled.
        if (d->touchId < 0 && point.state() == QEventPoint::Pressed) {
            d->touchId = point.id();
            if (mouseControl()) {
                forceActiveFocus(Qt::MouseFocusReason);
            }
        }
        if (point.id() != d->touchId) {
            continue;
        }
        const auto x = float(point.position().x());
        const auto y = float(point.position().y());
        switch (point.state()) {
        case QEventPoint::Pressed:
            // Button state 1 stands for the left button.
            d->Run([&](LedControl& c) { c.OnMouseDown(1, shift, x, y); });
            break;
        case QEventPoint::Updated:
            d->Run([&](LedControl& c) { c.OnMouseMove(1, shift, x, y); });
            break;
        case QEventPoint::Released:
            d->Run([&](LedControl& c) { c.OnMouseUp(1, shift, x, y); });
            d->touchId = -1;
            break;
        default: break;
        }
    }
    // A cancelled touch frees the followed point, so the next press starts afresh.
    if (event->type() == QEvent::TouchCancel) {
        d->touchId = -1;
    }
    event->accept();
}

// The control uses no key itself: after its events every key goes on to the
// parent items, unless a key handler took it.
void LedIndicator::keyPressEvent(QKeyEvent* event)
{
    // The key takes the Qt key with its modifiers as a virtual key code, and then each unit of its
    // text as a KeyPress. The event is accepted only when a handler took it.
    d->keyTaken = false;
    const std::int16_t shift = ShiftState(event->modifiers());
    d->Run([&](LedControl& c) {
        c.OnKeyDown(VirtualKeyCode(event->key(), event->modifiers()), shift);
        for (const std::int16_t unit : KeyAsciiUnits(event->text())) {
            c.OnKeyPress(unit);
        }
    });
    event->setAccepted(d->keyTaken);
}

void LedIndicator::keyReleaseEvent(QKeyEvent* event)
{
    d->keyTaken = false;
    // Auto-repeated releases raise no KeyUp and go on to the parent items.
    if (event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    d->Run([&](LedControl& c) {
        c.OnKeyUp(VirtualKeyCode(event->key(), event->modifiers()), ShiftState(event->modifiers()));
    });
    event->setAccepted(d->keyTaken);
}

void LedIndicator::focusInEvent(QFocusEvent* event)
{
    QQuickPaintedItem::focusInEvent(event);
    // The focus frame is drawn or removed in paint.
    update();
}

void LedIndicator::focusOutEvent(QFocusEvent* event)
{
    QQuickPaintedItem::focusOutEvent(event);
    update();
}

}  // namespace orv
