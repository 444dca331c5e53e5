/*
 * Builds the panel in one pass: the controls are created as its children, laid out in nested
 * sizers and then linked to the class's virtual handlers. BindHandlers holds the one list of links
 * for the background erase, the timers and the menu; the constructor runs it with true and the
 * destructor with false, so both ends stay in step. The links name virtual functions, so a derived
 * class receives the events by overriding them, without binding anything itself. The sizer for the
 * grid is left empty here.
 */
#include "orders/ConditionalOrderListUI.h"

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "orders/HandlerLinks.h"
#include "ui/CustomButton.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProAccountCombo.h"

namespace
{
/// The picture in the working directory, or none when it is missing or unreadable.
wxBitmap LoadListIcon(const wxString& file)
{
    // The file is looked for first because LoadFile logs an error for a file it cannot open. The
    // picture's format also needs its wxImage handler registered beforehand, otherwise loading
    // fails and the icon stays empty.
    wxImage image;
    if (!wxFileExists(file) || !image.LoadFile(file, wxBITMAP_TYPE_ANY))
        return wxNullBitmap;
    return wxBitmap(image);
}
} // namespace

// Each timer gets the panel as owner and an id of its own, by which BindHandlers tells the ticks
// apart. The controls belong to the panel as its child windows; the menu is no child window, so a
// unique_ptr owns it.
ConditionalOrderListUI::ConditionalOrderListUI(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style, const wxString& name)
    : CustomPanel(parent, id, pos, size, style, name), m_PinTimer(this, ID_PIN_TIMER),
      m_RepaintTimer(this, ID_REPAINT_TIMER), m_ListTimer(this, ID_LIST_TIMER),
      m_DeleteTimer(this, ID_DELETE_TIMER), m_ActivateTimer(this, ID_ACTIVATE_TIMER),
      m_NewOrderTimer(this, ID_NEW_ORDER_TIMER), m_EditDeleteTimer(this, ID_EDIT_DELETE_TIMER),
      m_EditSubmitTimer(this, ID_EDIT_SUBMIT_TIMER),
      m_ActivateSelectedTimer(this, ID_ACTIVATE_SELECTED_TIMER),
      m_DeactivateSelectedTimer(this, ID_DEACTIVATE_SELECTED_TIMER), m_OverlayTimer(this, ID_OVERLAY_TIMER),
      m_Menu(std::make_unique<wxMenu>())
{
    m_Icon = new wxStaticBitmap(this, wxID_ANY, LoadListIcon("orderlist.png"));
    m_AccountCombo = new TIKOProAccountCombo(this, ID_ACCOUNT);
    m_RefreshButton = new CustomButton(this, ID_REFRESH, "Refresh", wxDefaultPosition, wxDefaultSize, 0);
    m_ActivateSelectedButton = new CustomButton(this, ID_ACTIVATE_SELECTED, "Activate Selected",
                                                wxDefaultPosition, wxDefaultSize, 0);
    m_DeactivateSelectedButton = new CustomButton(this, ID_DEACTIVATE_SELECTED, "Deactivate Selected",
                                                  wxDefaultPosition, wxDefaultSize, 0);
    m_AddButton = new CustomButton(this, ID_ADD, "Add", wxDefaultPosition, wxDefaultSize, 0);
    m_Notice =
        new wxStaticText(this, wxID_ANY,
                         "NOTICE: Please be advised that the equal (=) criteria for Price based conditional "
                         "order is no longer supported.");
    // A negative width turns wrapping off, so the notice stays on one line.
    m_Notice->Wrap(-1);
    m_GridSizer = new wxBoxSizer(wxHORIZONTAL);

    // These ids must match the ones BindHandlers links on the menu, or the item does nothing.
    m_Menu->Append(ID_ACTIVATE_MENU, "Activate");
    m_Menu->Append(ID_EDIT_MENU, "Edit");
    m_Menu->Append(ID_DELETE_MENU, "Delete");
    m_Menu->Append(ID_CLONE_MENU, "Clone Order");

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (CustomButton* button :
         {m_RefreshButton, m_ActivateSelectedButton, m_DeactivateSelectedButton, m_AddButton})
        buttons->Add(button, 0, wxALL | wxEXPAND, 5);
    // The notice and the spacer after it both have proportion 1, so they split the width the
    // buttons leave.
    buttons->Add(m_Notice, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    buttons->AddStretchSpacer(1);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_Icon, 0, wxALL | wxEXPAND, 0);
    top->Add(m_AccountCombo, 0, wxALL, 5);
    // Takes no room: the sizer is empty, has proportion 0, and its border of 5 names no side.
    top->Add(new wxBoxSizer(wxHORIZONTAL), 0, wxEXPAND, 5);
    top->Add(buttons, 1, wxEXPAND, 0);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(top, 0, wxEXPAND, 0);
    main->Add(m_GridSizer, 1, wxEXPAND, 0);
    SetSizer(main);
    Layout();
    // The grid's sizer is still empty, so this size covers only the top row.
    main->Fit(this);

    // Ticks come through the event loop, so none can arrive before the links below are made.
    m_RepaintTimer.Start(RepaintMilliseconds);
    BindHandlers(true);
    Bind(wxEVT_RIGHT_DOWN, &ConditionalOrderListUI::OnRightDown, this);
}

ConditionalOrderListUI::~ConditionalOrderListUI()
{
    // Unbind finds a link only by the same event, function and handler object that Bind was given.
    // The menu is a member and still exists here, as BindHandlers(false) needs it.
    Unbind(wxEVT_RIGHT_DOWN, &ConditionalOrderListUI::OnRightDown, this);
    BindHandlers(false);
}

void ConditionalOrderListUI::OnRightDown(wxMouseEvent& event)
{
    // Popped up on the panel, so the items reach this layout's handlers.
    MenuPopup::Show(*this, *m_Menu, event.GetPosition());
}

void ConditionalOrderListUI::BindHandlers(bool bind)
{
    using Self = ConditionalOrderListUI;
    const HandlerLinks link(bind);
    link(this, wxEVT_ERASE_BACKGROUND, &Self::OnEraseBackground, this);
    // Every timer's tick reaches the panel as the same event type; without the id each handler
    // would run for all of them.
    link(this, wxEVT_TIMER, &Self::OnPinTimer, this, ID_PIN_TIMER);
    link(this, wxEVT_TIMER, &Self::OnRepaintTimer, this, ID_REPAINT_TIMER);
    link(this, wxEVT_TIMER, &Self::OnListTimer, this, ID_LIST_TIMER);
    link(this, wxEVT_TIMER, &Self::OnDeleteTimer, this, ID_DELETE_TIMER);
    link(this, wxEVT_TIMER, &Self::OnActivateTimer, this, ID_ACTIVATE_TIMER);
    link(this, wxEVT_TIMER, &Self::OnNewOrderTimer, this, ID_NEW_ORDER_TIMER);
    link(this, wxEVT_TIMER, &Self::OnEditDeleteTimer, this, ID_EDIT_DELETE_TIMER);
    link(this, wxEVT_TIMER, &Self::OnEditSubmitTimer, this, ID_EDIT_SUBMIT_TIMER);
    link(this, wxEVT_TIMER, &Self::OnActivateSelectedTimer, this, ID_ACTIVATE_SELECTED_TIMER);
    link(this, wxEVT_TIMER, &Self::OnDeactivateSelectedTimer, this, ID_DEACTIVATE_SELECTED_TIMER);
    // The menu's items, with the panel as their handler.
    link(m_Menu.get(), wxEVT_MENU, &Self::OnActivateMenu, this, ID_ACTIVATE_MENU);
    link(m_Menu.get(), wxEVT_MENU, &Self::OnEditMenu, this, ID_EDIT_MENU);
    link(m_Menu.get(), wxEVT_MENU, &Self::OnDeleteMenu, this, ID_DELETE_MENU);
    link(m_Menu.get(), wxEVT_MENU, &Self::OnCloneMenu, this, ID_CLONE_MENU);
    link(this, wxEVT_TIMER, &Self::OnOverlayTimer, this, ID_OVERLAY_TIMER);
}
