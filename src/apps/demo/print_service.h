#pragma once

#include <QImage>

namespace orv::demo {

// How printing a window's image ended.
enum class PrintOutcome {
    Printed,
    PrinterError,  // no usable default printer, or it refused the job
    Failed,        // anything else (nothing to print, ...)
};

// Prints an image on the default printer. The Qt implementation is used
// unless a test installs its own with ScopedPrinter.
class PrintService {
public:
    virtual ~PrintService();
    virtual PrintOutcome PrintImage(const QImage& image) = 0;
};

PrintService& Printer();

// Installs `service` for the guard's lifetime, then puts the previous one back.
class ScopedPrinter {
public:
    explicit ScopedPrinter(PrintService& service);
    ~ScopedPrinter();
    ScopedPrinter(const ScopedPrinter&) = delete;
    ScopedPrinter& operator=(const ScopedPrinter&) = delete;

private:
    PrintService* previous_;
};

}  // namespace orv::demo
