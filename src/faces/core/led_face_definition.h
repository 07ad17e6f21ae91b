#pragma once

// The definitions of the members ORV_LED_FACE declares, for a face's .cpp:
//
//   ORV_LED_FACE_DEFINE(Class)
//
// inside namespace orv, where Class has `d->core` (the FaceCore) and
// `d->PictureIn(picture)` (the face's picture as an optional QImage; none
// when it cannot be read, after the face reported why).

#include "faces/core/led_face_core.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QPointer>

namespace orv {

/// Watches the property whose NOTIFY signal `signal` is, so that the core
/// compares it after every change; the style and caption group signals watch
/// their group. `meta` is the face's meta-object, whose own properties start
/// with the face's properties in FaceProperty order.
inline void WatchSignal(FaceCore& core, const QMetaObject& meta, const QMetaMethod& signal)
{
    const QByteArray name = signal.name();
    if (name == "styleChanged") {
        for (const FaceProperty p :
             {FaceProperty::styleID, FaceProperty::styleLibrary, FaceProperty::styleShape,
              FaceProperty::styleOffPicture, FaceProperty::styleOnPicture,
              FaceProperty::styleOffColor, FaceProperty::styleOnColor}) {
            core.Watch(p);
        }
        return;
    }
    if (name == "captionChanged") {
        for (const FaceProperty p :
             {FaceProperty::captionID, FaceProperty::captionText, FaceProperty::captionColor,
              FaceProperty::captionFontID, FaceProperty::captionX, FaceProperty::captionY}) {
            core.Watch(p);
        }
        return;
    }
    const int offset = meta.propertyOffset();
    for (int i = 0; i < kFacePropertyCount; ++i) {
        if (meta.property(offset + i).notifySignalIndex() == signal.methodIndex()) {
            core.Watch(FaceProperty(i));
            return;
        }
    }
}

}  // namespace orv

#define ORV_LED_FACE_DEFINE_GET(Class, Type, name)                                                 \
    auto Class::name() const->Type { return FaceOut<Type>(d->core->name()); }

#define ORV_LED_FACE_DEFINE_X(Type, Arg, name, setName, Name)                                      \
    ORV_LED_FACE_DEFINE_GET(ORV_LED_FACE_CLASS, Type, name)                                        \
    void ORV_LED_FACE_CLASS::setName(Arg v) { d->core->setName(FaceIn(v)); }

#define ORV_LED_FACE_DEFINE_P(Type, Arg, name, setName, Name)                                      \
    ORV_LED_FACE_DEFINE_GET(ORV_LED_FACE_CLASS, Type, name)                                        \
    void ORV_LED_FACE_CLASS::setName(Arg v)                                                        \
    {                                                                                              \
        if (const auto image = d->PictureIn(v)) {                                                  \
            d->core->setName(*image);                                                              \
        }                                                                                          \
    }

#define ORV_LED_FACE_EMIT(Type, Arg, name, setName, Name)                                          \
    if (changes.properties.test(std::size_t(FaceProperty::name))) {                                \
        emit q.name##Changed(q.name());                                                            \
        if (!guard) {                                                                              \
            return;                                                                                \
        }                                                                                          \
    }

/// Defines the shared members of ORV_LED_FACE_CLASS, which the face's .cpp
/// defines to its class name first, and EmitFaceChanges(Class&, changes),
/// which emits the signals of a change and stops as soon as a slot destroyed
/// the face.
#define ORV_LED_FACE_DEFINE(Pic)                                                                   \
    ORV_LED_FACE_ROWS(ORV_LED_FACE_DEFINE_X, ORV_LED_FACE_DEFINE_P, ORV_LED_FACE_DEFINE_X, Pic)    \
                                                                                                   \
    QString ORV_LED_FACE_CLASS::configuration() const { return d->core->configuration(); }         \
    void ORV_LED_FACE_CLASS::refresh() { d->core->refresh(); }                                     \
    void ORV_LED_FACE_CLASS::showAbout() { d->core->showAbout(); }                                 \
    int ORV_LED_FACE_CLASS::ledStyle(int led) const { return d->core->ledStyle(led); }             \
    void ORV_LED_FACE_CLASS::setLedStyle(int led, int style) { d->core->setLedStyle(led, style); } \
    QColor ORV_LED_FACE_CLASS::styleOnColorAt(int style) const                                     \
    {                                                                                              \
        return d->core->styleOnColorAt(style);                                                     \
    }                                                                                              \
    QColor ORV_LED_FACE_CLASS::styleOffColorAt(int style) const                                    \
    {                                                                                              \
        return d->core->styleOffColorAt(style);                                                    \
    }                                                                                              \
    void ORV_LED_FACE_CLASS::setStyleColors(int style, const QColor& on, const QColor& off)        \
    {                                                                                              \
        d->core->setStyleColors(style, on, off);                                                   \
    }                                                                                              \
    void ORV_LED_FACE_CLASS::setStylePictures(int style, const Pic& on, const Pic& off)            \
    {                                                                                              \
        const auto onImage = d->PictureIn(on);                                                     \
        const auto offImage = d->PictureIn(off);                                                   \
        if (onImage && offImage) {                                                                 \
            d->core->setStylePictures(style, *onImage, *offImage);                                 \
        }                                                                                          \
    }                                                                                              \
    void ORV_LED_FACE_CLASS::setStyleShapeAt(int style, StyleShape shape)                          \
    {                                                                                              \
        d->core->setStyleShapeAt(style, int(shape));                                               \
    }                                                                                              \
    void ORV_LED_FACE_CLASS::setStylePreset(int style, int library)                                \
    {                                                                                              \
        d->core->setStylePreset(style, library);                                                   \
    }                                                                                              \
    QString ORV_LED_FACE_CLASS::captionTextAt(int caption) const                                   \
    {                                                                                              \
        return d->core->captionTextAt(caption);                                                    \
    }                                                                                              \
    void ORV_LED_FACE_CLASS::setCaption(int caption, const QString& text, const QColor& color,     \
                                        double x, double y)                                        \
    {                                                                                              \
        d->core->setCaption(caption, text, color, x, y);                                           \
    }                                                                                              \
    QFont ORV_LED_FACE_CLASS::ledFontAt(int font) const { return d->core->ledFontAt(font); }       \
    void ORV_LED_FACE_CLASS::setLedFontAt(int font, const QFont& qfont)                            \
    {                                                                                              \
        d->core->setLedFontAt(font, qfont);                                                        \
    }                                                                                              \
                                                                                                   \
    static void EmitFaceChanges(ORV_LED_FACE_CLASS& q, const FaceChanges& changes)                 \
    {                                                                                              \
        const QPointer<ORV_LED_FACE_CLASS> guard(&q);                                              \
        if (changes.properties.test(std::size_t(FaceProperty::configuration))) {                   \
            emit q.configurationChanged();                                                         \
            if (!guard) {                                                                          \
                return;                                                                            \
            }                                                                                      \
        }                                                                                          \
        ORV_LED_FACE_ROWS(ORV_LED_FACE_EMIT, ORV_LED_FACE_EMIT, ORV_LED_FACE_EMIT, Pic)            \
        if (changes.styleGroup) {                                                                  \
            emit q.styleChanged();                                                                 \
            if (!guard) {                                                                          \
                return;                                                                            \
            }                                                                                      \
        }                                                                                          \
        if (changes.captionGroup) {                                                                \
            emit q.captionChanged();                                                               \
            if (!guard) {                                                                          \
                return;                                                                            \
            }                                                                                      \
        }                                                                                          \
        if (changes.everything) {                                                                  \
            emit q.controlChanged();                                                               \
        }                                                                                          \
    }
