#pragma once

#include <QStringView>

#include <array>
#include <cstdint>

namespace orv::demo {

// One entry of the maker's catalogue, as the order form and the price list show it.
struct CatalogEntry {
    QStringView row;  // "Item01" ... "Item16"
    QStringView name;
    QStringView description;
    QStringView version;
    std::int32_t price;  // yuan; for the package, the first set
};

// The component family the information window presents.
inline constexpr QStringView kFamily = u"Kestrin";
inline constexpr QStringView kEnglishPage = u"http://www.orvane.example/en/";

// In order-form order: the package first, then the single components.
inline constexpr std::array<CatalogEntry, 16> kCatalog{{
    {u"Item01", u"Kestrin 全套", u"全部十五个控件，含示例程序", u"V 3.0", 4500},
    {u"Item02", u"LED 控件", u"指示灯、棒图与二进制显示", u"V 3.0", 350},
    {u"Item03", u"Meter 控件", u"指针式仪表盘", u"V 3.0", 200},
    {u"Item04", u"Knob 控件", u"旋钮与刻度盘", u"V 1.0", 200},
    {u"Item05", u"Chart 控件", u"实时趋势曲线", u"V 3.0", 600},
    {u"Item06", u"Gauge 控件", u"线性刻度与游标", u"V 3.0", 500},
    {u"Item07", u"Switch 控件", u"拨动、按键与摇臂开关", u"V 3.0", 500},
    {u"Item08", u"Slider 控件", u"推子与滑块", u"V 3.0", 400},
    {u"Item09", u"Scope 控件", u"多通道波形显示", u"V 3.0", 650},
    {u"Item10", u"Tank 控件", u"液位与料位显示", u"V 3.0", 450},
    {u"Item11", u"Lamp 控件", u"多色信号灯与蜂鸣器", u"V 3.0", 350},
    {u"Item12", u"Pipe 控件", u"流程管道、泵与阀门", u"V 3.0", 600},
    {u"Item13", u"Digit 控件", u"七段数码显示", u"V 3.0", 400},
    {u"Item14", u"Clock 控件", u"模拟与数字时钟", u"V 3.0", 450},
    {u"Item15", u"Label 控件", u"立体文字与标牌", u"V 3.0", 350},
    {u"Item16", u"Panel 控件", u"组态面板与框架", u"V 3.0", 1400},
}};

// The price list shows the same rows with the fourth and fifth swapped.
inline constexpr std::array<int, 16> kPriceListOrder{0, 1, 2,  4,  3,  5,  6,  7,
                                                     8, 9, 10, 11, 12, 13, 14, 15};

}  // namespace orv::demo
