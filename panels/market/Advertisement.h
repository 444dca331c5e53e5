#pragma once

#include <locale>
#include <memory>
#include <string>

#include "ui/ComponentUI1.h"
#include "ui/core/ScopedSubscription.h"

class AdvertisementGridTableDT;
class CustomGrid;
class DataTable;
class Subscriptions;

/// The negotiated market's advertisements of one stock: its "OBNG." topic
/// shown as a ladder (Buyer, BVol, Bid | Offer, OVol, Seller), refreshed
/// every 1000 ms on the grid's worker. Embedded in Advertisement2.
///
/// SetStock moves the subscription: the grid's refresh is paused (a running
/// rebuild has ended), the old key released, the new one taken and bound,
/// then the refresh resumes. The row view keeps its own reference on the
/// topic's table, so a release never frees a table a rebuild still reads.
/// The destructor pauses the same way before it releases. The subscriptions
/// outlive the panel. GUI thread only.
class Advertisement : public ComponentUI1
{
public:
    Advertisement(wxWindow* parent, Subscriptions& subscriptions, const std::locale& numbers);
    ~Advertisement() override;

    /// "OBNG." + code, or empty for none. Empty or refused by the stream:
    /// nothing is held, the key is cleared, the empty table shows and the
    /// refresh stops.
    void SetStock(const wxString& key);
    /// The key held now; empty for none.
    const std::string& GetKey() const;

    CustomGrid* GetGrid() const { return m_Grid; }
    AdvertisementGridTableDT* GetTable() const { return m_Table; }

protected:
    void OnTimer(wxTimerEvent& event) override;

private:
    Subscriptions& m_Subscriptions;
    AdvertisementGridTableDT* m_Table = nullptr; // owned by the grid
    CustomGrid* m_Grid = nullptr;
    std::shared_ptr<DataTable> m_EmptyTable;
    ScopedSubscription m_Topic;
};
