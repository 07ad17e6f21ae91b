#pragma once

#include "common/orvled_export.h"
#include "platform/component.h"

#include <QRect>

#include <cstddef>

class QWidget;

namespace orv {

// Controls without a window of their own, as a program that loads the control
// library at run time sees them. A panel is one widget that draws any number
// of such controls on its own surface and passes them the pointer and keys.
// Header only, so that a program using it links nothing of the library.

/// A control hosted by a panel. Widget() is the panel that draws it: the
/// control has no window, and moving that widget moves every control on it.
/// Geometry is in the panel's pixels. It lives until the panel removes it or
/// is deleted.
class ORVLED_EXPORT WindowlessControl : public ControlObject {
public:
    /// Where the control lies on its panel.
    virtual QRect Geometry() const = 0;
    /// Moves and resizes the control as a host does (the control's resize
    /// handling runs when the size changes). An empty or out-of-range size
    /// is ignored.
    virtual void SetGeometry(const QRect& geometry) = 0;
    ///@{
    /// Whether the panel shows the control (true for a new one).
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    ///@}
    ///@{
    /// Puts the control above, or below, every other control of its panel.
    virtual void Raise() = 0;
    virtual void Lower() = 0;
    ///@}
};

/// The panel, as a host drives it.
class ORVLED_EXPORT ControlPanel {
public:
    virtual ~ControlPanel() = default;

    /// The panel's window, which draws every control on it.
    virtual QWidget* Widget() = 0;
    /// A control at `geometry`, above the others and not yet started: exactly
    /// one of InitNew and Load starts it. Owned by the panel.
    virtual WindowlessControl* CreateControl(const QRect& geometry) = 0;
    /// Takes the control off the panel at once. It is destroyed when control
    /// returns to the event loop (or with the panel), so a control may be
    /// removed while it raises one of its own events.
    virtual void RemoveControl(WindowlessControl* control) = 0;
    ///@{
    /// The controls from the bottom of the stack to the top.
    virtual std::size_t ControlCount() const = 0;
    virtual WindowlessControl* ControlAt(std::size_t index) = 0;
    ///@}
};

extern "C" {
/// The library's exported entry point that makes a panel, looked up by name:
/// "OrvLedCreatePanel". The panel is a child widget of `parent` (a window when
/// null) and is deleted with it.
using OrvLedCreatePanelFunction = ControlPanel* (*)(QWidget* parent);
}

}  // namespace orv
