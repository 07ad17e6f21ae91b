#pragma once

#include "faces/annunciator/annunciator.h"

#include <QtQml/qqmlregistration.h>

namespace orv {

// orv::Annunciator for QML (`import Orvled 3.0`, `Annunciator`): the same
// properties, slots, signals and enums (`Annunciator.R`, `Annunciator.FastFlash`),
// with LedIndicators as lamps:
//
//     Annunciator {
//         id: alarms
//         Component.onCompleted: alarms.addRow(alarms.addGroup(), row, 0, 8, Annunciator.R)
//     }
//
// Its lamps flash in step with every other annunciator of the program, in
// QML scenes and widget windows alike.
class QuickAnnunciator : public Annunciator {
    Q_OBJECT
    QML_NAMED_ELEMENT(Annunciator)

public:
    explicit QuickAnnunciator(QObject* parent = nullptr) : Annunciator(parent) {}
};

}  // namespace orv
