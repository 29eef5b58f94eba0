#pragma once
// Tests only: a server identity issued by another one (tls_test_peer.h's
// self-signed identities act as the issuer). A trust store that holds the
// issuer trusts the issued certificate, though its key is a key of its own:
// what a pin check alone must refuse.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/media/tls_test_peer.h"
#include "engine/http_worker.h"

namespace platform_sdk {

// A new key and a certificate for 127.0.0.1 and localhost (by its alternative
// names) signed by `issuer`,
// as `name`.crt and `name`.key in `folder`; the pin is the new key's.
inline tls_test::Identity MakeIssuedIdentity(const std::filesystem::path& folder, const std::string& name,
                                             const tls_test::Identity& issuer) {
  tls_test::Identity out{folder / (name + ".crt"), folder / (name + ".key"), ""};
  auto read = [](const std::filesystem::path& path, auto reader) {
    FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file) return decltype(reader(file))(nullptr);
    auto value = reader(file);
    std::fclose(file);
    return value;
  };
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> issuerKey(
      read(issuer.key, [](FILE* f) { return PEM_read_PrivateKey(f, nullptr, nullptr, nullptr); }), EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> issuerCert(
      read(issuer.certificate, [](FILE* f) { return PEM_read_X509(f, nullptr, nullptr, nullptr); }), X509_free);
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
  if (!issuerKey || !issuerCert || !key || !cert) return out;
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 2);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* subject = X509_get_subject_name(cert.get());
  // A name of its own: one the same as its issuer's would make it look self-signed.
  const std::string common = "issued " + name;
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(common.c_str()), -1,
                             -1, 0);
  X509_set_issuer_name(cert.get(), X509_get_subject_name(issuerCert.get()));
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuerCert.get(), cert.get(), nullptr, nullptr, 0);
  X509_EXTENSION* names = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  X509_add_ext(cert.get(), names, -1);
  X509_EXTENSION_free(names);
  X509_sign(cert.get(), issuerKey.get(), EVP_sha256());
  tls_test::WritePem(out.certificate, [&](FILE* f) { return PEM_write_X509(f, cert.get()); });
  tls_test::WritePem(out.key, [&](FILE* f) {
    return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  unsigned char* der = nullptr;
  const int length = i2d_PUBKEY(key.get(), &der);
  if (length > 0) out.pin = engine::PublicKeyPinOf(der, static_cast<size_t>(length));
  OPENSSL_free(der);
  return out;
}

}  // namespace platform_sdk
