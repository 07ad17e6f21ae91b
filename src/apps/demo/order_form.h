#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv::demo {

class SharedWindows;

// The order form `Order`: customer details on one page, quantities of the
// sixteen catalogue rows priced as they are typed on the other, and a button
// that prints the price list. 8295 x 7230 twips (553 x 482 pixels), fixed.
// It deletes itself when closed.
class OrderForm final : public QWidget {
    Q_OBJECT

public:
    explicit OrderForm(SharedWindows& windows);

    // `cmdDirection`: shows the other page.
    void SwitchPage();
    // `cmdPrint`: prints the price list window's image on the default
    // printer; a printer error is shown in a message box.
    void PrintList();
    // Writes the sum of the amount labels into `lblSum`.
    void UpdateTotal();

    // Row `row` (0 for Item01) of the order list.
    QLineEdit* Quantity(int row) const { return quantities_[std::size_t(row)]; }
    QLabel* Amount(int row) const { return amounts_[std::size_t(row)]; }

private:
    void BuildCustomerPage(QWidget* page);
    void BuildListPage(QWidget* page);
    void QuantityChanged(int row);

    SharedWindows& windows_;
    QPushButton* cmdDirection_ = nullptr;
    QWidget* picCustomer_ = nullptr;
    QWidget* picList_ = nullptr;
    QLabel* lblSum_ = nullptr;
    std::array<QLineEdit*, 16> quantities_{};
    std::array<QLabel*, 16> amounts_{};
};

}  // namespace orv::demo
