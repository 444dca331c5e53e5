#include "sim/SimTlsConnections.h"

#include <openssl/ssl.h>
#include <sys/socket.h>

struct SimTlsConnections::Connection
{
    SimTlsConnections* owner;
    int fd;
};

int SimTlsConnections::ConnectionIndex()
{
    // The free callback reports a connection's end however the server
    // library ends it: a clean close, an error or the keep-alive time-out.
    static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &SimTlsConnections::OnFree);
    return index;
}

int SimTlsConnections::TrackerIndex()
{
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

void SimTlsConnections::Watch(SSL_CTX* context)
{
    ConnectionIndex();
    SSL_CTX_set_ex_data(context, TrackerIndex(), this);
    SSL_CTX_set_info_callback(context, &SimTlsConnections::OnInfo);
}

void SimTlsConnections::OnInfo(const SSL* constSsl, int where, int)
{
    // TLS 1.3 reports a handshake done again after each session ticket: a
    // connection counts at its first.
    if ((where & SSL_CB_HANDSHAKE_DONE) == 0 || SSL_get_ex_data(constSsl, ConnectionIndex()) != nullptr)
        return;
    SSL* ssl = const_cast<SSL*>(constSsl);
    auto* owner = static_cast<SimTlsConnections*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), TrackerIndex()));
    if (owner == nullptr)
        return;
    auto* connection = new Connection{owner, SSL_get_fd(ssl)};
    SSL_set_ex_data(ssl, ConnectionIndex(), connection);
    owner->Opened(connection, SSL_session_reused(ssl) == 1);
}

void SimTlsConnections::OnFree(void*, void* pointer, CRYPTO_EX_DATA*, int, long, void*)
{
    auto* connection = static_cast<Connection*>(pointer);
    if (connection == nullptr)
        return;
    connection->owner->Closed(connection);
    delete connection;
}

void SimTlsConnections::Opened(Connection* connection, bool resumed)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    ++m_Accepted;
    m_Resumed += resumed ? 1 : 0;
    m_Open.insert(connection);
}

void SimTlsConnections::Closed(Connection* connection)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Open.erase(connection);
}

int SimTlsConnections::Accepted() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Accepted;
}

int SimTlsConnections::Resumed() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Resumed;
}

int SimTlsConnections::Open() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return static_cast<int>(m_Open.size());
}

std::string SimTlsConnections::Json() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return "{\"accepted\":" + std::to_string(m_Accepted) + ",\"resumed\":" + std::to_string(m_Resumed) +
           ",\"open\":" + std::to_string(m_Open.size()) + "}";
}

void SimTlsConnections::CloseAll()
{
    // The server library frees a session before it closes its socket, so
    // every descriptor still listed is still this connection's.
    std::lock_guard<std::mutex> lock(m_Lock);
    for (const Connection* connection : m_Open)
        ::shutdown(connection->fd, SHUT_RDWR);
}

void SimTlsConnections::Reset()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Accepted = 0;
    m_Resumed = 0;
}
