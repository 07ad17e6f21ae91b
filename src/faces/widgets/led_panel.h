#pragma once

#include "common/orvled_export.h"
#include "control/led_control.h"
#include "platform/control_panel.h"

#include <QWidget>

#include <memory>

namespace orv {

class ImageSurface;
class PanelControl;

/// One widget that hosts any number of LED controls without a widget each:
/// an instrument wall of a thousand rows costs one widget, one backing image
/// and one paint per frame.
///
/// Each control keeps its whole behaviour (automation interface, events, bags,
/// pointer input, captions, pictures, AutoRedraw); the panel is its site. The
/// controls draw on the panel's one backing image, each only inside the part
/// of it that the controls above leave visible, and a change of value marks
/// only the pixels it drew. Qt gathers those marks into one region, which one
/// paintEvent copies to the screen.
///
/// Geometry is in the panel's pixels; controls may overlap and may reach
/// beyond the panel. The mouse goes to the topmost visible control under the
/// pointer, which keeps it from press to release, as a window keeps its
/// capture. Keys go to the focus control: the last control clicked that takes
/// pointer input (MouseControl True); as with LedWidget, every key goes on to
/// the parent unless an event handler set its code to 0. The panel takes
/// focus only while one of its controls takes pointer input. A disabled
/// control (Enabled False) swallows the pointer over it.
///
/// A control has no picture of its own: where the panel needs its pixels again
/// (moved, shown, raised, uncovered, the panel resized or its palette changed)
/// it redraws it from its state, whatever AutoRedraw says, as a window without
/// a persistent image paints.
///
/// The backing image is the panel's logical size times its device pixel ratio
/// (devicePixelRatioF), made again and drawn afresh when the ratio changes, as
/// when the window moves to a screen of another scale; the controls draw at
/// device resolution while their geometry stays in logical pixels.
class ORVLED_EXPORT LedPanel : public QWidget, public ControlPanel {
    Q_OBJECT

public:
    /// An empty panel.
    explicit LedPanel(QWidget* parent = nullptr);
    ~LedPanel() override;

    /// A new control at `geometry`, above the others: the defaults with the
    /// panel's font as ambient font, laid out and drawn. The panel owns it.
    LedControl& addControl(const QRect& geometry);

    /// The control as its host object: events, notifications, bags,
    /// geometry, visibility and stacking in one place (see WindowlessControl).
    /// CreateControl makes one that is not yet started.
    WindowlessControl& hostObject(LedControl& control);

    /// Takes the control off the panel now; it is destroyed when control
    /// returns to the event loop, or with the panel, so a control may be
    /// removed while it raises one of its own events. Do not use it after.
    void removeControl(LedControl& control);

    ///@{
    /// The controls from the bottom of the stack to the top.
    int controlCount() const;
    LedControl& control(int index);
    ///@}
    /// The topmost visible control under `pos` (panel pixels), or nullptr.
    LedControl* controlAt(const QPoint& pos) const;

    ///@{
    /// Where a control lies, in panel pixels; moving and resizing it is what
    /// WindowlessControl::SetGeometry does.
    QRect controlGeometry(const LedControl& control) const;
    void setControlGeometry(LedControl& control, const QRect& geometry);
    void moveControl(LedControl& control, const QPoint& topLeft);
    void resizeControl(LedControl& control, const QSize& size);
    ///@}
    ///@{
    /// Whether the panel shows a control (true for a new one).
    bool isControlVisible(const LedControl& control) const;
    void setControlVisible(LedControl& control, bool visible);
    ///@}
    ///@{
    /// Puts a control above, or below, every other control of the panel.
    void raiseControl(LedControl& control);
    void lowerControl(LedControl& control);
    ///@}

    ///@{
    /// The control keys go to; nullptr when none.
    LedControl* focusControl() const;
    void setFocusControl(LedControl* control);
    ///@}

    /// The panel's backing image, at the panel's size and device pixel ratio,
    /// for tests and benchmarks.
    const ImageSurface& BackingImage() const;

    /// How many panels exist in this process.
    static int LiveCount() noexcept;

    ///@{
    /// ControlPanel: the panel as a program that loads the library sees it.
    QWidget* Widget() override { return this; }
    WindowlessControl* CreateControl(const QRect& geometry) override;
    void RemoveControl(WindowlessControl* control) override;
    std::size_t ControlCount() const override;
    WindowlessControl* ControlAt(std::size_t index) override;
    ///@}

Q_SIGNALS:
    /// Every change of a control's Value the panel sees: through the
    /// automation interface, the pointer, a load or a redraw.
    void valueChanged(orv::LedControl* control, int value);
    /// A control left the panel (removeControl): whoever holds it lets it go,
    /// for it is destroyed when control returns to the event loop.
    void controlRemoved(orv::LedControl* control);

protected:
    /// @cond
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    /// @endcond

private:
    friend class PanelControl;
    struct Private;

    ///@{
    /// What PanelControl asks of its panel.
    void Reshape(PanelControl& control, const QRect& geometry);
    void ShowControl(PanelControl& control, bool visible);
    void Restack(PanelControl& control, bool top);
    void Remove(PanelControl& control);
    void ControlChanged(PanelControl& control);
    void CursorChanged(PanelControl& control);
    ///@}

    std::unique_ptr<Private> d;
};

}  // namespace orv

/// The library's exported entry point for programs that load it at run time
/// (see orv::OrvLedCreatePanelFunction): a new LedPanel, child of `parent`.
extern "C" ORVLED_EXPORT orv::ControlPanel* OrvLedCreatePanel(QWidget* parent);
