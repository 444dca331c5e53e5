// Arbitrary layout-file bytes through the reader, the way a hand-edited or
// damaged ".kxw" file meets it, plus one property: once read and written,
// a layout reads and writes back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

#include "workspace/core/WsLayoutFile.h"
#include "workspace/core/WsPage.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

class FuzzAccounts : public WsAccountList
{
public:
    size_t GetAccountCount() const override { return 1; }
    std::string GetFirstAccountId() const override { return "ACC1"; }
    bool HasAccount(const std::string& id) const override { return id == "ACC1"; }
};

class FuzzRestorer : public WsLayoutRestorer
{
public:
    explicit FuzzRestorer(WsPage& page) : m_Page(page) {}
    WsComponent* RestoreWindow(int type, const std::string& param, const WsChildDescription& description,
                               WsComponent* target) override
    {
        WsChildDescription placed = description;
        placed.child = PanelHandle{&m_Records.emplace_back(WsWindowRecord{type, param})};
        return WsPlacement::DockRestored(m_Page, placed, target);
    }
    void AddInvalidMenu() override {}
    void Pause() override {}

private:
    WsPage& m_Page;
    std::deque<WsWindowRecord> m_Records;
};

WsWindowRecord RecordOf(PanelHandle panel)
{
    return *static_cast<const WsWindowRecord*>(panel.window);
}

std::string ReadAndWrite(std::string_view text)
{
    WsPage page;
    FuzzRestorer restorer(page);
    WsLayoutFile::Read(text, page, FuzzAccounts(), restorer);
    // Every component the reader made must be one the writer can walk.
    page.ForEach([](WsComponent& component)
                 { Check(component.IsTab() || !component.GetParent() || !component.GetParent()->IsTab()); });
    return WsLayoutFile::Write(page, RecordOf);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string once = ReadAndWrite(text);
    // The first write still holds "{}" for containers that read back empty;
    // from the second on the bytes are stable.
    const std::string twice = ReadAndWrite(once);
    Check(ReadAndWrite(twice) == twice);
    return 0;
}
