/*
 * Builds the font property page: a count spin, an index spin, a button that opens the font dialog,
 * and a framed sample line that shows the current slot's font. LoadFromSelection fills the spins
 * with Ready off and bounds the index by the count. Changing the index writes FontID and reads
 * Font again for the sample. The dialog writes a new Font back by reference. Fonts passed between
 * the control, the sample and the dialog are copied with CopyOf.
 */
#include "pages/page_font.h"

#include "pages/page_controls.h"
#include "platform/ole_color.h"

#include <QGroupBox>
#include <QLabel>

namespace orv {
namespace {

constexpr OleColor kFrameTextColor = 0x00800000u;  // dark blue

// Returns a separate copy of the font, or the platform default when the control returns none.
FontPtr CopyOf(const FontPtr& font)
{
    return font ? std::make_shared<Font>(*font) : Font::Default();
}

}  // namespace

pageFont::pageFont(QWidget* parent) : PropertyPage(QStringLiteral("pageFont"), tr("字体"), parent)
{
    setFont(PageFont());

    MakeCaption(this, tr("数目："), 60, 35);
    lblFontNum_ = MakeNumberLabel(this, QStringLiteral("lblFontNum"));
    lblFontNum_->setGeometry(110, 30, 36, kSpinSize);
    // Min 20 at the top and Max 1 at the bottom allow from 1 to 20 fonts, with the up arrow adding
    // one.
    vscFontNum_ =
        MakeSpinButton(this, QStringLiteral("vscFontNum"), 20, 1, QRect(146, 30, 23, kSpinSize));
    MakeCaption(this, tr("索引："), 60, 67);
    lblFontID_ = MakeNumberLabel(this, QStringLiteral("lblFontID"));
    lblFontID_->setGeometry(110, 62, 36, kSpinSize);
    vscFontID_ =
        MakeSpinButton(this, QStringLiteral("vscFontID"), 1000, 0, QRect(146, 62, 23, kSpinSize));

    auto* cmdFont = new QPushButton(tr("设置字体"), this);
    cmdFont->setObjectName(QStringLiteral("cmdFont"));
    cmdFont->setGeometry(240, 44, 100, 28);

    Frame1_ = new QGroupBox(tr("示例："), this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    Frame1_->setGeometry(40, 110, 340, 160);
    QPalette framePalette = Frame1_->palette();
    framePalette.setColor(QPalette::WindowText, QColor::fromRgb(ResolveOleColor(kFrameTextColor)));
    Frame1_->setPalette(framePalette);

    lblFont_ = new QLabel(SampleText(), Frame1_);
    lblFont_->setObjectName(QStringLiteral("lblFont"));
    lblFont_->setAlignment(Qt::AlignCenter);
    QPalette labelPalette = lblFont_->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::black);
    lblFont_->setPalette(labelPalette);
    // Until a selection loads, the sample shows 9 pt Times New Roman.
    Font design;
    design.SetName(QStringLiteral("Times New Roman"));
    design.SetSize(9);
    ShowSample(std::make_shared<Font>(design));

    SetTabOrder({vscFontNum_, vscFontID_, cmdFont});

    connect(vscFontNum_, &SpinButton::Change, this,
            [this] { ReloadingSpin("FontNum", *vscFontNum_); });
    connect(vscFontID_, &SpinButton::Change, this, [this] {
        Dispatch* control = Control();
        if (!Ready() || !control) {
            return;
        }
        lblFontID_->setText(QString::number(vscFontID_->Value()));
        Step([&] { control->Put("FontID", Variant::Long(vscFontID_->Value())); });
        // After FontID moves to another slot, Font is read again so that the sample shows that
        // slot's font.
        Step([&] { ShowSample(CopyOf(control->Get("Font").ToFont())); });
        SetChanged();
    });
    connect(cmdFont, &QPushButton::clicked, this, [this] { ChooseFont(); });
}

QString pageFont::SampleText() { return tr("示例 AaBbYyZz 0123"); }

void pageFont::LoadFromSelection()
{
    Dispatch* control = Control();
    SetReady(false);
    if (control) {
        LoadNumber("FontNum", *lblFontNum_, *vscFontNum_);
        Step([&] { vscFontID_->SetMin(control->Get("FontNum").ToLong() - 1); });
        LoadNumber("FontID", *lblFontID_, *vscFontID_);
        Step([&] { ShowSample(CopyOf(control->Get("Font").ToFont())); });
    }
    SetReady(true);
}

// The sample sizes itself to its text and stays centred in its frame.
void pageFont::ShowSample(const FontPtr& font)
{
    sampleFont_ = font;
    lblFont_->setFont(font->ToQFont());
    lblFont_->adjustSize();
    // The label is first sized to its text, so centring its geometry centres the text in the
    // frame, six pixels below the middle.
    const QRect inside = Frame1_->contentsRect();
    QRect place = lblFont_->geometry();
    place.moveCenter(inside.center() + QPoint(0, 6));
    lblFont_->setGeometry(place);
}

void pageFont::ChooseFont()
{
    Dispatch* control = Control();
    if (!Ready() || !control) {
        return;
    }
    CommonDialog& dialog = Dialog();
    // The dialog gets a copy, so choices made in it touch sampleFont_ only through ShowSample
    // below.
    dialog.SetFont(CopyOf(sampleFont_));
    dialog.SetColor(0);
    // A result of 0 ends here with nothing written and the sample unchanged.
    if (dialog.ShowFont() == 0) {
        return;
    }
    // OK on the font as it was is no edit.
    if (sampleFont_ && *dialog.Font() == *sampleFont_) {
        return;
    }
    ShowSample(CopyOf(dialog.Font()));
    Frame1_->repaint();
    // The control receives its own copy rather than sampleFont_, so the next dialog opened on the
    // sample cannot alter the font the control holds.
    Step([&] { control->PutRef("Font", Variant::Font(CopyOf(sampleFont_))); });
    SetChanged();
}

}  // namespace orv
