// What a main window under test finds around it, as the program at its
// start: the engine's requests aimed at the simulated broker and trusting
// only its certificate authority, the picture handlers, and the program's
// pictures in the working folder. The including target defines
// TICKORA_RESOURCES_DIR.
#pragma once

#include <filesystem>
#include <string>

#include <wx/image.h>

#include "engine/TIKOProClass.h"
#include "engine/reference/ReferenceData.h"
#include "tables/DataTable.h"
#include "tests/support/SimProcess.h"
#include "transport/HttpTransport.h"

inline void PrepareMainFormTest(TIKOProClass& engine, const SimProcess& sim,
                                const std::filesystem::path& workDir)
{
    engine.SetServerSettings("127.0.0.1", "80", std::to_string(sim.HttpsPort()), "/tk2/tickoraData",
                             "/tk2/oltOrder", "/tk2/orderStatus", "", "");
    TransferSettings transfer;
    transfer.caBundle = sim.CaFile();
    engine.SetTransferSettings(transfer);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO))
        wxInitAllImageHandlers();
    for (const auto& picture : std::filesystem::directory_iterator(TICKORA_RESOURCES_DIR))
        std::filesystem::copy_file(picture.path(), workDir / picture.path().filename());
}

/// True once the engine's stock list holds `code` (the loading after a login
/// fills it on a worker).
inline bool StockListHolds(TIKOProClass& engine, const std::string& code)
{
    DataTable& stocks = engine.GetReference().GetStockListTable();
    DataTable::ScopedLock lock(stocks);
    return stocks.FindRow(code) != nullptr;
}
