/*
 * Makes a self-signed certificate authority in memory with OpenSSL and signs server certificates
 * with it. The constructor builds the authority, Issue() gives each caller a fresh key with a
 * certificate under it, and WriteCa() exports the authority's certificate as PEM. Both kinds of
 * certificate start in NewCert(), which leaves issuer, extensions and signature to its caller;
 * signing comes last because the signature covers all the other fields.
 */
#include "sim/SimCertificates.h"

#include <cstdio>
#include <stdexcept>

#include <openssl/bn.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

namespace
{
void Check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("certificate set-up failed: ") + what);
}

SimCertificates::Key NewKey()
{
    // P-256 keys are made in milliseconds, even under the sanitizers.
    SimCertificates::Key key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key generation");
    return key;
}

void AddExtension(X509* cert, X509V3_CTX& context, int nid, const char* value)
{
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension != nullptr, value);
    // X509_add_ext stores a copy, so ours is freed whether or not that worked, and before Check()
    // can throw.
    const int added = X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
    Check(added == 1, value);
}

/// A certificate for `key` with a random serial, valid from an hour ago for a week.
SimCertificates::Cert NewCert(EVP_PKEY* key, const std::string& commonName)
{
    SimCertificates::Cert cert(X509_new());
    Check(cert != nullptr, "certificate");
    // The field counts from zero: 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    BIGNUM* serial = BN_new();
    Check(serial != nullptr && BN_rand(serial, 64, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1, "serial");
    BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(cert.get()));
    BN_free(serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    Check(X509_set_pubkey(cert.get(), key) == 1, "public key");
    // This points into the certificate, so the entries below change it in place and there is
    // nothing to free.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("Tickora simulated broker"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    return cert;
}
} // namespace

// The key member is declared before the certificate, so it is ready when NewCert() reads it.
SimCertificates::SimCertificates() : m_CaKey(NewKey()), m_CaCert(NewCert(m_CaKey.get(), "Tickora Test CA"))
{
    X509* cert = m_CaCert.get();
    X509_set_issuer_name(cert, X509_get_subject_name(cert));
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // With pathlen:0 the authority may sign server certificates but no further authority.
    AddExtension(cert, context, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    AddExtension(cert, context, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(cert, context, NID_subject_key_identifier, "hash");
    Check(X509_sign(cert, m_CaKey.get(), EVP_sha256()) > 0, "CA signature");
}

SimCertificates::Identity SimCertificates::Issue(const std::string& commonName,
                                                 const std::string& altNames) const
{
    Identity identity{NewKey(), nullptr};
    identity.cert = NewCert(identity.key.get(), commonName);
    X509* cert = identity.cert.get();
    X509_set_issuer_name(cert, X509_get_subject_name(m_CaCert.get()));
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The authority is the issuer here: the authority key identifier below is taken from its
    // subject key identifier, which the constructor added.
    X509V3_set_ctx(&context, m_CaCert.get(), cert, nullptr, nullptr, 0);
    AddExtension(cert, context, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert, context, NID_key_usage, "critical,digitalSignature");
    AddExtension(cert, context, NID_ext_key_usage, "serverAuth");
    AddExtension(cert, context, NID_subject_alt_name, altNames.c_str());
    AddExtension(cert, context, NID_subject_key_identifier, "hash");
    AddExtension(cert, context, NID_authority_key_identifier, "keyid:always");
    Check(X509_sign(cert, m_CaKey.get(), EVP_sha256()) > 0, "server signature");
    return identity;
}

void SimCertificates::WriteCa(const std::filesystem::path& file) const
{
    std::FILE* out = std::fopen(file.c_str(), "wb");
    Check(out != nullptr, "cannot write the CA file");
    const bool written = PEM_write_X509(out, m_CaCert.get()) == 1;
    // Buffered bytes may fail to reach the disk until fclose, so its result counts too; closing
    // before Check() also releases the file after a failed write.
    const bool closed = std::fclose(out) == 0;
    Check(written && closed, "cannot write the CA file");
}
