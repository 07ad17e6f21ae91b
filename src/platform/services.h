#pragma once

#include "common/orvled_export.h"

#include <QString>
#include <QUrl>

class QDialog;

namespace orv {

// Small platform services the control, its pages and the demonstration
// program call on. Each has a Qt implementation, used unless a test or a
// headless host installs its own with services::Scoped.

/// The icon of a message box.
enum class MessageIcon {
    None,
    Information,
    Warning,
    Critical,
    Question
};
/// The buttons of a message box.
enum class MessageButtons {
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel
};
/// The button a message box was closed with.
enum class MessageResult {
    Ok,
    Cancel,
    Yes,
    No
};

/// A modal message box. An empty title shows the program's default title.
class ORVLED_EXPORT MessageBoxService {
public:
    virtual ~MessageBoxService();
    /// Shows `text` and returns when the box is closed.
    virtual MessageResult Show(const QString& text, const QString& title, MessageIcon icon,
                               MessageButtons buttons) = 0;
};

/// What a box answers when it is dismissed without a button (Escape, the close
/// box, or no box could be shown): the button that backs out.
ORVLED_EXPORT MessageResult DismissedResult(MessageButtons buttons);

/// Opens an address in the desktop's default browser; false when nothing could
/// be started. Never goes through a shell.
class ORVLED_EXPORT UrlLauncher {
public:
    virtual ~UrlLauncher();
    /// Opens `url`; false when nothing could be started.
    virtual bool Open(const QUrl& url) = 0;
};

/// The control's About box. The control only asks for it: the window belongs to
/// the design-time pages, and whoever builds the control together with them
/// installs it (liborvled does so when it is loaded). Until then none is shown.
class ORVLED_EXPORT AboutBoxService {
public:
    virtual ~AboutBoxService();
    /// Shows the box modally and returns when it has closed; false when no box
    /// could be shown.
    virtual bool Show() = 0;
    /// Closes a box still loaded, as its control goes away.
    virtual void Unload() = 0;
};

/// Runs a dialog modally and returns its result code (QDialog::exec by default).
/// Headless hosts and tests install a runner that does not block.
class ORVLED_EXPORT DialogRunner {
public:
    virtual ~DialogRunner();
    /// Runs `dialog` and returns its result code.
    virtual int Exec(QDialog& dialog) = 0;
};

namespace services {

///@{
/// The service installed now: the Qt one unless a Scoped guard installed another.
ORVLED_EXPORT MessageBoxService& Messages();
ORVLED_EXPORT UrlLauncher& Launcher();
ORVLED_EXPORT DialogRunner& Dialogs();
ORVLED_EXPORT AboutBoxService& AboutBox();
///@}

/// Installs a service for the lifetime of the guard, then puts the previous one
/// back. The service must outlive the guard.
template <typename Service>
class ORVLED_EXPORT Scoped {
public:
    /// Installs `service`.
    explicit Scoped(Service& service);
    /// Puts the previous service back.
    ~Scoped();
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    Service* previous_;
};

extern template class Scoped<MessageBoxService>;
extern template class Scoped<UrlLauncher>;
extern template class Scoped<DialogRunner>;
extern template class Scoped<AboutBoxService>;

}  // namespace services
}  // namespace orv
