/*
 * Runs a dialog that takes up to three bond bids and shows an estimate for them. SetOrderInfo
 * fills in the order's details and decides which bids are shown. Each bid has a stored volume and
 * a text field; steps and settled texts go through ShowVolume, which keeps volume, text and
 * estimate together. Submit ends the dialog only when no shown bid had to be moved and
 * SubmitRefusal has no objection, with the volumes left in m_OrderVolumes.
 */
#include "products/bonds/KOBookBuilding.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/ModalPrompt.h"
#include "ui/core/NumberText.h"

namespace
{
// Numbers per bid in the flat range array; it has to match the five that SetOrderInfo passes to
// SetRange.
constexpr int kRangeFieldCount = 5;
/// Paragraph spacing and indents in tenths of a millimetre, the font in points.
constexpr int kTermsSpacingAfter = 20;
constexpr int kTermsFontSize = 10;

struct TermsParagraph
{
    /// The bullet; none for a plain paragraph.
    const char* bullet;
    // Where the bullet starts; subIndent is added for the text after it, so 20 and 60 give 2 mm
    // and 8 mm from the margin.
    int indent;
    int subIndent;
    const char* text;
};

// WriteTerms writes the rows in this order and uses the indents only for a row with a bullet.
constexpr TermsParagraph kTermsParagraphs[] = {
    {"*)", 0, 60,
     "Jumlah minimum pemesanan yang dapat dibeli oleh 1 (satu) orang investor (per SID) adalah sebesar "
     "Rp500.000.000 dan kelipatan Rp100.000.000"},
    {"**)", 0, 60, "Maksimum yang dapat dibeli sesuai dengan ketersediaan dana(good fund) pada RDN."},
    {"***)", 0, 60, "Catatan"},
    {"-", 20, 60,
     "Dengan ini saya/kami menyatakan telah membaca dan memahami informasi tambahan penawaran umum obligasi "
     "ini serta menerima seluruh ketentuannya, termasuk hak penjamin pelaksana emisi untuk menolak pemesanan "
     "sebagian atau seluruhnya."},
    {"-", 20, 60,
     "Dengan ini saya/kami mengajukan pemesanan pembelian obligasi sesuai dengan ketentuan-ketentuan "
     "tersebut."},
    {"-", 20, 60,
     "Dengan ini saya/kami bersedia membayar jumlah pemesanan yang disetujui, baik sebagian maupun "
     "seluruhnya."},
    {"-", 20, 60,
     "Dengan ini saya/kami akan menyediakan dana sebesar jumlah pemesanan sebagai dana efektif (good "
     "fund) pada Rekening Dana Nasabah sejak hari terakhir masa penawaran awal sampai dengan tanggal "
     "penjatahan, dan tidak akan menarik dana tersebut pada tanggal penjatahan."},
    {"-", 20, 60,
     "Dengan ini saya/kami memberikan kuasa kepada penjamin pelaksana emisi untuk memutuskan pemesanan ini."},
    {"-", 20, 60,
     "Dengan ini saya/kami menyatakan bahwa dana yang digunakan tidak berasal dari pinjaman atau fasilitas "
     "pembiayaan bank maupun pihak lain di Indonesia, serta tidak berasal dari atau ditujukan untuk "
     "pencucian uang, pendanaan terorisme, maupun pendanaan proliferasi senjata pemusnah massal."},
    {"-", 20, 60,
     "Dengan ini pula saya/kami membebaskan perusahaan dari segala akibat atas pernyataan yang tidak benar "
     "dalam pemesanan ini dan menanggung sendiri setiap pelanggaran yang timbul."},
    {nullptr, 0, 0, "Untuk Lembaga/Badan Usaha:"},
    {"-", 20, 60,
     "Dengan ini saya/kami menyatakan berwenang bertindak untuk dan atas nama lembaga/badan usaha dalam "
     "mengajukan pemesanan obligasi ini."},
};

// Which bid Submit moved onto its range's steps, and to what: a line of the note.
std::string SettledBidLine(int index, double volume, const std::locale& numbers)
{
    std::string line = "Bid ";
    line += std::to_string(index + 1);
    line += " disesuaikan dengan kelipatan pemesanan menjadi ";
    line += FormatNumber(numbers, 0, volume);
    line += ".\n";
    return line;
}

void ShowBookBuildingRefusal(const char* text)
{
    ModalPrompt::ShowMessage(wxString::FromUTF8(text), "Error", wxOK | wxCENTRE | wxICON_ERROR, nullptr);
}
} // namespace

// The base class has to have made the controls before this body runs, because the loop
// dereferences them. Each field gets a NumberField that reads and validates its text, and a
// FieldPress that VolumeLeft asks about a press on Submit.
KOBookBuilding::KOBookBuilding(wxWindow* parent, const std::locale& numbers)
    : KOBookBuilding2UI(parent, wxID_ANY, "Book Building", wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL),
      m_Numbers(numbers)
{
    const char* const names[] = {"Bid 1", "Bid 2", "Bid 3"};
    for (int i = 0; i < BondOrders::kBids; ++i)
    {
        m_VolumeFields[static_cast<std::size_t>(i)] = std::make_unique<NumberField>(
            *VolumeField(i), names[i], NumberFieldKind::Whole(NumberFieldKind::kLargestExact), m_Numbers);
        m_SubmitPresses[static_cast<std::size_t>(i)] =
            std::make_unique<FieldPress>(*VolumeField(i), *m_SubmitButton);
    }
    // Yellow, as a value the dialog changed stands out from those it shows.
    m_BidNote->SetForegroundColour(wxColour(255, 255, 0));
    // The steps act on the stored volume: a click must not move the focus
    // out of a field, whose focus rule would rewrite it first.
    for (wxButton* step :
         {m_MinusButton1, m_PlusButton1, m_MinusButton2, m_PlusButton2, m_MinusButton3, m_PlusButton3})
        step->SetCanFocus(false);
    WriteTerms();
    Fit();
    Layout();
    SetSendButtons({m_SubmitButton});
}

// Fills the dialog for one order; the texts are taken as UTF-8. A bid whose range SetRange turns
// down is hidden with its label, and OnSubmit then does not settle it.
void KOBookBuilding::SetOrderInfo(const std::string& productName, const std::string& issuer,
                                  const Ranges& ranges, const std::string& customerName,
                                  std::int64_t rdnBalance, const std::string& rdnAccount,
                                  const std::string& sidNumber, const std::string& sreNumber,
                                  const std::string& rating, const std::string& tradingAccount)
{
    const auto show = [](wxStaticText* text, const std::string& value)
    {
        // SetLabelText shows an ampersand in a name as it is, where SetLabel would read it as a
        // mnemonic mark.
        text->SetLabelText(wxString::FromUTF8(value));
        // The values keep their place on the right: Fit learns their new width here.
        text->InvalidateBestSize();
    };
    show(m_ProductNameText, productName);
    show(m_IssuerText, issuer);
    show(m_CustomerNameText, customerName);
    show(m_RdnBalanceText, FormatNumber(m_Numbers, 0, static_cast<double>(rdnBalance)));
    show(m_RdnText, rdnAccount);
    show(m_SidText, sidNumber);
    show(m_SreNumberText, sreNumber);
    show(m_RatingText, rating);
    show(m_TradingAccountText, tradingAccount);

    wxStaticText* const labels[] = {m_BidRangeText1, m_BidRangeText2, m_BidRangeText3};
    for (int i = 0; i < BondOrders::kBids; ++i)
    {
        // The ranges lie end to end: bid 0 uses entries 0 to 4, bid 1 entries 5 to 9, bid 2
        // entries 10 to 14.
        const double* range = &ranges[static_cast<std::size_t>(i * kRangeFieldCount)];
        BookBuildingBid& bid = Bid(i);
        const bool shown = bid.SetRange(range[0], range[1], range[2], range[3], range[4]);
        labels[i]->Show(shown);
        VolumeField(i)->Show(shown);
        if (shown)
        {
            labels[i]->SetLabelText(wxString::FromUTF8(bid.RangeLabel()));
            VolumeField(i)->ChangeValue("0");
        }
    }
    show(m_StampDutyText, FormatNumber(m_Numbers, 0, BondOrders::kStampDuty));
    Fit();
    Layout();
}

// Works from the stored volumes, not the texts, so a number still being typed does not count until
// ShowVolume has stored it.
void KOBookBuilding::UpdateEstimate()
{
    BondOrders::Volumes volumes{};
    for (int i = 0; i < BondOrders::kBids; ++i)
        volumes[static_cast<std::size_t>(i)] = Bid(i).Volume;
    m_EstimateText->SetLabelText(wxString::FromUTF8(BondOrders::EstimateText(volumes, m_Numbers)));
}

// Each Begin call pushes a style and its End call pops the latest one, so they must pair up in
// reverse order. That is why the bullet's End call repeats the test of its Begin call: a pop
// without a push would end the font size instead.
void KOBookBuilding::WriteTerms()
{
    wxRichTextCtrl& terms = *m_TermsText;
    terms.Clear();
    terms.BeginSuppressUndo();
    terms.BeginParagraphSpacing(0, kTermsSpacingAfter);
    terms.BeginFontSize(kTermsFontSize);
    for (const TermsParagraph& paragraph : kTermsParagraphs)
    {
        if (paragraph.bullet != nullptr)
            terms.BeginSymbolBullet(paragraph.bullet, paragraph.indent, paragraph.subIndent,
                                    wxTEXT_ATTR_BULLET_STYLE_SYMBOL);
        terms.WriteText(wxString::FromUTF8(paragraph.text));
        terms.Newline();
        if (paragraph.bullet != nullptr)
            terms.EndSymbolBullet();
    }
    terms.EndFontSize();
    terms.EndParagraphSpacing();
    terms.EndSuppressUndo();
    Layout();
}

// index must be 0, 1 or 2.
wxTextCtrl* KOBookBuilding::VolumeField(int index) const
{
    wxTextCtrl* const fields[] = {m_VolumeText1, m_VolumeText2, m_VolumeText3};
    return fields[index];
}

// Reads the text afresh without storing it. An empty field is a volume of 0; no value means that
// the text does not read as a number, and the caller decides what to do then.
std::optional<double> KOBookBuilding::Typed(int index) const
{
    const TypedNumber typed = m_VolumeFields[static_cast<std::size_t>(index)]->Read();
    if (typed.fault == TypedNumber::Fault::Empty)
        return 0.0;
    return typed.Value();
}

// Stores and shows a volume in one go for the step buttons, the arrow keys and SettleTyped. The
// volume is stored first because UpdateEstimate reads it back from the bid.
void KOBookBuilding::ShowVolume(int index, double volume)
{
    Bid(index).Volume = volume;
    VolumeField(index)->SetValue(wxString::FromUTF8(FormatNumber(m_Numbers, 0, volume)));
    UpdateEstimate();
}

// Moves the typed volume onto the bid's steps and shows it. False means that the number changed:
// if Settled turns 550 into 500, the field shows 500 and the answer is false. Unreadable text
// gives true, since nothing moved.
bool KOBookBuilding::SettleTyped(int index)
{
    // A text that does not read is no volume: it stays as typed for the
    // customer to mend, and the field says why.
    const std::optional<double> typed = Typed(index);
    if (!typed)
        return true;
    const double settled = Bid(index).Settled(*typed);
    ShowVolume(index, settled);
    return settled == *typed;
}

// Shared by the three kill-focus handlers. It drops SettleTyped's answer, as the note about a
// moved bid comes from OnSubmit.
void KOBookBuilding::VolumeLeft(int index)
{
    // A press on Submit leaves the field to the click, so that a bid the
    // steps move is shown before it can be sent.
    if (!m_SubmitPresses[static_cast<std::size_t>(index)]->LostToConfirm())
        SettleTyped(index);
}

void KOBookBuilding::ShowBidNote(const std::string& note)
{
    const wxString shown = wxString::FromUTF8(note);
    if (m_BidNote->GetLabelText() == shown && m_BidNote->IsShown() == !note.empty())
        return;
    m_BidNote->SetLabelText(shown);
    m_BidNote->Show(!note.empty());
    Fit();
    Layout();
}

void KOBookBuilding::VolumeKeyDown(int index, wxKeyEvent& event)
{
    // The arrows step from what is typed and are taken; any other key types.
    switch (event.GetKeyCode())
    {
    case WXK_UP:
        // Unreadable text gives no value, so the step starts from the stored volume; an empty
        // field steps from 0.
        ShowVolume(index, Bid(index).StepUp(Typed(index).value_or(Bid(index).Volume)));
        break;
    case WXK_DOWN:
        ShowVolume(index, Bid(index).StepDown(Typed(index).value_or(Bid(index).Volume)));
        break;
    default:
        event.Skip();
        break;
    }
}

// Steps from the stored volume, unlike the arrow keys: with 500 stored and 700 typed but not yet
// settled, the button steps from 500 and the arrow from 700.
void KOBookBuilding::OnMinus1(wxCommandEvent& /*event*/)
{
    ShowVolume(0, Bid(0).StepDown(Bid(0).Volume));
}

void KOBookBuilding::OnVolumeKeyDown1(wxKeyEvent& event)
{
    VolumeKeyDown(0, event);
}

void KOBookBuilding::OnVolumeKillFocus1(wxFocusEvent& event)
{
    VolumeLeft(0);
    // wx needs the focus event passed on, so that the native control can finish losing the focus.
    event.Skip();
}

void KOBookBuilding::OnPlus1(wxCommandEvent& /*event*/)
{
    ShowVolume(0, Bid(0).StepUp(Bid(0).Volume));
}

void KOBookBuilding::OnMinus2(wxCommandEvent& /*event*/)
{
    ShowVolume(1, Bid(1).StepDown(Bid(1).Volume));
}

void KOBookBuilding::OnVolumeKeyDown2(wxKeyEvent& event)
{
    VolumeKeyDown(1, event);
}

void KOBookBuilding::OnVolumeKillFocus2(wxFocusEvent& event)
{
    VolumeLeft(1);
    event.Skip();
}

void KOBookBuilding::OnPlus2(wxCommandEvent& /*event*/)
{
    ShowVolume(1, Bid(1).StepUp(Bid(1).Volume));
}

void KOBookBuilding::OnMinus3(wxCommandEvent& /*event*/)
{
    ShowVolume(2, Bid(2).StepDown(Bid(2).Volume));
}

void KOBookBuilding::OnVolumeKeyDown3(wxKeyEvent& event)
{
    VolumeKeyDown(2, event);
}

void KOBookBuilding::OnPlus3(wxCommandEvent& /*event*/)
{
    ShowVolume(2, Bid(2).StepUp(Bid(2).Volume));
}

void KOBookBuilding::OnBack(wxCommandEvent& /*event*/)
{
    Dismiss();
}

// Works in stages that can each stop it: validate, settle, collect, then ask SubmitRefusal. A
// moved bid costs one more click: the first shows the settled volume and the note, and the next
// goes on if nothing moves again.
void KOBookBuilding::OnSubmit(wxCommandEvent& /*event*/)
{
    const bool agreed = m_AgreeCheck->IsChecked();
    // Unticked terms are said first, before any volume is read.
    if (agreed)
    {
        for (const std::unique_ptr<NumberField>& field : m_VolumeFields)
            if (!field->Validate())
                return;
        // Only bids the fields already show go out: one the steps move is
        // shown first, with a note, and this click sends nothing.
        std::string note;
        // The loop does not stop at the first moved bid, so one note names them all. Hidden bids
        // are passed over before SettleTyped can rewrite their text.
        for (int i = 0; i < BondOrders::kBids; ++i)
            if (VolumeField(i)->IsShown() && !SettleTyped(i))
                note += SettledBidLine(i, Typed(i).value_or(0), m_Numbers);
        if (!note.empty())
            note += "Periksa, lalu tekan Submit lagi.";
        // Called with an empty note too, which takes down the one from an earlier click.
        ShowBidNote(note);
        if (!note.empty())
            return;
        // Hidden fields are read as well, so each bid's entry is overwritten and no volume of an
        // earlier click stays behind.
        for (int i = 0; i < BondOrders::kBids; ++i)
            m_OrderVolumes[static_cast<std::size_t>(i)] = Typed(i).value_or(0);
    }
    // A null answer means no objection; otherwise the text is shown and this handler leaves the
    // dialog open.
    if (const char* refusal = BondOrders::SubmitRefusal(agreed, m_OrderVolumes))
    {
        ShowBookBuildingRefusal(refusal);
        return;
    }
    EndWith(wxID_OK);
}

void KOBookBuilding::OnVolumeKillFocus3(wxFocusEvent& event)
{
    VolumeLeft(2);
    event.Skip();
}
