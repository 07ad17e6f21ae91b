#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace orv::demo {

// `List`: the maker's price list, 7455 x 6900 twips (497 x 460 pixels),
// fixed. It deletes itself when closed.
class ListWindow final : public QWidget {
    Q_OBJECT

public:
    ListWindow();
};

// `Library`: product information on the component family with a scrolling
// introduction and the web-site label `Label8`, 8355 x 7710 twips
// (557 x 514 pixels), fixed. It deletes itself when closed.
class LibraryWindow final : public QWidget {
    Q_OBJECT

public:
    LibraryWindow();

    // `Label8`: opens the maker's English page in the desktop's browser.
    void OpenWebSite();

    QPlainTextEdit* Introduction() const { return text1_; }

private:
    QPlainTextEdit* text1_ = nullptr;
};

}  // namespace orv::demo
