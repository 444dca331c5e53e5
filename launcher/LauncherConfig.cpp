/*
 * Carries the launcher's settings between a file and plain members. Read and Write each open the
 * file by name and run the same key list over it, with a reader filling the members or a writer
 * taking from them. The constructor holds the text defaults and Read begins from them, so a key
 * that is not found cannot leave an older value behind.
 */
#include "launcher/LauncherConfig.h"

#include <wx/intl.h>

#include "engine/DeploymentHosts.h"
#include "launcher/UpdaterThread.h"
#include "settings/ConfigFile.h"

namespace
{
// One list of keys for reading and writing, so the two never disagree on
// names or order; `Config` is const for writing.
template <typename IO, typename Config>
void LauncherKeys(IO& io, Config& c)
{
    io.Group("/Positions/");
    io.Key("Status", c.m_Status);
    io.Key("PosX", c.m_PosX);
    io.Key("PosY", c.m_PosY);
    io.Key("SizeX", c.m_SizeX);
    io.Key("SizeY", c.m_SizeY);
    io.Group("/Display/");
    io.Key("Skin", c.m_Skin);
    io.Key("DefaultWorkspace", c.m_DefaultWorkspace);
    io.Group("/Connection/");
    io.Key("DefaultUser", c.m_DefaultUser);
    io.Key("Server", c.m_Server);
    io.Key("Port", c.m_Port);
    io.Key("SecurePort", c.m_SecurePort);
    io.Key("DataURL", c.m_DataURL);
    io.Key("OrderURL", c.m_OrderURL);
    io.Key("StatusURL", c.m_StatusURL);
    io.Key("UpdateURL", c.m_UpdateURL);
    io.Key("UpdateServer", c.m_UpdateServer);
    io.Key("StreamServer", c.m_StreamServer);
    io.Key("StreamPort", c.m_StreamPort);
    io.Group("/Shortcut/");
    io.Key("ShortcutBuy", c.m_ShortcutBuy);
    io.Key("ShortcutSell", c.m_ShortcutSell);
    io.Group("/ConditionalOrder/");
    io.Key("CondOrderActiveDef", c.m_CondOrderActiveDef);
}
} // namespace

// The number members take their defaults from the class. The skin's default is a translated word,
// so it depends on the language active at construction. The server is the second trading host,
// which the settings form shows as choice 2.
LauncherConfig::LauncherConfig()
    : m_Skin(wxGetTranslation("Default")), m_Server(DeploymentHosts::LauncherTradingHosts[1]), m_Port("80"),
      m_SecurePort("443"), m_DataURL("/tk2/tickoraData"), m_OrderURL("/tk2/oltOrder"),
      m_StatusURL("/tk2/orderStatus"), m_UpdateURL(UpdaterThread::kDefaultPath),
      m_UpdateServer(DeploymentHosts::UpdateAddress), m_StreamServer(DeploymentHosts::StreamAddress),
      m_StreamPort("9016")
{
}

void LauncherConfig::Read(const wxString& fileName)
{
    // Every member starts from its default, not from an earlier read.
    *this = LauncherConfig();
    ConfigFile file(fileName);
    ConfigReader reader(file);
    LauncherKeys(reader, *this);
}

bool LauncherConfig::Write(const wxString& fileName) const
{
    // Opened anew, not kept from Read, so the keys are set on the file's present content.
    ConfigFile file(fileName);
    ConfigWriter writer(file);
    LauncherKeys(writer, *this);
    return file.Save();
}

wxString LauncherConfig::UpdateServerToUse() const
{
    // Only an empty text falls back; a single space counts as a server.
    return m_UpdateServer.empty() ? m_Server : m_UpdateServer;
}
