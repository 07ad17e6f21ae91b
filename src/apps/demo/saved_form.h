#pragma once

#include "platform/property_bag.h"

#include <QByteArray>
#include <QRect>
#include <QString>

#include <stdexcept>
#include <vector>

namespace orv::demo {

// A saved form that cannot be read; what() says where and why.
class FormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One LED control as the form keeps it.
struct SavedControl {
    QString name;     // "DLed1", "ledVolume", ...
    int index = -1;   // the element of a control array, -1 for a single control
    QString parent;   // the frame that holds it, or the form's own name
    QRect twips;      // left, top, width, height relative to the parent
    PropertyBag bag;  // what the control saved
};

// Reads the form's JSON: {"form": NAME, "controls": [{name, index, parent,
// left, top, width, height, bag}, ...]}. Throws FormError.
std::vector<SavedControl> ReadSavedForm(const QByteArray& json);

// The main window's form, compiled into the program.
QByteArray MainWindowForm();

}  // namespace orv::demo
