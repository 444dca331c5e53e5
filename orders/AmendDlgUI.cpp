/*
 * Creates the controls of the amendment dialog and places them in two columns, the order form on
 * the left and the market views on the right. The constructor makes the controls first, then the
 * sizers, and binds the events once both are in place; the destructor unbinds them. The value
 * labels start empty, and a derived class fills them and overrides the handlers.
 */
#include "orders/AmendDlgUI.h"

#include <utility>

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "orders/HandlerLinks.h"
#include "orders/OrderFormParts.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"

using OrderFormParts::Expanded;

AmendDlgUI::AmendDlgUI(wxWindow* parent, const OrderLayoutConcerns& concerns, wxWindowID id,
                       const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : DialogBase(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));

    // The dialog is the parent and therefore the owner of each label made here.
    const auto text = [this](const wxString& label)
    {
        return new wxStaticText(this, wxID_ANY, label);
    };
    m_IdxCaption = text("IDX #:");
    m_IdxLabel = text(wxEmptyString);
    m_CommandCaption = text("Command:");
    m_CommandLabel = text(wxEmptyString);
    m_StockCaption = text("Stock:");
    m_StockLabel = text(wxEmptyString);
    m_PriceCaption = text("Price:");
    m_PriceLabel = text(wxEmptyString);
    m_VolumeCaption = text("Vol (Lot):");
    m_VolumeLabel = text(wxEmptyString);
    m_BoardCaption = text("Board:");
    m_BoardLabel = text(wxEmptyString);
    m_ExpiryCaption = text("Expiry:");
    m_ExpiryLabel = text(wxEmptyString);
    m_NewPriceCaption = text("New Price:");
    // Creation order is also the Tab order: new price, new volume, Amend, Cancel, then the market
    // views.
    m_NewPriceText = new wxTextCtrl(this, wxID_ANY, "0");
    m_NewVolumeCaption = text("New Vol (Lot):");
    m_NewVolumeText = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
    m_AmendButton = new wxButton(this, wxID_OK, "Amend");
    m_CancelButton = new wxButton(this, wxID_CANCEL, "Cancel");
    m_QuoteBox =
        new SelectedQuote(this, concerns.subscriptions, concerns.market, concerns.reference, concerns.numbers,
                          wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_OrderBook = new OrderBook(this, concerns.subscriptions, concerns.numbers, wxID_ANY, wxDefaultPosition,
                                wxDefaultSize, wxTAB_TRAVERSAL);

    auto* form = new wxBoxSizer(wxVERTICAL);
    // The order of the pairs is the order of the rows from top to bottom. A new field needs its
    // controls created above and a pair here, or it stays outside the layout.
    const std::pair<wxWindow*, wxWindow*> rows[] = {
        {m_IdxCaption, m_IdxLabel},
        {m_CommandCaption, m_CommandLabel},
        {m_StockCaption, m_StockLabel},
        {m_PriceCaption, m_PriceLabel},
        {m_VolumeCaption, m_VolumeLabel},
        {m_BoardCaption, m_BoardLabel},
        {m_ExpiryCaption, m_ExpiryLabel},
        {m_NewPriceCaption, m_NewPriceText},
        {m_NewVolumeCaption, m_NewVolumeText},
    };
    for (const auto& [caption, value] : rows)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        // Caption and value share the row's width 1 to 2, which lines the values up across the
        // rows: in a row 300 pixels wide, about 100 go to the caption and 200 to the value.
        row->Add(caption, 1, Expanded, 1);
        row->Add(value, 2, Expanded, 1);
        form->Add(row, 0, wxEXPAND, 1);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_AmendButton, 0, Expanded, 1);
    // The spacer takes up the free width and pushes the two buttons to opposite edges.
    buttons->AddStretchSpacer(1);
    buttons->Add(m_CancelButton, 0, Expanded, 1);
    form->Add(buttons, 0, wxEXPAND, 1);

    auto* market = new wxBoxSizer(wxVERTICAL);
    // The quote box keeps its own height; the ladder, with proportion 1, takes whatever height is
    // left.
    market->Add(m_QuoteBox, 0, Expanded, 0);
    market->Add(m_OrderBook, 1, Expanded, 0);

    auto* main = new wxBoxSizer(wxHORIZONTAL);
    // The form gets one part of the width and the market column two.
    main->Add(form, 1, wxEXPAND, 1);
    main->Add(market, 2, wxEXPAND, 1);
    SetSizer(main);
    Layout();
    main->Fit(this);
    BindHandlers(true);
}

AmendDlgUI::~AmendDlgUI()
{
    // Done in the body, while the buttons are still alive: the wxWindow base deletes them later.
    BindHandlers(false);
}

void AmendDlgUI::BindHandlers(bool bind)
{
    const HandlerLinks link(bind);
    // The init event is sent by the dialog itself, so here source and handler are the same object.
    link(this, wxEVT_INIT_DIALOG, &AmendDlgUI::OnInitDialog, this);
    link(m_AmendButton, wxEVT_BUTTON, &AmendDlgUI::OnAmendClick, this);
    link(m_CancelButton, wxEVT_BUTTON, &AmendDlgUI::OnCancelClick, this);
}
