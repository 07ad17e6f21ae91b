#include "pages/about_box.h"

#include "pages/about_icon.h"
#include "pages/about_panel.h"
#include "pages/logging.h"
#include "platform/about_texts.h"
#include "platform/services.h"
#include "platform/translation.h"
#include "platform/twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace orv {
namespace {

constexpr int kWidth = 5565;
constexpr int kHeight = 3765;
// cmdOK, right-aligned with the frame, level with the link.
constexpr QRect kOkButton = TwipsRect(4080, 3090, 1215, 375);

frmAbout* gInstance = nullptr;

}  // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    translation::EnsureLibraryTranslator();
    setWindowTitle(about::Text(about::kCaption));
    setWindowIcon(QIcon(QPixmap::fromImage(DrawAboutIcon())));
    setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));
    // The panel spans the window; cmdOK, made after it, lies on top.
    auto* panel = new AboutPanel(this);
    panel->setGeometry(rect());
    setFont(panel->font());

    auto* ok = new QPushButton(about::kOk.toString(), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(kOkButton);
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        screen->availableGeometry()));
    }
    gInstance = this;
}

frmAbout::~frmAbout()
{
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

frmAbout* frmAbout::Instance() noexcept { return gInstance; }

void ShowAboutBox()
{
    // Widgets need a widget application; a host running on a plain GUI or
    // core application (the command-line tool, say) gets no About box rather
    // than an abort.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return;
    }
    try {
        delete frmAbout::Instance();
    } catch (...) {
        // A window that fails to unload must not keep a fresh one from showing.
        qCDebug(PagesLog) << "About window still loaded not unloaded";
    }
    QPointer<frmAbout> dialog;
    try {
        dialog = new frmAbout;
        services::Dialogs().Exec(*dialog);
    } catch (const std::exception& e) {
        // Nothing to report to the user: the About box is a courtesy.
        qCDebug(PagesLog) << "About box not shown:" << e.what();
    } catch (...) {
        qCDebug(PagesLog) << "About box not shown";
    }
    // Modal: it has closed by now. Release it at once rather than when the
    // event loop next runs, so the next call starts from nothing.
    delete dialog.data();
}

bool AboutBox::Show()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return false;
    }
    ShowAboutBox();
    return true;
}

void AboutBox::Unload()
{
    if (frmAbout* about = frmAbout::Instance()) {
        about->close();
    }
}

}  // namespace orv
