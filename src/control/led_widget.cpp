#include "control/led_widget.h"

#include "common/failure.h"
#include "control/key_codes.h"
#include "control/led_accessible.h"
#include "control/led_layout.h"
#include "control/led_palette_surface.h"
#include "control/led_qt_conversions.h"
#include "platform/image_surface.h"
#include "platform/services.h"

#include <QAccessible>
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <atomic>
#include <cmath>
#include <optional>

namespace orv {
namespace {

// Placement on forms is in twips, at 15 twips to a pixel.
constexpr double kTwipsPerPixel = 15.0;

// The cursor each mouse-pointer code shows; 99 is the control's own icon.
Qt::CursorShape CursorFor(std::int16_t code)
{
    switch (code) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    case 15: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

QString Describe(const std::exception& failure)
{
    if (const auto* f = dynamic_cast<const Failure*>(&failure)) {
        const std::string_view text = StandardDescription(f->code());
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    const std::string_view text = StandardDescription(FailureCode::OutOfMemory);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QPixmap PixmapOf(const PicturePtr& picture)
{
    return HasImage(picture) ? QPixmap::fromImage(picture->image()) : QPixmap();
}

PicturePtr PictureOf(const QPixmap& pixmap)
{
    return MakePicture(pixmap.isNull() ? QImage() : pixmap.toImage());
}

QFont QFontOf(const Font& font)
{
    QFont result(font.Name());
    result.setPointSizeF(font.Size() > 0 ? font.Size() : 9.0);
    result.setWeight(QFont::Weight(std::clamp<int>(font.Weight(), 1, 1000)));
    result.setItalic(font.Italic());
    result.setUnderline(font.Underline());
    result.setStrikeOut(font.Strikethrough());
    return result;
}

// Takes the count setters' message boxes while the Qt face calls the control.
class CapturedMessages final : public MessageBoxService {
public:
    MessageResult Show(const QString& text, const QString&, MessageIcon, MessageButtons) override
    {
        texts.push_back(text);
        return MessageResult::Ok;
    }
    QStringList texts;
};

// What the widget reports of the control's state; compared after every
// change to emit the NOTIFY signals.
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
    StyleEntry style;
    std::optional<CaptionEntry> caption;
    const Font* font = nullptr;
    std::optional<ClientSize> hint;  // none when the arithmetic overflows
};

bool SameStyle(const StyleEntry& a, const StyleEntry& b)
{
    return a.OnColor == b.OnColor && a.OffColor == b.OffColor && a.OnPicture == b.OnPicture &&
           a.OffPicture == b.OffPicture && a.Shape == b.Shape && a.Library == b.Library;
}

bool SameCaption(const std::optional<CaptionEntry>& a, const std::optional<CaptionEntry>& b)
{
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a || (a->Text == b->Text && a->Color == b->Color && a->FontID == b->FontID &&
                  a->X == b->X && a->Y == b->Y);
}

template <typename T>
const T* At(const std::vector<T>& items, std::int32_t index)
{
    return index >= 0 && std::size_t(index) < items.size() ? &items[std::size_t(index)] : nullptr;
}

// The client size that shows the row; in fit mode at one-pixel LEDs when
// `smallest`, since the LEDs take whatever size the widget has.
std::optional<ClientSize> HintFor(const LedState& s, bool smallest)
{
    LedState shape;
    shape.Orientation = s.Orientation;
    shape.PosX = s.PosX;
    shape.PosY = s.PosY;
    KeepOversizedCount(shape, StateCount::LedNum, s.LedNum());  // the layout needs no arrays
    shape.LedSeparation = s.LedSeparation;
    shape.OutLineWidth = s.OutLineWidth;
    shape.BorderWidth = s.BorderWidth;
    shape.InLineWidth = s.InLineWidth;
    shape.LedWidth = smallest ? 1 : s.LedWidth;
    shape.LedHeight = smallest ? 1 : s.LedHeight;
    try {
        return NeededClientSize(shape);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

QSize ToQSize(const std::optional<ClientSize>& size)
{
    if (!size) {
        return {};
    }
    return {std::clamp(size->width, 0, ImageSurface::kMaxSide),
            std::clamp(size->height, 0, ImageSurface::kMaxSide)};
}

std::atomic<int> liveWidgets{0};

}  // namespace

struct LedWidget::Private final : EventSink, PropertyNotifySink {
    explicit Private(LedWidget& owner)
        : q(owner),
          image(owner.width(), owner.height(), kColorButtonFace, owner.devicePixelRatioF()),
          surface(image), control(owner), imageRatio(owner.devicePixelRatioF())
    {}

    // Runs a change through the Qt face: no exception leaves, a count
    // setter's message box becomes errorOccurred, and the NOTIFY signals
    // follow once the change is complete.
    template <typename Fn>
    void Apply(Fn&& change);
    // Reads through the Qt face: a failing read gives `fallback`.
    template <typename T, typename Fn>
    T Read(Fn&& read, T fallback) const;
    // Runs `change` on element `index` of a cursor property, then puts the
    // cursor back. An element that does not exist is reported.
    template <typename Fn>
    void AtElement(std::int32_t LedState::*cursor, std::int32_t count, std::int32_t index,
                   void (LedControl::*setCursor)(std::int32_t), Fn&& change);

    Observed Observe() const;
    void Sync();
    void SyncEnabledFromWidget();
    void SyncDevicePixelRatio();
    QColor Color(OleColor color) const
    {
        return QColor::fromRgb(ResolveOleColor(color, q.palette()));
    }

    void OnEvent(const EventInfo& event, std::span<Variant> args) override;
    void OnChanged(DispId id) override;

    LedWidget& q;
    ImageSurface image;
    PaletteSurface surface;
    LedControl control;
    Observed last;
    bool settingSize = false;     // our own resize: the control runs its handling itself
    bool syncingEnabled = false;  // Enabled follows the widget, not the other way
    bool errorBoxes = false;
    int applying = 0;       // Qt-face changes under way; their signals come at the end
    bool keyTaken = false;  // a key slot set the key code to 0
    double imageRatio;      // the widget's device pixel ratio the image was made for
};

template <typename Fn>
void LedWidget::Private::Apply(Fn&& change)
{
    CapturedMessages captured;
    QString failure;
    {
        std::optional<services::Scoped<MessageBoxService>> scope;
        if (!errorBoxes) {
            scope.emplace(captured);
        }
        ++applying;
        try {
            change(control);
        } catch (const std::exception& e) {
            failure = Describe(e);
        }
        --applying;
    }
    Sync();
    for (const QString& text : captured.texts) {
        emit q.errorOccurred(text);
    }
    if (!failure.isEmpty()) {
        emit q.errorOccurred(failure);
    }
}

template <typename T, typename Fn>
T LedWidget::Private::Read(Fn&& read, T fallback) const
{
    try {
        return read(const_cast<LedControl&>(control));
    } catch (const std::exception&) {
        return fallback;
    }
}

template <typename Fn>
void LedWidget::Private::AtElement(std::int32_t LedState::*cursor, std::int32_t count,
                                   std::int32_t index, void (LedControl::*setCursor)(std::int32_t),
                                   Fn&& change)
{
    if (index < 0 || index >= count) {
        emit q.errorOccurred(Describe(Failure(FailureCode::SubscriptOutOfRange)));
        return;
    }
    const std::int32_t saved = control.State().*cursor;
    Apply([&](LedControl& c) {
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

Observed LedWidget::Private::Observe() const
{
    const LedState& s = control.State();
    Observed o;
    o.value = s.Value;
    o.ledNum = s.LedNum();
    o.ledWidth = s.LedWidth;
    o.ledHeight = s.LedHeight;
    o.ledID = s.LedID;
    o.styleID = s.StyleID;
    o.captionID = s.CaptionID;
    o.fontID = s.FontID;
    o.sizeMode = s.SizeMode;
    o.mouseControl = s.MouseControl;
    if (const std::int32_t* style = At(s.LedStyleIDs(), s.LedID)) {
        o.ledStyle = *style;
    }
    if (const StyleEntry* style = At(s.Styles(), s.StyleID)) {
        o.style = *style;
    }
    if (s.CaptionNum() > 0) {
        if (const CaptionEntry* caption = At(s.Captions(), s.CaptionID)) {
            o.caption = *caption;
        }
    }
    if (const FontPtr* font = At(s.Fonts(), s.FontID)) {
        o.font = font->get();
    }
    // In fit mode the cell size follows the widget, so it does not move the hint.
    o.hint = HintFor(s, s.SizeMode == 2);
    return o;
}

void LedWidget::Private::Sync()
{
    if (applying > 0) {
        return;
    }
    Observed now = Observe();
    const Observed before = std::exchange(last, now);
    if (now.mouseControl != before.mouseControl) {
        q.setFocusPolicy(now.mouseControl ? Qt::StrongFocus : Qt::NoFocus);
    }
    if (now.sizeMode != before.sizeMode) {
        const QSizePolicy::Policy policy =
            now.sizeMode == 1 ? QSizePolicy::Fixed : QSizePolicy::Preferred;
        q.setSizePolicy(policy, policy);
    }
    if (now.hint != before.hint || now.sizeMode != before.sizeMode) {
        q.updateGeometry();
    }
    if (now.value != before.value) {
        emit q.valueChanged(now.value);
        QAccessibleValueChangeEvent event(&q, now.value);
        QAccessible::updateAccessibility(&event);
    }
    const auto notify = [&q = q](std::int32_t next, std::int32_t previous,
                                 void (LedWidget::*signal)(int)) {
        if (next != previous) {
            emit(q.*signal)(next);
        }
    };
    notify(now.ledNum, before.ledNum, &LedWidget::ledNumChanged);
    notify(now.ledWidth, before.ledWidth, &LedWidget::ledWidthChanged);
    notify(now.ledHeight, before.ledHeight, &LedWidget::ledHeightChanged);
    notify(now.ledID, before.ledID, &LedWidget::ledIDChanged);
    notify(now.styleID, before.styleID, &LedWidget::styleIDChanged);
    notify(now.captionID, before.captionID, &LedWidget::captionIDChanged);
    notify(now.fontID, before.fontID, &LedWidget::fontIDChanged);
    if (now.ledStyle != before.ledStyle || now.ledID != before.ledID) {
        emit q.ledStyleIDChanged(now.ledStyle);
    }
    if (!SameStyle(now.style, before.style) || now.styleID != before.styleID) {
        emit q.styleChanged();
    }
    if (!SameCaption(now.caption, before.caption) || now.captionID != before.captionID) {
        emit q.captionChanged();
    }
    if (now.font != before.font || now.fontID != before.fontID) {
        emit q.ledFontChanged();
    }
}

void LedWidget::Private::SyncEnabledFromWidget()
{
    const bool explicitlyEnabled = !q.testAttribute(Qt::WA_ForceDisabled);
    if (q.ControlSite::Enabled() != explicitlyEnabled) {
        syncingEnabled = true;
        q.ControlSite::SetEnabled(explicitlyEnabled);
        syncingEnabled = false;
    }
}

void LedWidget::Private::OnEvent(const EventInfo& event, std::span<Variant> args)
{
    const auto pointer = [&](auto signal) {
        const QPointF pos(args[2].ToDouble(), args[3].ToDouble());
        emit(q.*signal)(ButtonsFromState(args[0].ToLong()), ModifiersFromShift(args[1].ToLong()),
                        pos);
    };
    // A key slot may change the code; later sinks see the change.
    const auto key = [&](Variant& code, auto&& emitter) {
        int value = code.ToLong();
        emitter(&value);
        if (value != code.ToLong()) {
            code = Variant::Integer(std::int16_t(value));
        }
        if (value == 0) {
            keyTaken = true;
        }
    };
    switch (event.id) {
    case 1: emit q.changed(); break;
    case 2: emit q.doubleClicked(); break;
    case 3:
        key(args[0],
            [&](int* code) { emit q.keyDown(code, ModifiersFromShift(args[1].ToLong())); });
        break;
    case 4: key(args[0], [&](int* code) { emit q.keyPressed(code); }); break;
    case 5:
        key(args[0], [&](int* code) { emit q.keyUp(code, ModifiersFromShift(args[1].ToLong())); });
        break;
    case 6: pointer(&LedWidget::mousePressed); break;
    case 7: pointer(&LedWidget::mouseMoved); break;
    case 8: pointer(&LedWidget::mouseReleased); break;
    default: break;
    }
}

void LedWidget::Private::OnChanged(DispId id)
{
    Sync();
    if (id == kDispIdUnknown) {
        emit q.controlChanged();
    }
}

int LedWidget::LiveCount() noexcept { return liveWidgets.load(); }

LedWidget::LedWidget(QWidget* parent) : QWidget(parent)
{
    ++liveWidgets;
    InstallLedAccessibility();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);  // composed text reaches KeyPress
    setMouseTracking(true);                   // moves without a button are passed on too
    d = std::make_unique<Private>(*this);
    d->surface.SetPalette(palette());
    d->image.SetRefreshHandler([this](const QRegion& region) { update(region); });
    d->control.ConnectEvents(d.get());
    d->control.ConnectNotifications(d.get());
    d->control.InitProperties();
    d->last = d->Observe();
    setFocusPolicy(d->last.mouseControl ? Qt::StrongFocus : Qt::NoFocus);
    d->control.SetChangeHook([this] { d->Sync(); });
}

LedWidget::~LedWidget()
{
    --liveWidgets;
    d->control.SetChangeHook({});
    d->control.DisconnectEvents(d.get());
    d->control.DisconnectNotifications(d.get());
    d->control.Terminate();
}

LedControl& LedWidget::Control() noexcept { return d->control; }

const ImageSurface& LedWidget::BackingImage() const noexcept { return d->image; }

void LedWidget::InitNew()
{
    d->control.InitProperties();
    d->control.Resize();
    d->Sync();
    emit controlChanged();
}

void LedWidget::Load(const PropertyBag& bag)
{
    d->control.ReadProperties(bag);
    d->Sync();
    emit controlChanged();
}

QString LedWidget::configuration() const
{
    PropertyBag bag;
    try {
        d->control.WriteProperties(bag);
    } catch (const std::exception&) {
        return {};  // writing goes on past failing steps; nothing else reaches here
    }
    return QString::fromUtf8(bag.ToJson());
}

void LedWidget::setConfiguration(const QString& json)
{
    PropertyBag bag;
    try {
        bag = PropertyBag::FromJson(json.toUtf8());
    } catch (const BagError& e) {
        emit errorOccurred(QString::fromUtf8(e.what()));
        return;
    }
    Load(bag);
}

QSize LedWidget::sizeHint() const { return ToQSize(HintFor(d->control.State(), false)); }

QSize LedWidget::minimumSizeHint() const
{
    return ToQSize(HintFor(d->control.State(), d->control.SizeMode() == 2));
}

void LedWidget::setErrorMessageBoxes(bool show) { d->errorBoxes = show; }

bool LedWidget::errorMessageBoxes() const { return d->errorBoxes; }

// Qt face: reads ----------------------------------------------------------------

bool LedWidget::mouseControl() const { return d->control.MouseControl(); }
QPixmap LedWidget::mouseIcon() const { return PixmapOf(d->control.MouseIcon()); }
int LedWidget::mousePointer() const { return d->control.MousePointer(); }
bool LedWidget::autoRedraw() const { return d->control.AutoRedraw(); }
LedWidget::SizeMode LedWidget::sizeMode() const
{
    return ModeFromLong<SizeMode>(d->control.SizeMode());
}
LedWidget::ValueMode LedWidget::valueMode() const
{
    return ModeFromLong<ValueMode>(d->control.ValueMode());
}
LedWidget::Orientation LedWidget::orientation() const
{
    return ModeFromLong<Orientation>(d->control.Orientation());
}
LedWidget::Direction LedWidget::direction() const
{
    return ModeFromLong<Direction>(d->control.Direction());
}
int LedWidget::borderWidth() const { return d->control.BorderWidth(); }
QColor LedWidget::borderColor() const { return d->Color(d->control.BorderColor()); }
LedWidget::LineStyle LedWidget::outLineStyle() const
{
    return ModeFromLong<LineStyle>(d->control.OutLineStyle());
}
LedWidget::LineStyle LedWidget::inLineStyle() const
{
    return ModeFromLong<LineStyle>(d->control.InLineStyle());
}
QColor LedWidget::borderLight() const { return d->Color(d->control.BorderLight()); }
QColor LedWidget::borderShadow() const { return d->Color(d->control.BorderShadow()); }
int LedWidget::outLineWidth() const { return d->control.OutLineWidth(); }
int LedWidget::inLineWidth() const { return d->control.InLineWidth(); }
int LedWidget::posX() const { return d->control.PosX(); }
int LedWidget::posY() const { return d->control.PosY(); }
QColor LedWidget::backColor() const { return d->Color(d->control.BackColor()); }
QPixmap LedWidget::backPicture() const { return PixmapOf(d->control.State().BackPicture); }
int LedWidget::ledWidth() const { return d->control.LedWidth(); }
int LedWidget::ledHeight() const { return d->control.LedHeight(); }
int LedWidget::ledSeparation() const { return d->control.LedSeparation(); }
int LedWidget::value() const { return d->control.Value(); }
int LedWidget::fontNum() const { return d->control.FontNum(); }
int LedWidget::fontID() const { return d->control.FontID(); }
QFont LedWidget::ledFont() const { return ledFontAt(fontID()); }
int LedWidget::styleNum() const { return d->control.StyleNum(); }
int LedWidget::styleID() const { return d->control.StyleID(); }
int LedWidget::styleLibrary() const
{
    return d->Read([](LedControl& c) { return c.StyleLibrary(); }, 0);
}
LedWidget::StyleShape LedWidget::styleShape() const
{
    return ModeFromLong<StyleShape>(d->Read([](LedControl& c) { return c.StyleShape(); }, 0));
}
QPixmap LedWidget::styleOffPicture() const
{
    const StyleEntry* style = At(d->control.State().Styles(), styleID());
    return style ? PixmapOf(style->OffPicture) : QPixmap();
}
QPixmap LedWidget::styleOnPicture() const
{
    const StyleEntry* style = At(d->control.State().Styles(), styleID());
    return style ? PixmapOf(style->OnPicture) : QPixmap();
}
QColor LedWidget::styleOffColor() const { return styleOffColorAt(styleID()); }
QColor LedWidget::styleOnColor() const { return styleOnColorAt(styleID()); }
int LedWidget::ledNum() const { return d->control.LedNum(); }
int LedWidget::ledID() const { return d->control.LedID(); }
int LedWidget::ledStyleID() const { return ledStyle(ledID()); }
int LedWidget::captionNum() const { return d->control.CaptionNum(); }
int LedWidget::captionID() const { return d->control.CaptionID(); }
QString LedWidget::captionText() const
{
    return d->Read([](LedControl& c) { return c.CaptionText(); }, QString());
}
QColor LedWidget::captionColor() const
{
    return d->Color(d->Read([](LedControl& c) { return c.CaptionColor(); }, OleColor(0)));
}
int LedWidget::captionFontID() const
{
    return d->Read([](LedControl& c) { return c.CaptionFontID(); }, 0);
}
double LedWidget::captionX() const
{
    return d->Read([](LedControl& c) { return c.CaptionX(); }, 0.0);
}
double LedWidget::captionY() const
{
    return d->Read([](LedControl& c) { return c.CaptionY(); }, 0.0);
}
int LedWidget::hWnd() const { return d->control.hWnd(); }

// Qt face: changes --------------------------------------------------------------

void LedWidget::setValue(int value)
{
    d->Apply([&](LedControl& c) { c.SetValue(value); });
}

void LedWidget::refresh()
{
    d->Apply([](LedControl& c) { c.Refresh(); });
}

void LedWidget::showAbout()
{
    d->Apply([](LedControl& c) { c.ShowAbout(); });
}

void LedWidget::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    d->SyncEnabledFromWidget();
}

void LedWidget::setDisabled(bool disabled) { setEnabled(!disabled); }

#define ORV_SETTER(name, Type, call)                                                               \
    void LedWidget::name(Type v)                                                                   \
    {                                                                                              \
        d->Apply([&](LedControl& c) { c.call; });                                                  \
    }

#define ORV_COLOR_SETTER(name, Setter)                                                             \
    void LedWidget::name(const QColor& color)                                                      \
    {                                                                                              \
        if (const auto ole = ToOleColor(color)) {                                                  \
            d->Apply([&](LedControl& c) { c.Setter(*ole); });                                      \
        }                                                                                          \
    }

ORV_SETTER(setMouseControl, bool, SetMouseControl(v))
ORV_SETTER(setMouseIcon, const QPixmap&, SetMouseIcon(PictureOf(v)))
ORV_SETTER(setMousePointer, int, SetMousePointer(v))
ORV_SETTER(setAutoRedraw, bool, SetAutoRedraw(v))
ORV_SETTER(setSizeMode, SizeMode, SetSizeMode(ModeToLong(v)))
ORV_SETTER(setValueMode, ValueMode, SetValueMode(ModeToLong(v)))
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
ORV_SETTER(setBackPicture, const QPixmap&, SetBackPicture(PictureOf(v)))
ORV_SETTER(setLedWidth, int, SetLedWidth(v))
ORV_SETTER(setLedHeight, int, SetLedHeight(v))
ORV_SETTER(setLedSeparation, int, SetLedSeparation(v))
ORV_SETTER(setFontNum, int, SetFontNum(v))
ORV_SETTER(setFontID, int, SetFontID(v))
ORV_SETTER(setStyleNum, int, SetStyleNum(v))
ORV_SETTER(setStyleID, int, SetStyleID(v))
ORV_SETTER(setStyleLibrary, int, SetStyleLibrary(v))
ORV_SETTER(setStyleShape, StyleShape, SetStyleShape(ModeToLong(v)))
ORV_SETTER(setStyleOffPicture, const QPixmap&, SetStyleOffPicture(PictureOf(v)))
ORV_SETTER(setStyleOnPicture, const QPixmap&, SetStyleOnPicture(PictureOf(v)))
ORV_COLOR_SETTER(setStyleOffColor, SetStyleOffColor)
ORV_COLOR_SETTER(setStyleOnColor, SetStyleOnColor)
ORV_SETTER(setLedNum, int, SetLedNum(v))
ORV_SETTER(setLedID, int, SetLedID(v))
ORV_SETTER(setLedStyleID, int, SetLedStyleID(v))
ORV_SETTER(setCaptionNum, int, SetCaptionNum(v))
ORV_SETTER(setCaptionID, int, SetCaptionID(v))
ORV_SETTER(setCaptionText, const QString&, SetCaptionText(v))
ORV_COLOR_SETTER(setCaptionColor, SetCaptionColor)
ORV_SETTER(setCaptionFontID, int, SetCaptionFontID(v))
ORV_SETTER(setCaptionX, double, SetCaptionX(v))
ORV_SETTER(setCaptionY, double, SetCaptionY(v))

#undef ORV_SETTER
#undef ORV_COLOR_SETTER

void LedWidget::setLedFont(const QFont& font) { setLedFontAt(fontID(), font); }

// Direct forms ------------------------------------------------------------------

int LedWidget::ledStyle(int led) const
{
    const std::int32_t* style = At(d->control.State().LedStyleIDs(), led);
    return style && led < ledNum() ? *style : 0;
}

void LedWidget::setLedStyle(int led, int style)
{
    d->AtElement(&LedState::LedID, ledNum(), led, &LedControl::SetLedID,
                 [&](LedControl& c) { c.SetLedStyleID(style); });
}

QColor LedWidget::styleOnColorAt(int style) const
{
    const StyleEntry* entry = At(d->control.State().Styles(), style);
    return entry ? d->Color(entry->OnColor) : QColor();
}

QColor LedWidget::styleOffColorAt(int style) const
{
    const StyleEntry* entry = At(d->control.State().Styles(), style);
    return entry ? d->Color(entry->OffColor) : QColor();
}

void LedWidget::setStyleColors(int style, const QColor& on, const QColor& off)
{
    const auto onColor = ToOleColor(on);
    const auto offColor = ToOleColor(off);
    d->AtElement(&LedState::StyleID, styleNum(), style, &LedControl::SetStyleID,
                 [&](LedControl& c) {
                     if (onColor) {
                         c.SetStyleOnColor(*onColor);
                     }
                     if (offColor) {
                         c.SetStyleOffColor(*offColor);
                     }
                 });
}

void LedWidget::setStylePictures(int style, const QPixmap& on, const QPixmap& off)
{
    d->AtElement(&LedState::StyleID, styleNum(), style, &LedControl::SetStyleID,
                 [&](LedControl& c) {
                     c.SetStyleOnPicture(PictureOf(on));
                     c.SetStyleOffPicture(PictureOf(off));
                 });
}

void LedWidget::setStyleShapeAt(int style, StyleShape shape)
{
    d->AtElement(&LedState::StyleID, styleNum(), style, &LedControl::SetStyleID,
                 [&](LedControl& c) { c.SetStyleShape(ModeToLong(shape)); });
}

void LedWidget::setStylePreset(int style, int library)
{
    d->AtElement(&LedState::StyleID, styleNum(), style, &LedControl::SetStyleID,
                 [&](LedControl& c) { c.SetStyleLibrary(library); });
}

QString LedWidget::captionTextAt(int caption) const
{
    const CaptionEntry* entry =
        caption < captionNum() ? At(d->control.State().Captions(), caption) : nullptr;
    return entry ? entry->Text : QString();
}

void LedWidget::setCaption(int caption, const QString& text, const QColor& color, double x,
                           double y)
{
    const auto ole = ToOleColor(color);
    d->AtElement(&LedState::CaptionID, captionNum(), caption, &LedControl::SetCaptionID,
                 [&](LedControl& c) {
                     c.SetCaptionText(text);
                     if (ole) {
                         c.SetCaptionColor(*ole);
                     }
                     c.SetCaptionX(x);
                     c.SetCaptionY(y);
                 });
}

QFont LedWidget::ledFontAt(int font) const
{
    const FontPtr* slot = font < fontNum() ? At(d->control.State().Fonts(), font) : nullptr;
    if (!slot) {
        return QFont();
    }
    return QFontOf(*slot ? **slot : *Font::Default());
}

void LedWidget::setLedFontAt(int font, const QFont& qfont)
{
    d->AtElement(&LedState::FontID, fontNum(), font, &LedControl::SetFontID, [&](LedControl& c) {
        FontPtr next = Font::FromQFont(qfont);
        next->SetCharset(c.Font()->Charset());  // Qt fonts carry no character set
        c.SetFont(std::move(next));
    });
}

// ControlSite -------------------------------------------------------------------

Surface& LedWidget::DrawingSurface() { return d->surface; }

double LedWidget::OuterWidthTwips() const { return width() * kTwipsPerPixel; }

double LedWidget::OuterHeightTwips() const { return height() * kTwipsPerPixel; }

double LedWidget::TwipsPerPixelX() const { return kTwipsPerPixel; }

double LedWidget::TwipsPerPixelY() const { return kTwipsPerPixel; }

void LedWidget::SetOuterSizeTwips(double width, double height)
{
    const double w = std::round(width / kTwipsPerPixel);
    const double h = std::round(height / kTwipsPerPixel);
    if (!(w >= 0 && h >= 0 && w <= ImageSurface::kMaxSide && h <= ImageSurface::kMaxSide)) {
        throw Failure(FailureCode::InvalidCall, "control size out of range");
    }
    const QSize size{int(w), int(h)};
    if (size == this->size()) {
        return;
    }
    // A layout then gives the same size: in SizeMode ByLeds the hint is this
    // size and the policy Fixed.
    updateGeometry();
    d->settingSize = true;
    resize(size);
    d->settingSize = false;
    d->image.Resize(size.width(), size.height());
    NotifyResized();
}

FontPtr LedWidget::AmbientFont() { return Font::FromQFont(font()); }

std::int32_t LedWidget::WindowHandle()
{
    // Window ids of the X server fit in 32 bits.
    return static_cast<std::int32_t>(effectiveWinId());
}

void LedWidget::WindowPropertiesChanged()
{
    if (!d->syncingEnabled) {
        QWidget::setEnabled(ControlSite::Enabled());
        d->SyncEnabledFromWidget();
    }
    const std::int16_t code = MousePointer();
    if (code == 0) {
        unsetCursor();
    } else if (code == 99 && HasImage(MouseIcon())) {
        setCursor(QCursor(QPixmap::fromImage(MouseIcon()->image())));
    } else {
        setCursor(CursorFor(code));
    }
}

// Events ------------------------------------------------------------------------

// A window moved to a screen of another scale: the image is made again at
// the new ratio and drawn afresh.
void LedWidget::Private::SyncDevicePixelRatio()
{
    const double ratio = q.devicePixelRatioF();
    if (ratio == imageRatio) {
        return;
    }
    imageRatio = ratio;
    image.SetDevicePixelRatio(ratio);
    if (IsInitialised(control.State())) {
        control.RedrawAll();
    }
    q.update();
}

bool LedWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        d->SyncDevicePixelRatio();
        break;
    default: break;
    }
    if (event->type() == QEvent::WinIdChange) {
        emit controlChanged();
    }
    return QWidget::event(event);
}

void LedWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        d->SyncEnabledFromWidget();
        emit enabledChanged(isEnabled());
        break;
    case QEvent::PaletteChange:
        d->surface.SetPalette(palette());
        if (IsInitialised(d->control.State())) {
            d->control.RedrawAll();
        }
        break;
    default: break;
    }
}

void LedWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void LedWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void LedWidget::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    d->control.OnMouseDown(ButtonState(event->button()), ShiftState(event->modifiers()),
                           float(p.x()), float(p.y()));
}

void LedWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    d->control.OnMouseMove(ButtonState(event->buttons()), ShiftState(event->modifiers()),
                           float(p.x()), float(p.y()));
}

void LedWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    d->control.OnMouseUp(ButtonState(event->button()), ShiftState(event->modifiers()), float(p.x()),
                         float(p.y()));
}

void LedWidget::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    // The second press of a double click reports the double click only.
    d->control.OnDblClick();
}

// The control uses no key itself: after its events every key goes on to the
// parent (a dialog's Escape and Enter), unless a key slot took it.
void LedWidget::keyPressEvent(QKeyEvent* event)
{
    d->keyTaken = false;
    const std::int16_t shift = ShiftState(event->modifiers());
    d->control.OnKeyDown(VirtualKeyCode(event->key(), event->modifiers()), shift);
    for (const std::int16_t unit : KeyAsciiUnits(event->text())) {
        d->control.OnKeyPress(unit);
    }
    event->setAccepted(d->keyTaken);
}

void LedWidget::keyReleaseEvent(QKeyEvent* event)
{
    d->keyTaken = false;
    if (event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    d->control.OnKeyUp(VirtualKeyCode(event->key(), event->modifiers()),
                       ShiftState(event->modifiers()));
    event->setAccepted(d->keyTaken);
}

// Text an input method composed is typed text: its characters arrive as key
// presses, as typed ones do. The keys spent composing it belong to the input
// method and are not passed on.
void LedWidget::inputMethodEvent(QInputMethodEvent* event)
{
    for (const std::int16_t unit : KeyAsciiUnits(event->commitString())) {
        d->control.OnKeyPress(unit);
    }
    event->accept();
}

void LedWidget::paintEvent(QPaintEvent* event)
{
    d->SyncDevicePixelRatio();
    QPainter painter(this);
    d->image.Present(painter, event->region());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Shown however the focus came, since nothing else shows it.
        option.state |= QStyle::State_KeyboardFocusChange;
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void LedWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (d->settingSize) {
        return;
    }
    d->image.Resize(width(), height());
    NotifyResized();
}

}  // namespace orv
