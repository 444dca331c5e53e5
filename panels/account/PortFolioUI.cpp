/*
 * Builds the portfolio panel's fixed frame and leaves the content to the derived class. The
 * constructor stacks rows in one vertical sizer: account picker, name, captions, a rule, values
 * and an empty notebook. The controls it creates are kept in members, through which later code
 * fills them. They are children of the panel, so wxWidgets destroys them with it and the
 * destructor only undoes the event binding.
 */
#include "panels/account/PortFolioUI.h"

#include <array>

#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomButton.h"
#include "ui/TIKOProAccountCombo.h"

PortFolioUI::PortFolioUI(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
    : CustomPanel(parent, id, pos, size, style | wxTAB_TRAVERSAL, name)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* accountRow = new wxBoxSizer(wxHORIZONTAL);
    m_AccountLabel = new wxStaticText(this, wxID_ANY, "Account ID:");
    accountRow->Add(m_AccountLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 0);
    m_PickerRow = new wxBoxSizer(wxHORIZONTAL);
    m_AccountCombo = new TIKOProAccountCombo(this, AccountId);
    // Wide enough for a whole account id.
    m_AccountCombo->SetMinSize(wxSize(120, -1));
    m_PickerRow->Add(m_AccountCombo, 0, wxEXPAND | wxALL, 0);
    m_RefreshButton = new CustomButton(this, RefreshId, "Refresh", wxDefaultPosition, wxDefaultSize, 0);
    m_PickerRow->Add(m_RefreshButton, 0, wxEXPAND | wxALL, 0);
    // The label has proportion 0 and keeps its own width, so this row takes all the remaining
    // width.
    accountRow->Add(m_PickerRow, 10, wxEXPAND, 0);
    top->Add(accountRow, 0, wxEXPAND, 2);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    m_NameLabel = new wxStaticText(this, wxID_ANY, "Name:");
    nameRow->Add(m_NameLabel, 0, wxEXPAND | wxALL, 1);
    m_NameText = new wxStaticText(this, wxID_ANY, wxEmptyString);
    nameRow->Add(m_NameText, 10, wxEXPAND | wxALL, 1);
    top->Add(nameRow, 0, wxEXPAND, 1);

    // Each value stands under its caption: same order, proportions and flags.
    struct Column
    {
        const char* caption;
        const char* initial;
        // Address of the member that receives the control, so the two loops below can set the
        // members while running over one table.
        wxStaticText** label;
        wxStaticText** value;
        int proportion;
    };
    // The proportions add up to 13: in a row 1300 pixels wide, "Ratio(%)" gets about 100 and each
    // other column about 200, as long as no text needs more. A new entry appears in both rows, but
    // the array size must grow with it.
    const std::array<Column, 7> columns{{
        {"Trading Limit", "0", &m_TradingLimitLabel, &m_TradingLimitText, 2},
        {"Ratio(%)", "0.00", &m_RatioLabel, &m_RatioText, 1},
        {"Prev. Balance", "0", &m_PrevBalanceLabel, &m_PrevBalanceText, 2},
        {"Nett Transaction", "0", &m_NettTransactionLabel, &m_NettTransactionText, 2},
        {"End Balance", "0", &m_EndBalanceLabel, &m_EndBalanceText, 2},
        {"Stock Value", "0", &m_StockValueLabel, &m_StockValueText, 2},
        {"Equity", "0", &m_EquityLabel, &m_EquityText, 2},
    }};
    const int kCentred = wxALL | wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL;
    auto* captionRow = new wxBoxSizer(wxHORIZONTAL);
    for (const Column& column : columns)
    {
        *column.label = new wxStaticText(this, wxID_ANY, column.caption);
        captionRow->Add(*column.label, column.proportion, kCentred, 0);
    }
    top->Add(captionRow, 0, wxEXPAND, 2);

    auto* lineRow = new wxBoxSizer(wxHORIZONTAL);
    m_StaticLine = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxSize(10, -1), wxLI_HORIZONTAL);
    lineRow->Add(m_StaticLine, 1, wxEXPAND | wxALL, 5);
    top->Add(lineRow, 0, wxEXPAND, 2);

    auto* valueRow = new wxBoxSizer(wxHORIZONTAL);
    for (const Column& column : columns)
    {
        *column.value = new wxStaticText(this, wxID_ANY, column.initial);
        valueRow->Add(*column.value, column.proportion, kCentred, 0);
    }
    top->Add(valueRow, 0, wxEXPAND, 2);

    auto* notebookRow = new wxBoxSizer(wxHORIZONTAL);
    m_Notebook =
        new CustomAuiNoteBook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_NB_TOP | wxNO_BORDER);
    notebookRow->Add(m_Notebook, 1, wxEXPAND | wxALL, 5);
    // The only row with a vertical proportion, so the notebook takes all the extra height when the
    // panel grows.
    top->Add(notebookRow, 1, wxEXPAND, 5);

    SetSizer(top);
    Layout();
    // Resizes the panel to the sizer's minimum, so the size passed in may not survive
    // construction.
    top->Fit(this);
    Bind(wxEVT_ERASE_BACKGROUND, &PortFolioUI::OnEraseBackground, this);
}

PortFolioUI::~PortFolioUI()
{
    // Unbind finds the handler only when event, method and object match those given to Bind.
    Unbind(wxEVT_ERASE_BACKGROUND, &PortFolioUI::OnEraseBackground, this);
}
