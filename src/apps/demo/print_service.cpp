#include "apps/demo/print_service.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace orv::demo {
namespace {

// The image at its screen size (96 dots an inch), centred at the top of the
// page, shrunk only when it would not fit.
class QtPrintService final : public PrintService {
public:
    PrintOutcome PrintImage(const QImage& image) override
    {
        if (image.isNull()) {
            return PrintOutcome::Failed;
        }
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull() || info.state() == QPrinter::Error) {
            return PrintOutcome::PrinterError;
        }
        QPrinter printer(info, QPrinter::HighResolution);
        QPainter painter;
        if (!painter.begin(&printer)) {
            return PrintOutcome::PrinterError;
        }
        const QRect page = painter.viewport();
        const double scale = printer.resolution() / 96.0;
        QSizeF size = QSizeF(image.size()) * scale;
        size = size.boundedTo(QSizeF(page.size()));
        size = QSizeF(image.size()).scaled(size, Qt::KeepAspectRatio);
        painter.drawImage(QRectF(QPointF((page.width() - size.width()) / 2, 0), size), image);
        return painter.end() ? PrintOutcome::Printed : PrintOutcome::PrinterError;
    }
};

QtPrintService qtPrinter;
PrintService* current = &qtPrinter;

}  // namespace

PrintService::~PrintService() = default;

PrintService& Printer() { return *current; }

ScopedPrinter::ScopedPrinter(PrintService& service) : previous_(current) { current = &service; }

ScopedPrinter::~ScopedPrinter() { current = previous_; }

}  // namespace orv::demo
