#pragma once

#include <QPointer>

namespace orv::demo {

class ListWindow;
class OrderForm;
class LibraryWindow;

// The program's other windows, one shared instance each: built when first
// needed, released when it closes, so that the next opening builds it anew.
class SharedWindows {
public:
    SharedWindows() = default;
    ~SharedWindows();
    SharedWindows(const SharedWindows&) = delete;
    SharedWindows& operator=(const SharedWindows&) = delete;

    // The live instance, built hidden when there is none.
    ListWindow& List();
    OrderForm& Order();
    LibraryWindow& Library();

    // Shows the instance (modeless) and brings it to the front.
    void ShowList();
    void ShowOrder();
    void ShowLibrary();

    // The live instances, or null.
    ListWindow* ExistingList() const;
    OrderForm* ExistingOrder() const;
    LibraryWindow* ExistingLibrary() const;

    // Closes and releases List, Order and Library, in that order.
    void CloseAll();

private:
    QPointer<ListWindow> list_;
    QPointer<OrderForm> order_;
    QPointer<LibraryWindow> library_;
};

}  // namespace orv::demo
