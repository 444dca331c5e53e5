/*
 * Ties each filter bar event class to its own wx event type and registers the class with wx. Each
 * constructor passes wxEvent the type defined here for its class, so a handler bound to that type
 * receives an object of that class. The value an event carries is set at construction and read
 * back through a getter; Clone() copies it, as queued delivery needs.
 */
#include "ui/BoardPanelEvents.h"

wxDEFINE_EVENT(EVT_BOARDPANEL_GO, BoardPanelGoEvent);
wxDEFINE_EVENT(EVT_BOARDPANEL_EXPORTXLS, BoardPanelExportXLSEvent);
wxDEFINE_EVENT(EVT_BOARDPANEL_STARTDATE, BoardPanelStartDateEvent);
wxDEFINE_EVENT(EVT_BOARDPANEL_ENDDATE, BoardPanelEndDateEvent);
wxDEFINE_EVENT(EVT_BOARDPANEL_BOARD, BoardPanelBoardEvent);
wxDEFINE_EVENT(EVT_BOARDPANEL_STOCK, BoardPanelStockEvent);
wxDEFINE_EVENT(EVT_BOARDPANEL_ACCOUNT, BoardPanelAccountEvent);
wxDEFINE_EVENT(EVT_BOARDPANEL_FD, BoardPanelFDEvent);

// wx can create these classes by name, which takes a default constructor; each class has one
// because its constructor's parameters all have defaults.
wxIMPLEMENT_DYNAMIC_CLASS(BoardPanelGoEvent, wxEvent);
wxIMPLEMENT_DYNAMIC_CLASS(BoardPanelExportXLSEvent, wxEvent);
wxIMPLEMENT_DYNAMIC_CLASS(BoardPanelStartDateEvent, wxEvent);
wxIMPLEMENT_DYNAMIC_CLASS(BoardPanelEndDateEvent, wxEvent);
wxIMPLEMENT_DYNAMIC_CLASS(BoardPanelBoardEvent, wxEvent);
wxIMPLEMENT_DYNAMIC_CLASS(BoardPanelStockEvent, wxEvent);
wxIMPLEMENT_DYNAMIC_CLASS(BoardPanelAccountEvent, wxEvent);
wxIMPLEMENT_DYNAMIC_CLASS(BoardPanelFDEvent, wxEvent);

BoardPanelGoEvent::BoardPanelGoEvent(int id) : wxEvent(id, EVT_BOARDPANEL_GO) {}

BoardPanelExportXLSEvent::BoardPanelExportXLSEvent(int id) : wxEvent(id, EVT_BOARDPANEL_EXPORTXLS) {}

// Without a date argument m_date is an invalid wxDateTime.
BoardPanelStartDateEvent::BoardPanelStartDateEvent(int id, const wxDateTime& date)
    : wxEvent(id, EVT_BOARDPANEL_STARTDATE), m_date(date)
{
}

BoardPanelEndDateEvent::BoardPanelEndDateEvent(int id, const wxDateTime& date)
    : wxEvent(id, EVT_BOARDPANEL_ENDDATE), m_date(date)
{
}

BoardPanelBoardEvent::BoardPanelBoardEvent(int id, int board)
    : wxEvent(id, EVT_BOARDPANEL_BOARD), m_board(board)
{
}

BoardPanelStockEvent::BoardPanelStockEvent(int id, const wxString& stock)
    : wxEvent(id, EVT_BOARDPANEL_STOCK), m_stock(stock)
{
}

BoardPanelAccountEvent::BoardPanelAccountEvent(int id, const wxString& account)
    : wxEvent(id, EVT_BOARDPANEL_ACCOUNT), m_account(account)
{
}

BoardPanelFDEvent::BoardPanelFDEvent(int id, int fd) : wxEvent(id, EVT_BOARDPANEL_FD), m_fd(fd) {}
