#include "faces/core/led_face_core.h"

#include "common/failure.h"
#include "control/key_codes.h"
#include "control/led_layout.h"
#include "control/logging.h"
#include "faces/core/led_qt_conversions.h"
#include "platform/services.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orv {
namespace {

// Placement on forms is in twips, at 15 twips to a pixel.
constexpr double kTwipsPerPixel = 15.0;

QString Describe(const std::exception& failure)
{
    const auto* f = dynamic_cast<const Failure*>(&failure);
    const std::string_view text =
        f ? StandardDescription(f->code()) : std::string_view(failure.what());
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QImage ImageOf(const PicturePtr& picture)
{
    return HasImage(picture) ? picture->image() : QImage();
}

QFont QFontOf(const Font& font)
{
    QFont result(font.Name());
    const double size = font.Size();
    result.setPointSizeF(size > 0 && std::isfinite(size) ? size : 9.0);
    result.setWeight(QFont::Weight(std::clamp<int>(font.Weight(), 1, 1000)));
    result.setItalic(font.Italic());
    result.setUnderline(font.Underline());
    result.setStrikeOut(font.Strikethrough());
    return result;
}

template <typename T>
const T* At(const std::vector<T>& items, std::int32_t index)
{
    return index >= 0 && std::size_t(index) < items.size() ? &items[std::size_t(index)] : nullptr;
}

// Takes the count setters' message boxes while the face changes the control.
class CapturedMessages final : public MessageBoxService {
public:
    MessageResult Show(const QString& text, const QString&, MessageIcon, MessageButtons) override
    {
        texts.push_back(text);
        return MessageResult::Ok;
    }
    QStringList texts;
};

constexpr FaceProperty kStyleGroup[] = {FaceProperty::styleID,        FaceProperty::styleLibrary,
                                        FaceProperty::styleShape,     FaceProperty::styleOffPicture,
                                        FaceProperty::styleOnPicture, FaceProperty::styleOffColor,
                                        FaceProperty::styleOnColor};
constexpr FaceProperty kCaptionGroup[] = {FaceProperty::captionID,    FaceProperty::captionText,
                                          FaceProperty::captionColor, FaceProperty::captionFontID,
                                          FaceProperty::captionX,     FaceProperty::captionY};

}  // namespace

FaceHost::~FaceHost() = default;

void FaceWarning(const char* face, const QString& message)
{
    qCWarning(ControlLog).noquote() << face << message;
}

// Keeps the core alive for the length of one of its calls: a face released
// in the middle (a slot deleted it) is deleted when the outermost call ends.
class FaceCore::Busy {
public:
    explicit Busy(FaceCore& core) : core_(core) { ++core_.depth_; }
    ~Busy()
    {
        if (--core_.depth_ == 0 && core_.released_) {
            delete &core_;
        }
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    FaceCore& core_;
};

FaceCore::FaceCore(FaceHost& host, QSize size, double ratio, const QPalette& palette)
    : host_(&host), size_(size), image_(0, 0, kColorButtonFace, ratio), surface_(image_),
      palette_(palette), control_(*this)
{
    surface_.Park(size_);
    surface_.SetPalette(palette_);
    image_.SetRefreshHandler([this](const QRegion& region) {
        if (host_) {
            host_->FaceRepaint(region);
        }
    });
    control_.ConnectEvents(this);
    control_.ConnectNotifications(this);
    control_.InitProperties();
    for (const FaceProperty always : {FaceProperty::value, FaceProperty::mouseControl,
                                      FaceProperty::sizeMode, FaceProperty::orientation}) {
        Watch(always);
    }
    lastHint_ = Hint(sizeMode() == 2);
    control_.SetChangeHook([this] { Flush(); });
    everything_ = false;
    ready_ = true;
}

FaceCore::~FaceCore()
{
    control_.SetChangeHook({});
    control_.DisconnectEvents(this);
    control_.DisconnectNotifications(this);
    image_.SetRefreshHandler({});
    control_.Terminate();
}

void FaceCore::Release()
{
    host_ = nullptr;
    released_ = true;
    deferred_.clear();
    if (depth_ == 0) {
        delete this;
    }
}

void FaceCore::Watch(FaceProperty property)
{
    const auto i = std::size_t(property);
    if (!watched_.test(i)) {
        watched_.set(i);
        last_[i] = Read(property);
    }
}

void FaceCore::WatchAll()
{
    for (int i = 0; i < kFacePropertyCount; ++i) {
        Watch(FaceProperty(i));
    }
}

// Changes --------------------------------------------------------------------------

void FaceCore::RunUnder(const std::function<void(LedControl&)>& change, QStringList& messages,
                        QString& failure)
{
    CapturedMessages captured;
    {
        std::optional<services::Scoped<MessageBoxService>> scope;
        if (!messageBoxes_) {
            scope.emplace(captured);
        }
        try {
            change(control_);
        } catch (const std::exception& e) {
            failure = Describe(e);
        }
    }
    messages = captured.texts;
}

void FaceCore::Run(const std::function<void(LedControl&)>& change)
{
    Busy busy(*this);
    QStringList messages;
    QString failure;
    ++running_;
    RunUnder(change, messages, failure);
    --running_;
    Flush();
    for (const QString& text : messages) {
        Error(text);
    }
    if (!failure.isEmpty()) {
        Error(failure);
    }
}

void FaceCore::Apply(FaceProperty order, std::function<void(LedControl&)> change)
{
    if (deferring_) {
        deferred_.emplace_back(int(order),
                               [this, change = std::move(change)](LedControl&) { Run(change); });
        return;
    }
    Run(change);
}

void FaceCore::BeginDeferring() { deferring_ = true; }

void FaceCore::EndDeferring()
{
    Busy busy(*this);
    deferring_ = false;
    auto deferred = std::exchange(deferred_, {});
    std::stable_sort(deferred.begin(), deferred.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& action : deferred) {
        if (released_) {
            return;
        }
        action.second(control_);
    }
}

void FaceCore::Error(const QString& message)
{
    if (host_) {
        host_->FaceError(message);
    }
}

void FaceCore::Flush()
{
    if (running_ > 0 || !host_ || !ready_) {
        return;
    }
    Busy busy(*this);
    const FaceChanges changes = Detect();
    if (changes.Any() || changes.hint) {
        host_->FaceChanged(changes);
    }
}

FaceChanges FaceCore::Detect()
{
    FaceChanges changes;
    for (int i = 0; i < kFacePropertyCount; ++i) {
        if (!watched_.test(std::size_t(i))) {
            continue;
        }
        QVariant now = Read(FaceProperty(i));
        if (now != last_[std::size_t(i)]) {
            last_[std::size_t(i)] = std::move(now);
            changes.properties.set(std::size_t(i));
        }
    }
    for (const FaceProperty p : kStyleGroup) {
        changes.styleGroup = changes.styleGroup || changes.properties.test(std::size_t(p));
    }
    for (const FaceProperty p : kCaptionGroup) {
        changes.captionGroup = changes.captionGroup || changes.properties.test(std::size_t(p));
    }
    changes.everything = std::exchange(everything_, false);
    const std::optional<QSize> hint = Hint(sizeMode() == 2);
    if (hint != lastHint_) {
        lastHint_ = hint;
        changes.hint = true;
    }
    return changes;
}

// Looks ----------------------------------------------------------------------------

QString FaceCore::configuration() const
{
    PropertyBag bag;
    try {
        const_cast<LedControl&>(control_).WriteProperties(bag);
    } catch (const std::exception&) {
        return {};  // writing goes on past failing steps; nothing else reaches here
    }
    return QString::fromUtf8(bag.ToJson());
}

void FaceCore::setConfiguration(const QString& json)
{
    if (deferring_) {
        deferred_.emplace_back(int(FaceProperty::configuration),
                               [this, json](LedControl&) { setConfiguration(json); });
        return;
    }
    PropertyBag bag;
    try {
        bag = PropertyBag::FromJson(json.toUtf8());
    } catch (const std::exception& e) {
        Busy busy(*this);
        Error(QString::fromUtf8(e.what()));
        return;
    }
    LoadLook([bag = std::move(bag)](LedControl& c) { c.ReadProperties(bag); });
}

void FaceCore::LoadLook(std::function<void(LedControl&)> load)
{
    if (deferring_) {
        deferred_.emplace_back(int(FaceProperty::configuration),
                               [this, load = std::move(load)](LedControl&) { LoadLook(load); });
        return;
    }
    Busy busy(*this);
    // What to go back to: the saved look and the cursors, which a load resets.
    PropertyBag before;
    QStringList ignored;
    QString ignoredFailure;
    RunUnder([&](LedControl& c) { c.WriteProperties(before); }, ignored, ignoredFailure);
    const std::array<std::int32_t, 4> cursors = {control_.LedID(), control_.StyleID(),
                                                 control_.CaptionID(), control_.FontID()};
    QStringList messages;
    QString failure;
    ++running_;
    RunUnder(load, messages, failure);
    const bool failed = !failure.isEmpty() || !messages.isEmpty();
    if (failed) {
        RunUnder(
            [&](LedControl& c) {
                c.ReadProperties(before);
                c.SetLedID(cursors[0]);
                c.SetStyleID(cursors[1]);
                c.SetCaptionID(cursors[2]);
                c.SetFontID(cursors[3]);
            },
            ignored, ignoredFailure);
        everything_ = false;
    } else {
        everything_ = true;
    }
    --running_;
    Flush();
    if (failed) {
        Error(!messages.isEmpty() ? messages.front() : failure);
    }
}

// Reads ----------------------------------------------------------------------------

int FaceCore::sizeMode() const { return FaceModeFromLong(FaceMode::SizeMode, control_.SizeMode()); }
int FaceCore::valueMode() const
{
    return FaceModeFromLong(FaceMode::ValueMode, control_.ValueMode());
}
int FaceCore::ledNum() const { return control_.LedNum(); }
int FaceCore::styleNum() const { return control_.StyleNum(); }
int FaceCore::captionNum() const { return control_.CaptionNum(); }
int FaceCore::fontNum() const { return control_.FontNum(); }
int FaceCore::ledID() const { return control_.LedID(); }
int FaceCore::styleID() const { return control_.StyleID(); }
int FaceCore::captionID() const { return control_.CaptionID(); }
int FaceCore::fontID() const { return control_.FontID(); }
bool FaceCore::mouseControl() const { return control_.MouseControl(); }
QImage FaceCore::mouseIcon() const { return ImageOf(control_.MouseIcon()); }
int FaceCore::mousePointer() const { return control_.MousePointer(); }
bool FaceCore::autoRedraw() const { return control_.AutoRedraw(); }
int FaceCore::orientation() const
{
    return FaceModeFromLong(FaceMode::Orientation, control_.Orientation());
}
int FaceCore::direction() const
{
    return FaceModeFromLong(FaceMode::Direction, control_.Direction());
}
int FaceCore::borderWidth() const { return control_.BorderWidth(); }
QColor FaceCore::borderColor() const { return Color(control_.BorderColor()); }
int FaceCore::outLineStyle() const
{
    return FaceModeFromLong(FaceMode::LineStyle, control_.OutLineStyle());
}
int FaceCore::inLineStyle() const
{
    return FaceModeFromLong(FaceMode::LineStyle, control_.InLineStyle());
}
QColor FaceCore::borderLight() const { return Color(control_.BorderLight()); }
QColor FaceCore::borderShadow() const { return Color(control_.BorderShadow()); }
int FaceCore::outLineWidth() const { return control_.OutLineWidth(); }
int FaceCore::inLineWidth() const { return control_.InLineWidth(); }
int FaceCore::posX() const { return control_.PosX(); }
int FaceCore::posY() const { return control_.PosY(); }
QColor FaceCore::backColor() const { return Color(control_.BackColor()); }
QImage FaceCore::backPicture() const { return ImageOf(control_.State().BackPicture); }
int FaceCore::ledWidth() const { return control_.LedWidth(); }
int FaceCore::ledHeight() const { return control_.LedHeight(); }
int FaceCore::ledSeparation() const { return control_.LedSeparation(); }
QFont FaceCore::ledFont() const { return ledFontAt(fontID()); }
int FaceCore::styleLibrary() const
{
    const StyleEntry* style = At(control_.State().Styles(), styleID());
    return style ? style->Library : 0;
}
int FaceCore::styleShape() const
{
    const StyleEntry* style = At(control_.State().Styles(), styleID());
    return FaceModeFromLong(FaceMode::StyleShape, style ? style->Shape : 0);
}
QImage FaceCore::styleOffPicture() const
{
    const StyleEntry* style = At(control_.State().Styles(), styleID());
    return style ? ImageOf(style->OffPicture) : QImage();
}
QImage FaceCore::styleOnPicture() const
{
    const StyleEntry* style = At(control_.State().Styles(), styleID());
    return style ? ImageOf(style->OnPicture) : QImage();
}
QColor FaceCore::styleOffColor() const { return styleOffColorAt(styleID()); }
QColor FaceCore::styleOnColor() const { return styleOnColorAt(styleID()); }
int FaceCore::ledStyleID() const { return ledStyle(ledID()); }
QString FaceCore::captionText() const { return captionTextAt(captionID()); }
QColor FaceCore::captionColor() const
{
    const CaptionEntry* entry =
        captionID() < captionNum() ? At(control_.State().Captions(), captionID()) : nullptr;
    return entry ? Color(entry->Color) : Color(0);
}
int FaceCore::captionFontID() const
{
    const CaptionEntry* entry =
        captionID() < captionNum() ? At(control_.State().Captions(), captionID()) : nullptr;
    return entry ? entry->FontID : 0;
}
double FaceCore::captionX() const
{
    const CaptionEntry* entry =
        captionID() < captionNum() ? At(control_.State().Captions(), captionID()) : nullptr;
    return entry ? entry->X : 0.0;
}
double FaceCore::captionY() const
{
    const CaptionEntry* entry =
        captionID() < captionNum() ? At(control_.State().Captions(), captionID()) : nullptr;
    return entry ? entry->Y : 0.0;
}
int FaceCore::value() const { return control_.Value(); }

QVariant FaceCore::Read(FaceProperty property) const
{
    switch (property) {
    case FaceProperty::configuration: return configuration();
#define ORV_FACE_READ(Type, Arg, name, setName, Name)                                              \
    case FaceProperty::name: return QVariant::fromValue(name());
        ORV_LED_FACE_ROWS(ORV_FACE_READ, ORV_FACE_READ, ORV_FACE_READ, Picture)
#undef ORV_FACE_READ
    }
    return {};
}

// Writes ---------------------------------------------------------------------------

// The property and the control's setter share the name but for the case of
// the first letter, which the macro cannot change: both are spelled out.
#define ORV_FACE_SET(name, Name, Type)                                                             \
    void FaceCore::set##Name(Type v)                                                               \
    {                                                                                              \
        Apply(FaceProperty::name, [v](LedControl& c) { c.Set##Name(v); });                         \
    }
#define ORV_FACE_COLOR_SET(name, Name)                                                             \
    void FaceCore::set##Name(const QColor& color)                                                  \
    {                                                                                              \
        if (const auto ole = ToOleColor(color)) {                                                  \
            Apply(FaceProperty::name, [v = *ole](LedControl& c) { c.Set##Name(v); });              \
        }                                                                                          \
    }
#define ORV_FACE_PICTURE_SET(name, Name)                                                           \
    void FaceCore::set##Name(const QImage& image)                                                  \
    {                                                                                              \
        Apply(FaceProperty::name, [v = MakePicture(image)](LedControl& c) { c.Set##Name(v); });    \
    }

ORV_FACE_SET(sizeMode, SizeMode, int)
ORV_FACE_SET(valueMode, ValueMode, int)
ORV_FACE_SET(ledNum, LedNum, int)
ORV_FACE_SET(styleNum, StyleNum, int)
ORV_FACE_SET(captionNum, CaptionNum, int)
ORV_FACE_SET(fontNum, FontNum, int)
ORV_FACE_SET(ledID, LedID, int)
ORV_FACE_SET(styleID, StyleID, int)
ORV_FACE_SET(captionID, CaptionID, int)
ORV_FACE_SET(fontID, FontID, int)
ORV_FACE_SET(mouseControl, MouseControl, bool)
ORV_FACE_PICTURE_SET(mouseIcon, MouseIcon)
ORV_FACE_SET(mousePointer, MousePointer, int)
ORV_FACE_SET(autoRedraw, AutoRedraw, bool)
ORV_FACE_SET(orientation, Orientation, int)
ORV_FACE_SET(direction, Direction, int)
ORV_FACE_SET(borderWidth, BorderWidth, int)
ORV_FACE_COLOR_SET(borderColor, BorderColor)
ORV_FACE_SET(outLineStyle, OutLineStyle, int)
ORV_FACE_SET(inLineStyle, InLineStyle, int)
ORV_FACE_COLOR_SET(borderLight, BorderLight)
ORV_FACE_COLOR_SET(borderShadow, BorderShadow)
ORV_FACE_SET(outLineWidth, OutLineWidth, int)
ORV_FACE_SET(inLineWidth, InLineWidth, int)
ORV_FACE_SET(posX, PosX, int)
ORV_FACE_SET(posY, PosY, int)
ORV_FACE_COLOR_SET(backColor, BackColor)
ORV_FACE_PICTURE_SET(backPicture, BackPicture)
ORV_FACE_SET(ledWidth, LedWidth, int)
ORV_FACE_SET(ledHeight, LedHeight, int)
ORV_FACE_SET(ledSeparation, LedSeparation, int)
ORV_FACE_SET(styleLibrary, StyleLibrary, int)
ORV_FACE_SET(styleShape, StyleShape, int)
ORV_FACE_PICTURE_SET(styleOffPicture, StyleOffPicture)
ORV_FACE_PICTURE_SET(styleOnPicture, StyleOnPicture)
ORV_FACE_COLOR_SET(styleOffColor, StyleOffColor)
ORV_FACE_COLOR_SET(styleOnColor, StyleOnColor)
ORV_FACE_SET(ledStyleID, LedStyleID, int)
ORV_FACE_SET(captionText, CaptionText, const QString&)
ORV_FACE_COLOR_SET(captionColor, CaptionColor)
ORV_FACE_SET(captionFontID, CaptionFontID, int)
ORV_FACE_SET(captionX, CaptionX, double)
ORV_FACE_SET(captionY, CaptionY, double)
ORV_FACE_SET(value, Value, int)

#undef ORV_FACE_SET
#undef ORV_FACE_COLOR_SET
#undef ORV_FACE_PICTURE_SET

void FaceCore::setLedFont(const QFont& font)
{
    Apply(FaceProperty::ledFont, [font](LedControl& c) {
        FontPtr next = Font::FromQFont(font);
        next->SetCharset(c.Font()->Charset());  // Qt fonts carry no character set
        c.SetFont(std::move(next));
    });
}

void FaceCore::refresh()
{
    Run([](LedControl& c) { c.Refresh(); });
}

void FaceCore::showAbout()
{
    Run([](LedControl& c) { c.ShowAbout(); });
}

// Direct forms ---------------------------------------------------------------------

void FaceCore::AtElement(std::int32_t (LedControl::*cursor)() const, std::int32_t count,
                         std::int32_t index, void (LedControl::*setCursor)(std::int32_t),
                         std::function<void(LedControl&)> change)
{
    if (index < 0 || index >= count) {
        Busy busy(*this);
        Error(Describe(Failure(FailureCode::SubscriptOutOfRange)));
        return;
    }
    Run([=](LedControl& c) {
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

int FaceCore::ledStyle(int led) const
{
    const std::int32_t* style = At(control_.State().LedStyleIDs(), led);
    return style && led < ledNum() ? *style : 0;
}

void FaceCore::setLedStyle(int led, int style)
{
    AtElement(&LedControl::LedID, ledNum(), led, &LedControl::SetLedID,
              [style](LedControl& c) { c.SetLedStyleID(style); });
}

QColor FaceCore::styleOnColorAt(int style) const
{
    const StyleEntry* entry = At(control_.State().Styles(), style);
    return entry ? Color(entry->OnColor) : QColor();
}

QColor FaceCore::styleOffColorAt(int style) const
{
    const StyleEntry* entry = At(control_.State().Styles(), style);
    return entry ? Color(entry->OffColor) : QColor();
}

void FaceCore::setStyleColors(int style, const QColor& on, const QColor& off)
{
    AtElement(&LedControl::StyleID, styleNum(), style, &LedControl::SetStyleID,
              [onColor = ToOleColor(on), offColor = ToOleColor(off)](LedControl& c) {
                  if (onColor) {
                      c.SetStyleOnColor(*onColor);
                  }
                  if (offColor) {
                      c.SetStyleOffColor(*offColor);
                  }
              });
}

void FaceCore::setStylePictures(int style, const QImage& on, const QImage& off)
{
    AtElement(&LedControl::StyleID, styleNum(), style, &LedControl::SetStyleID,
              [onP = MakePicture(on), offP = MakePicture(off)](LedControl& c) {
                  c.SetStyleOnPicture(onP);
                  c.SetStyleOffPicture(offP);
              });
}

void FaceCore::setStyleShapeAt(int style, int shape)
{
    AtElement(&LedControl::StyleID, styleNum(), style, &LedControl::SetStyleID,
              [shape](LedControl& c) { c.SetStyleShape(shape); });
}

void FaceCore::setStylePreset(int style, int library)
{
    AtElement(&LedControl::StyleID, styleNum(), style, &LedControl::SetStyleID,
              [library](LedControl& c) { c.SetStyleLibrary(library); });
}

QString FaceCore::captionTextAt(int caption) const
{
    const CaptionEntry* entry =
        caption < captionNum() ? At(control_.State().Captions(), caption) : nullptr;
    return entry ? entry->Text : QString();
}

void FaceCore::setCaption(int caption, const QString& text, const QColor& color, double x, double y)
{
    AtElement(&LedControl::CaptionID, captionNum(), caption, &LedControl::SetCaptionID,
              [text, ole = ToOleColor(color), x, y](LedControl& c) {
                  c.SetCaptionText(text);
                  if (ole) {
                      c.SetCaptionColor(*ole);
                  }
                  c.SetCaptionX(x);
                  c.SetCaptionY(y);
              });
}

QFont FaceCore::ledFontAt(int font) const
{
    const FontPtr* slot = font < fontNum() ? At(control_.State().Fonts(), font) : nullptr;
    if (!slot) {
        return QFont();
    }
    return QFontOf(*slot ? **slot : *Font::Default());
}

void FaceCore::setLedFontAt(int font, const QFont& qfont)
{
    AtElement(&LedControl::FontID, fontNum(), font, &LedControl::SetFontID, [qfont](LedControl& c) {
        FontPtr next = Font::FromQFont(qfont);
        next->SetCharset(c.Font()->Charset());  // Qt fonts carry no character set
        c.SetFont(std::move(next));
    });
}

// Site -----------------------------------------------------------------------------

std::optional<QSize> FaceCore::Hint(bool smallest) const
{
    const LedState& s = control_.State();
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
        const ClientSize size = NeededClientSize(shape);
        return QSize(std::clamp(size.width, 0, ImageSurface::kMaxSide),
                     std::clamp(size.height, 0, ImageSurface::kMaxSide));
    } catch (const Failure&) {
        return std::nullopt;
    }
}

const ImageSurface& FaceCore::Image()
{
    Materialise();
    return image_;
}

void FaceCore::Materialise()
{
    if (!surface_.Parked()) {
        return;
    }
    Busy busy(*this);
    surface_.Park(std::nullopt);
    image_.Resize(size_.width(), size_.height());
    if (IsInitialised(control_.State())) {
        Run([](LedControl& c) { c.RedrawAll(); });
    }
}

void FaceCore::SetImageSize(QSize size)
{
    size_ = size;
    if (surface_.Parked()) {
        surface_.Park(size);
    } else {
        image_.Resize(size.width(), size.height());
    }
}

void FaceCore::Resized(QSize size)
{
    if (size == size_) {
        return;
    }
    Run([this, size](LedControl&) {
        SetImageSize(size);
        NotifyResized();
    });
}

void FaceCore::SetDevicePixelRatio(double ratio)
{
    if (ratio == image_.DevicePixelRatio()) {
        return;
    }
    Busy busy(*this);
    image_.SetDevicePixelRatio(ratio);
    if (IsInitialised(control_.State())) {
        Run([](LedControl& c) { c.RedrawAll(); });
    }
    if (host_) {
        host_->FaceRepaint(QRegion(0, 0, size_.width(), size_.height()));
    }
}

void FaceCore::SetPalette(const QPalette& palette)
{
    palette_ = palette;
    surface_.SetPalette(palette_);
    Run([](LedControl& c) {
        if (IsInitialised(c.State())) {
            c.RedrawAll();
        }
    });
}

QColor FaceCore::Color(OleColor color) const
{
    return QColor::fromRgb(ResolveOleColor(color, palette_));
}

void FaceCore::SetFaceEnabled(bool enabled)
{
    if (ControlSite::Enabled() == enabled) {
        return;
    }
    Busy busy(*this);
    syncingEnabled_ = true;
    ControlSite::SetEnabled(enabled);
    syncingEnabled_ = false;
    Flush();
}

double FaceCore::OuterWidthTwips() const { return size_.width() * kTwipsPerPixel; }

double FaceCore::OuterHeightTwips() const { return size_.height() * kTwipsPerPixel; }

double FaceCore::TwipsPerPixelX() const { return kTwipsPerPixel; }

double FaceCore::TwipsPerPixelY() const { return kTwipsPerPixel; }

void FaceCore::SetOuterSizeTwips(double width, double height)
{
    const double w = std::round(width / kTwipsPerPixel);
    const double h = std::round(height / kTwipsPerPixel);
    if (!(w >= 0 && h >= 0 && w <= ImageSurface::kMaxSide && h <= ImageSurface::kMaxSide)) {
        throw Failure(FailureCode::InvalidCall, "control size out of range");
    }
    const QSize size{int(w), int(h)};
    if (size == size_) {
        return;
    }
    SetImageSize(size);
    if (host_) {
        host_->FaceResize(size);
    }
    NotifyResized();
}

FontPtr FaceCore::AmbientFont() { return host_ ? host_->FaceAmbientFont() : Font::Default(); }

std::int32_t FaceCore::WindowHandle() { return host_ ? host_->FaceWindowHandle() : 0; }

void FaceCore::WindowPropertiesChanged()
{
    if (!syncingEnabled_ && host_) {
        host_->FaceWindowPropertiesChanged();
    }
}

// Control events ---------------------------------------------------------------------

void FaceCore::OnEvent(const EventInfo& event, std::span<Variant> args)
{
    if (!host_) {
        return;
    }
    Busy busy(*this);
    // A handler sees the properties' signals of what led to the event first.
    const int running = std::exchange(running_, 0);
    Flush();
    running_ = running;
    if (!host_) {
        return;
    }
    const bool keyEvent = event.id >= 3 && event.id <= 5;
    host_->FaceEvent(event, args);
    if (keyEvent && !args.empty() && args[0].ToLong() == 0) {
        keyTaken_ = true;
    }
}

void FaceCore::OnChanged(DispId id)
{
    if (id == kDispIdUnknown) {
        everything_ = true;
    }
    Flush();
}

// Input ------------------------------------------------------------------------------

void FaceCore::MouseDown(std::int16_t button, std::int16_t shift, QPointF pos)
{
    Run([&](LedControl& c) { c.OnMouseDown(button, shift, float(pos.x()), float(pos.y())); });
}

void FaceCore::MouseMove(std::int16_t button, std::int16_t shift, QPointF pos)
{
    Run([&](LedControl& c) { c.OnMouseMove(button, shift, float(pos.x()), float(pos.y())); });
}

void FaceCore::MouseUp(std::int16_t button, std::int16_t shift, QPointF pos)
{
    Run([&](LedControl& c) { c.OnMouseUp(button, shift, float(pos.x()), float(pos.y())); });
}

void FaceCore::DoubleClick()
{
    Run([](LedControl& c) { c.OnDblClick(); });
}

bool FaceCore::KeyDown(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    Busy busy(*this);
    keyTaken_ = false;
    const std::int16_t shift = ShiftState(modifiers);
    Run([&](LedControl& c) {
        c.OnKeyDown(VirtualKeyCode(qtKey, modifiers), shift);
        for (const std::int16_t unit : KeyAsciiUnits(text)) {
            c.OnKeyPress(unit);
        }
    });
    if (keyTaken_ || released_) {
        return true;  // a handler took it, or deleted the face: the key stops here
    }
    if (const auto next = SteppedValue(control_, ControlSite::Enabled(), qtKey, modifiers)) {
        Run([stepped = *next](LedControl& c) { c.SetValueFromKeyboard(stepped); });
        return true;
    }
    return false;
}

bool FaceCore::KeyUp(int qtKey, Qt::KeyboardModifiers modifiers)
{
    Busy busy(*this);
    keyTaken_ = false;
    Run([&](LedControl& c) { c.OnKeyUp(VirtualKeyCode(qtKey, modifiers), ShiftState(modifiers)); });
    return keyTaken_ || released_;
}

void FaceCore::InputText(const QString& text)
{
    Run([&](LedControl& c) {
        for (const std::int16_t unit : KeyAsciiUnits(text)) {
            c.OnKeyPress(unit);
        }
    });
}

std::optional<std::int32_t> SteppedValue(const LedControl& control, bool enabled, int qtKey,
                                         Qt::KeyboardModifiers modifiers)
{
    if (!control.MouseControl() || !enabled ||
        FaceModeFromLong(FaceMode::ValueMode, control.ValueMode()) != 0 ||
        (modifiers & ~Qt::KeypadModifier)) {
        return std::nullopt;
    }
    const bool vertical = FaceModeFromLong(FaceMode::Orientation, control.Orientation()) == 1;
    const bool backward = FaceModeFromLong(FaceMode::Direction, control.Direction()) == 1;
    const std::int32_t cells = control.LedNum();
    const std::int32_t now = std::clamp(control.Value(), 0, cells);
    int delta = 0;
    switch (qtKey) {
    case Qt::Key_Right: delta = vertical ? 1 : (backward ? -1 : 1); break;
    case Qt::Key_Left: delta = vertical ? -1 : (backward ? 1 : -1); break;
    case Qt::Key_Down: delta = vertical ? (backward ? -1 : 1) : -1; break;
    case Qt::Key_Up: delta = vertical ? (backward ? 1 : -1) : 1; break;
    case Qt::Key_Home: return 0;
    case Qt::Key_End: return cells;
    default: return std::nullopt;
    }
    return std::clamp(now + delta, 0, cells);
}

}  // namespace orv
