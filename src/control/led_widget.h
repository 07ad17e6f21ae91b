#pragma once

#include "control/led_control.h"
#include "platform/component.h"
#include "platform/control_site.h"

#include <QWidget>

#include <memory>

namespace orv {

class ImageSurface;

// A QWidget hosting one LED control. It owns the control's backing image,
// runs the control's resize handling when the widget is resized, paints from
// the backing image, and repaints only the parts a redraw changed.
// A new LedWidget holds a new control (its defaults, the widget's font as the
// ambient font); it draws on its first resize.
class LedWidget : public QWidget, public ControlSite, public ControlObject {
    Q_OBJECT

public:
    explicit LedWidget(QWidget* parent = nullptr);
    ~LedWidget() override;

    LedControl& Control() noexcept;
    const ImageSurface& BackingImage() const noexcept;

    QSize sizeHint() const override;

    // How many LedWidgets exist in this process.
    static int LiveCount() noexcept;

    // ControlObject: what a host that created the control by class uses.
    QWidget* Widget() override { return this; }
    Dispatch& Automation() override { return Control(); }
    void ConnectEvents(EventSink* sink) override { Control().ConnectEvents(sink); }
    void DisconnectEvents(EventSink* sink) override { Control().DisconnectEvents(sink); }
    void ConnectNotifications(PropertyNotifySink* sink) override { Control().ConnectNotifications(sink); }
    void DisconnectNotifications(PropertyNotifySink* sink) override { Control().DisconnectNotifications(sink); }
    void InitNew() override;
    void Load(const PropertyBag& bag) override { Control().ReadProperties(bag); }
    void Save(PropertyBag& bag) override { Control().WriteProperties(bag); }

    // ControlSite
    Surface& DrawingSurface() override;
    double OuterWidthTwips() const override;
    double OuterHeightTwips() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;
    void SetOuterSizeTwips(double width, double height) override;
    FontPtr AmbientFont() override;
    std::int32_t WindowHandle() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void WindowPropertiesChanged() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace orv
