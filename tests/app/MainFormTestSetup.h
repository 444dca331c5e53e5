// What a main window under test finds around it, as the program at its
// start: the engine's requests aimed at the simulated broker and trusting
// only its certificate authority, the picture handlers, and the program's
// pictures in the working folder. The including target defines
// TICKORA_RESOURCES_DIR.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceData.h"
#include "engine/stream/StreamConnection.h"
#include "tables/DataTable.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimLogin.h"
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

/// demo01 logged in on `sim` with its accounts, `account` current with its
/// PIN not yet verified, and the engine's stream on the simulator until the
/// stock list holds `code`: the order forms' pickers search that list.
inline bool LogInWithStockList(TIKOProClass& engine, const SimProcess& sim, const std::string& account,
                               const std::string& code)
{
    if (!LogInWithAccountsOnSim(engine, sim, "demo01", "Tickora#01"))
        return false;
    engine.SetCurrentAccount(account);
    engine.GetAccounts().SetPinValid(account, 0);
    engine.GetStream().SetServer("127.0.0.1", std::to_string(sim.StreamPort()));
    return engine.StartThread() &&
           PumpUntil([&] { return StockListHolds(engine, code); }, std::chrono::seconds(30));
}

/// demo06 logged in on `sim` with its one account current, the main window's
/// surroundings prepared in `workDir`. Failures are test failures.
inline void LogInDemo06WithItsAccount(TIKOProClass& engine, const SimProcess& sim,
                                      const std::filesystem::path& workDir)
{
    PrepareMainFormTest(engine, sim, workDir);
    EXPECT_EQ(LogInOnSim(engine, sim, "demo06", "Tickora#06", "6f1c2a9e-3b4d-4e5f-8a7b-1c2d3e4f5a6b",
                         std::chrono::seconds(20)),
              1);
    EXPECT_EQ(engine.LoadAccList(), 1);
    engine.SetCurrentAccount("0066D0008");
}
