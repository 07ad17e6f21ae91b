#pragma once

#include "platform/font.h"
#include "platform/ole_color.h"
#include "platform/picture.h"
#include "platform/variant.h"

#include <QJsonValue>

#include <optional>

namespace orv::json {

// The one JSON form of the automation interface's values, shared by the bag
// file, the tool's listings and its event records.
//
// Long, Integer, Boolean and String values are JSON values. A colour is the
// Long with its bits: an RGB colour is its positive number, a system colour
// (0x8000000F) a negative one. A Double that is not finite is the string
// "NaN", "Infinity" or "-Infinity" (JSON has none of them). A font is an
// object of its attributes; a missing font or Empty is null.

// How a picture is written: as its PNG bytes, {"png": base64}, which read
// back (the bag's file form), or only as its pixel size, {"width": w,
// "height": h}, for listings. No image is {"empty": true} in both.
enum class PictureForm {
    Png,
    Size
};

QJsonValue FromNumber(double value);
QJsonValue FromColor(OleColor color);
QJsonValue FromFont(const FontPtr& font);
QJsonValue FromPicture(const PicturePtr& picture, PictureForm form);
QJsonValue FromVariant(const Variant& value, PictureForm form = PictureForm::Png);

// "NaN", "Infinity" and "-Infinity" as numbers; nothing for other text.
std::optional<double> NonFiniteNumber(const QString& text);

// A JSON value as a Variant: whole numbers in the Long range become Longs,
// other numbers Doubles; {"png"} and {"empty"} objects pictures, objects with
// a "Name" fonts (size 9, weight 400 and charset 0 where missing). Empty for
// anything else (null, arrays, other objects, a picture that does not decode).
Variant ToVariant(const QJsonValue& json);

}  // namespace orv::json
