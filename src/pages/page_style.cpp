/*
 * Builds the LED style page: count and index spinners with number labels, shape and preset
 * drop-downs, on and off colour buttons and two picture buttons, all placed in twips. Each
 * widget's signal is tied to one named property of the control through the base page's helpers:
 * spinners through ReloadingSpin, drop-downs through EntryChosen, buttons through ColorClicked and
 * PictureClicked. LoadFromSelection reads the same properties back between SetReady(false) and
 * SetReady(true). The preset names come from the caller and are shown translated in the
 * StylePreset context.
 */
#include "pages/page_style.h"

#include "pages/page_controls.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

namespace orv {
namespace {

// Both twips coordinates are converted to pixels before MakeCaption places the label.
QLabel* CaptionAt(QWidget* parent, const QString& text, int leftTwips, int topTwips)
{
    return MakeCaption(parent, text, TwipsToPixels(leftTwips), TwipsToPixels(topTwips));
}

// The preset list's entries as the control names them (led_presets.cpp),
// here so that lupdate finds them; the page shows their translations.
[[maybe_unused]] constexpr const char* kPresetEntries[] = {
    QT_TRANSLATE_NOOP("orv::StylePreset", "0-自定义"),
    QT_TRANSLATE_NOOP("orv::StylePreset", "1-灯（红）"),
    QT_TRANSLATE_NOOP("orv::StylePreset", "2-灯（绿）"),
    QT_TRANSLATE_NOOP("orv::StylePreset", "3-灯（蓝）"),
    QT_TRANSLATE_NOOP("orv::StylePreset", "4-灯（黄）"),
    QT_TRANSLATE_NOOP("orv::StylePreset", "5-LED1（红）"),
    QT_TRANSLATE_NOOP("orv::StylePreset", "6-LED1（绿）"),
    QT_TRANSLATE_NOOP("orv::StylePreset", "7-LED1（蓝）"),
    QT_TRANSLATE_NOOP("orv::StylePreset", "8-LED1（黄）"),
    QT_TRANSLATE_NOOP("orv::StylePreset", "9-LED2（红）"),
    QT_TRANSLATE_NOOP("orv::StylePreset", "10-LED2（绿）"),
    QT_TRANSLATE_NOOP("orv::StylePreset", "11-LED2（蓝）"),
    QT_TRANSLATE_NOOP("orv::StylePreset", "12-LED2（黄）"),
    QT_TRANSLATE_NOOP("orv::StylePreset", "13-开关1"),
    QT_TRANSLATE_NOOP("orv::StylePreset", "14-开关2"),
};

// Each entry is looked up in the StylePreset context, the one kPresetEntries registers; an entry
// with no translation comes back as given.
QStringList TranslatedEntries(const QStringList& entries)
{
    QStringList translated;
    for (const QString& entry : entries) {
        translated << QCoreApplication::translate("orv::StylePreset", entry.toUtf8().constData());
    }
    return translated;
}

}  // namespace

// presetEntries are untranslated names; the preset drop-down shows their translations in the same
// order.
pageStyle::pageStyle(const QStringList& presetEntries, QWidget* parent)
    : PropertyPage(QStringLiteral("pageStyle"), tr("风格"), parent)
{
    setFont(PageFont());

    CaptionAt(this, tr("数目："), 1080, 510);
    lblNum_ = MakeNumberLabel(this, QStringLiteral("lblNum"));
    lblNum_->setGeometry(TwipsRect(1980, 420, 480, 345));
    vscNum_ =
        MakeSpinButton(this, QStringLiteral("vscNum"), 100, 1, TwipsRect(2445, 420, 345, 345));

    CaptionAt(this, tr("索引："), 1080, 930);
    lblID_ = MakeNumberLabel(this, QStringLiteral("lblID"));
    lblID_->setGeometry(TwipsRect(1980, 840, 480, 345));
    vscID_ = MakeSpinButton(this, QStringLiteral("vscID"), 1000, 0, TwipsRect(2445, 840, 345, 345));

    CaptionAt(this, tr("形状："), 3060, 450);
    cobShape_ = MakeDropDown(this, QStringLiteral("cobShape"),
                             {tr("0-椭圆"), tr("1-矩形"), tr("2-圆角矩形")});
    // Position and width come from twips, but the drop-down's height is a fixed 22 pixels.
    cobShape_->setGeometry(TwipsToPixels(3780), TwipsToPixels(390), TwipsToPixels(1485), 22);
    CaptionAt(this, tr("图形库："), 3060, 870);
    cobLibrary_ =
        MakeDropDown(this, QStringLiteral("cobLibrary"), TranslatedEntries(presetEntries));
    cobLibrary_->setGeometry(TwipsToPixels(3780), TwipsToPixels(810), TwipsToPixels(1485), 22);

    CaptionAt(this, tr("ON 颜色："), 1080, 1410);
    cmdONColor_ =
        MakeColorButton(this, QStringLiteral("cmdONColor"), TwipsRect(1980, 1290, 405, 375));
    CaptionAt(this, tr("OFF 颜色："), 1080, 1830);
    cmdOffColor_ =
        MakeColorButton(this, QStringLiteral("cmdOffColor"), TwipsRect(1980, 1740, 405, 375));

    // The picture buttons are not kept as members; only the tab order and their click handlers
    // refer to them.
    auto* cmdOnPicture = new QPushButton(tr("ON 图片"), this);
    cmdOnPicture->setObjectName(QStringLiteral("cmdOnPicture"));
    cmdOnPicture->setGeometry(TwipsRect(3780, 1290, 1155, 375));
    auto* cmdOffPicture = new QPushButton(tr("OFF 图片"), this);
    cmdOffPicture->setObjectName(QStringLiteral("cmdOffPicture"));
    cmdOffPicture->setGeometry(TwipsRect(3780, 1770, 1155, 375));

    // Row by row across both columns.
    SetTabOrder({vscNum_, cobShape_, vscID_, cobLibrary_, cmdONColor_, cmdOnPicture, cmdOffColor_,
                 cmdOffPicture});

    // Each spinner passes its property name to ReloadingSpin; each drop-down passes its new index
    // to EntryChosen.
    connect(vscNum_, &SpinButton::Change, this, [this] { ReloadingSpin("StyleNum", *vscNum_); });
    connect(vscID_, &SpinButton::Change, this, [this] { ReloadingSpin("StyleID", *vscID_); });
    connect(cobShape_, &QComboBox::currentIndexChanged, this,
            [this](int index) { EntryChosen("StyleShape", index, 0); });
    connect(cobLibrary_, &QComboBox::currentIndexChanged, this,
            [this](int index) { EntryChosen("StyleLibrary", index, 0); });
    connect(cmdONColor_, &QPushButton::clicked, this,
            [this] { ColorClicked(*cmdONColor_, "StyleOnColor"); });
    connect(cmdOffColor_, &QPushButton::clicked, this,
            [this] { ColorClicked(*cmdOffColor_, "StyleOffColor"); });
    connect(cmdOnPicture, &QPushButton::clicked, this,
            [this] { PictureClicked("StyleOnPicture"); });
    connect(cmdOffPicture, &QPushButton::clicked, this,
            [this] { PictureClicked("StyleOffPicture"); });
}

void pageStyle::LoadFromSelection()
{
    Dispatch* control = Control();
    SetReady(false);
    // Without a control nothing is read: the fields keep their previous values and only the ready
    // flag is cleared and set again.
    if (control) {
        LoadNumber("StyleNum", *lblNum_, *vscNum_);
        // StyleNum is loaded first, vscID_'s bound is then set from it, and only after that is
        // StyleID loaded into vscID_.
        Step([&] { vscID_->SetMin(control->Get("StyleNum").ToLong() - 1); });
        LoadNumber("StyleID", *lblID_, *vscID_);
        Step([&] { SelectEntry(*cobShape_, control->Get("StyleShape").ToLong()); });
        Step([&] { SelectEntry(*cobLibrary_, control->Get("StyleLibrary").ToLong()); });
        Step([&] { cmdOffColor_->SetColor(control->Get("StyleOffColor").ToColor()); });
        Step([&] { cmdONColor_->SetColor(control->Get("StyleOnColor").ToColor()); });
    }
    SetReady(true);
}

}  // namespace orv
