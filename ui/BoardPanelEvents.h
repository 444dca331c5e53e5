#pragma once

#include <wx/datetime.h>
#include <wx/event.h>
#include <wx/string.h>

/// The eight events of the filter bar (BoardPanel), one per user action. Each
/// is queued on the bar's parent with the bar's window id and the parent as
/// event object; each type is made once at start-up and wx knows each class
/// by its own name. Receivers bind the types for any id.

/// "Go" was clicked.
class BoardPanelGoEvent : public wxEvent
{
public:
    explicit BoardPanelGoEvent(int id = 0);
    wxEvent* Clone() const override { return new BoardPanelGoEvent(*this); }

private:
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(BoardPanelGoEvent);
};

/// The export button was clicked.
class BoardPanelExportXLSEvent : public wxEvent
{
public:
    explicit BoardPanelExportXLSEvent(int id = 0);
    wxEvent* Clone() const override { return new BoardPanelExportXLSEvent(*this); }

private:
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(BoardPanelExportXLSEvent);
};

/// The start date was changed in its picker; carries the new date.
class BoardPanelStartDateEvent : public wxEvent
{
public:
    explicit BoardPanelStartDateEvent(int id = 0, const wxDateTime& date = wxDateTime());
    wxEvent* Clone() const override { return new BoardPanelStartDateEvent(*this); }
    const wxDateTime& GetDate() const { return m_date; }

private:
    wxDateTime m_date;
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(BoardPanelStartDateEvent);
};

/// The end date was changed in its picker; carries the new date.
class BoardPanelEndDateEvent : public wxEvent
{
public:
    explicit BoardPanelEndDateEvent(int id = 0, const wxDateTime& date = wxDateTime());
    wxEvent* Clone() const override { return new BoardPanelEndDateEvent(*this); }
    const wxDateTime& GetDate() const { return m_date; }

private:
    wxDateTime m_date;
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(BoardPanelEndDateEvent);
};

/// A board toggle was clicked; carries the board index (0 All, 1 RG, 2 NG, 3 TN).
class BoardPanelBoardEvent : public wxEvent
{
public:
    explicit BoardPanelBoardEvent(int id = 0, int board = 0);
    wxEvent* Clone() const override { return new BoardPanelBoardEvent(*this); }
    int GetBoard() const { return m_board; }

private:
    int m_board = 0;
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(BoardPanelBoardEvent);
};

/// A stock was picked or all stocks chosen; carries the code, empty for all.
class BoardPanelStockEvent : public wxEvent
{
public:
    explicit BoardPanelStockEvent(int id = 0, const wxString& stock = wxString());
    wxEvent* Clone() const override { return new BoardPanelStockEvent(*this); }
    const wxString& GetStock() const { return m_stock; }

private:
    wxString m_stock;
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(BoardPanelStockEvent);
};

/// An account was picked; carries the account id (possibly empty).
class BoardPanelAccountEvent : public wxEvent
{
public:
    explicit BoardPanelAccountEvent(int id = 0, const wxString& account = wxString());
    wxEvent* Clone() const override { return new BoardPanelAccountEvent(*this); }
    const wxString& GetAccount() const { return m_account; }

private:
    wxString m_account;
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(BoardPanelAccountEvent);
};

/// The "All"/"F"/"D" choice changed; carries its index 0 to 2.
class BoardPanelFDEvent : public wxEvent
{
public:
    explicit BoardPanelFDEvent(int id = 0, int fd = 0);
    wxEvent* Clone() const override { return new BoardPanelFDEvent(*this); }
    int GetFD() const { return m_fd; }

private:
    int m_fd = 0;
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(BoardPanelFDEvent);
};

wxDECLARE_EVENT(EVT_BOARDPANEL_GO, BoardPanelGoEvent);
wxDECLARE_EVENT(EVT_BOARDPANEL_EXPORTXLS, BoardPanelExportXLSEvent);
wxDECLARE_EVENT(EVT_BOARDPANEL_STARTDATE, BoardPanelStartDateEvent);
wxDECLARE_EVENT(EVT_BOARDPANEL_ENDDATE, BoardPanelEndDateEvent);
wxDECLARE_EVENT(EVT_BOARDPANEL_BOARD, BoardPanelBoardEvent);
wxDECLARE_EVENT(EVT_BOARDPANEL_STOCK, BoardPanelStockEvent);
wxDECLARE_EVENT(EVT_BOARDPANEL_ACCOUNT, BoardPanelAccountEvent);
wxDECLARE_EVENT(EVT_BOARDPANEL_FD, BoardPanelFDEvent);
