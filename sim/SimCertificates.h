#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/x509.h>

/// A throw-away certificate authority made at start-up, and the certificates
/// it signs for the simulated broker. The keys live only in this process's
/// memory; only the CA's certificate is written out, for the client to trust.
class SimCertificates
{
public:
    struct KeyDeleter
    {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };
    struct CertDeleter
    {
        void operator()(X509* cert) const { X509_free(cert); }
    };
    using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
    using Cert = std::unique_ptr<X509, CertDeleter>;

    /// A key and a certificate signed by the CA.
    struct Identity
    {
        Key key;
        Cert cert;
    };

    /// Makes the CA. Throws std::runtime_error when OpenSSL fails.
    SimCertificates();

    /// A server identity for the given subject-alternative names, e.g.
    /// "DNS:localhost,IP:127.0.0.1".
    Identity Issue(const std::string& commonName, const std::string& altNames) const;
    /// Writes the CA certificate as PEM. Throws on failure.
    void WriteCa(const std::filesystem::path& file) const;

private:
    Key m_CaKey;
    Cert m_CaCert;
};
