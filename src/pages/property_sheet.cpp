/*
 * Builds the tabbed property sheet around a list of pages and drives them. A page is loaded only
 * when its tab is first shown after a selection change, and loaded_ holds one flag per page for
 * this. A page's ChangedSet signal enables Apply; Apply and OK call ApplyChanges on the changed
 * pages, and closing or destroying the sheet terminates the pages once. The factory functions
 * build the standard page list and the design sheet with the library page inserted.
 */
#include "pages/property_sheet.h"

#include "pages/page_background.h"
#include "pages/page_caption.h"
#include "pages/page_font.h"
#include "pages/page_led.h"
#include "pages/page_library.h"
#include "pages/page_orv.h"
#include "pages/page_style.h"
#include "pages/property_page.h"
#include "platform/translation.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv {

PropertySheet::PropertySheet(const std::vector<PropertyPage*>& pages, QWidget* parent)
    : QDialog(parent), pages_(pages), loaded_(pages.size(), false), tabs_(new QTabWidget(this))
{
    // Installed before the tr() calls below so the sheet's own texts come out in the chosen
    // language.
    translation::EnsureLibraryTranslator();
    setWindowTitle(tr("属性页"));
    tabs_->setObjectName(QStringLiteral("tabs"));
    for (PropertyPage* page : pages_) {
        // Each page sits on a holder so the tab may grow while the page keeps its size.
        auto* holder = new QWidget;
        page->setParent(holder);
        page->move(0, 0);
        holder->setMinimumSize(page->size());
        tabs_->addTab(holder, page->Caption());
        // The lambda reads apply_ when a page signals, by which time the constructor has set it
        // below.
        connect(page, &PropertyPage::ChangedSet, this, [this] { apply_->setEnabled(true); });
    }

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    apply_ = buttons->button(QDialogButtonBox::Apply);
    apply_->setText(tr("应用(&A)"));
    apply_->setObjectName(QStringLiteral("cmdApply"));
    apply_->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, &PropertySheet::Apply);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    // SetFixedSize gives the dialog its layout's size hint and keeps the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected only after the tabs are added, so adding them loads no page before a selection
    // exists.
    connect(tabs_, &QTabWidget::currentChanged, this, &PropertySheet::ShowPage);
}

PropertySheet::~PropertySheet() { TerminatePages(); }

void PropertySheet::SetSelectedControls(const std::vector<Dispatch*>& controls)
{
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->SetSelectedControls(controls);
        // Every flag is cleared so each page reloads from the new selection, but only the visible
        // page does so now; the others wait for their tab.
        loaded_[i] = false;
    }
    ShowPage(tabs_->currentIndex());
}

void PropertySheet::ShowPage(int index)
{
    // A tab index of -1, or a page already loaded for the current selection, is skipped.
    if (index < 0 || std::size_t(index) >= pages_.size() || loaded_[std::size_t(index)]) {
        return;
    }
    // The flag is set first, so a nested call for the same tab returns at once.
    loaded_[std::size_t(index)] = true;
    pages_[std::size_t(index)]->SelectionChanged();
}

void PropertySheet::Apply()
{
    for (PropertyPage* page : pages_) {
        if (page->Changed()) {
            page->ApplyChanges();
            // Only changed pages get ApplyChanges, and each flag is cleared afterwards so the next
            // Apply starts with none.
            page->ResetChanged();
        }
    }
    apply_->setEnabled(false);
}

void PropertySheet::done(int result)
{
    if (result == QDialog::Accepted) {
        // OK applies before closing. Cancel goes straight to termination and leaves every edit
        // already written in place.
        Apply();
    }
    TerminatePages();
    QDialog::done(result);
}

void PropertySheet::TerminatePages()
{
    // Both done and the destructor call this; the flag makes sure each page is terminated only
    // once.
    if (terminated_) {
        return;
    }
    terminated_ = true;
    for (PropertyPage* page : pages_) {
        page->Terminate();
    }
}

std::vector<PropertyPage*> StandardPages(const QStringList& presetEntries)
{
    // The pages take their texts as they are built: the language is chosen first.
    translation::EnsureLibraryTranslator();
    return {new pageORV,     new pageBackGround, new pageLED, new pageStyle(presetEntries),
            new pageCaption, new pageFont};
}

std::unique_ptr<PropertySheet> MakeDesignSheet(const QStringList& presetEntries, QWidget* parent)
{
    std::vector<PropertyPage*> pages = StandardPages(presetEntries);
    // With position 1 the tab order becomes pageORV, pageLibrary, pageBackGround, pageLED,
    // pageStyle, pageCaption, pageFont.
    pages.insert(pages.begin() + kLibraryPagePosition, new pageLibrary);
    auto sheet = std::make_unique<PropertySheet>(pages, parent);
    // Replaces the title set in the constructor, using the class's tr() context so it is
    // translated with the sheet's other texts.
    sheet->setWindowTitle(QCoreApplication::translate("orv::PropertySheet", "LED 属性"));
    return sheet;
}

}  // namespace orv
