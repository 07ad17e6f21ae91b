#include "apps/demo/shared_windows.h"

#include "apps/demo/form_widgets.h"
#include "apps/demo/info_windows.h"
#include "apps/demo/order_form.h"

namespace orv::demo {
namespace {

template <typename Window>
void Close(QPointer<Window>& window)
{
    if (window) {
        window->close();       // deletes itself (WA_DeleteOnClose)
        delete window.data();  // a window that refused or was never shown
    }
}

void Raise(QWidget& window)
{
    if (!window.isVisible()) {
        CentreOnScreen(window);
    }
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

SharedWindows::~SharedWindows() { CloseAll(); }

ListWindow& SharedWindows::List()
{
    if (!list_) {
        list_ = new ListWindow;
    }
    return *list_;
}

OrderForm& SharedWindows::Order()
{
    if (!order_) {
        order_ = new OrderForm(*this);
    }
    return *order_;
}

LibraryWindow& SharedWindows::Library()
{
    if (!library_) {
        library_ = new LibraryWindow;
    }
    return *library_;
}

ListWindow* SharedWindows::ExistingList() const { return list_.data(); }

OrderForm* SharedWindows::ExistingOrder() const { return order_.data(); }

LibraryWindow* SharedWindows::ExistingLibrary() const { return library_.data(); }

void SharedWindows::ShowList() { Raise(List()); }

void SharedWindows::ShowOrder() { Raise(Order()); }

void SharedWindows::ShowLibrary() { Raise(Library()); }

void SharedWindows::CloseAll()
{
    Close(list_);
    Close(order_);
    Close(library_);
}

}  // namespace orv::demo
