/*
 * Gives tests a real TLS endpoint with no prepared certificate. MakeIdentity builds the key and
 * certificate in memory, writes both through WritePem and returns their paths with a pin computed
 * from the same key. Peer loads those two files in its constructor, so they must still be in the
 * folder then. The port is known only after binding, and Url() puts it into the address.
 */
#pragma once
// Tests only: a key and a self-signed certificate for 127.0.0.1 made on the
// spot into a folder, and an https server on 127.0.0.1 that presents them.
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace tls_test {

struct Identity {
  std::filesystem::path certificate;  // PEM
  std::filesystem::path key;          // PEM
  std::string pin;                    // "sha256//BASE64" of the key
};

// True only when the file opened and `write` returned 1, the success value of OpenSSL's PEM
// writers.
inline bool WritePem(const std::filesystem::path& path, const std::function<int(FILE*)>& write) {
  FILE* file = std::fopen(path.string().c_str(), "wb");
  if (!file) return false;
  const int ok = write(file);
  std::fclose(file);
  return ok == 1;
}

// A new EC key and a certificate for 127.0.0.1 and localhost (or for the host `only`
// alone), as `name`.crt and `name`.key in `folder`.
inline Identity MakeIdentity(const std::filesystem::path& folder, const std::string& name, const std::string& only = "") {
  Identity out{folder / (name + ".crt"), folder / (name + ".key"), ""};
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
  if (!key || !cert) return out;
  // Versions count from zero: 2 means X.509 v3, which the extensions below need.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  // Valid from an hour ago, which tolerates a small clock difference, until a day from now.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* subject = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(only.empty() ? "127.0.0.1" : only.c_str()), -1, -1,
                             0);
  X509_set_issuer_name(cert.get(), subject);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
  const std::string names = only.empty() ? "IP:127.0.0.1,DNS:localhost" : "DNS:" + only;
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, names.c_str()},
                            std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    X509_add_ext(cert.get(), ext, -1);
    X509_EXTENSION_free(ext);
  }
  // Signing comes last because the signature covers everything set above.
  X509_sign(cert.get(), key.get(), EVP_sha256());
  WritePem(out.certificate, [&](FILE* f) { return PEM_write_X509(f, cert.get()); });
  WritePem(out.key, [&](FILE* f) {
    return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  unsigned char* der = nullptr;
  // A null `der` makes i2d_PUBKEY allocate the buffer, hence OPENSSL_free below. The hash covers
  // the public key alone, not the certificate.
  const int length = i2d_PUBKEY(key.get(), &der);
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(der, static_cast<size_t>(length), digest);
  OPENSSL_free(der);
  unsigned char text[64] = {};
  // The 32 digest bytes become 44 Base64 characters and a closing zero, within the 64 of `text`.
  EVP_EncodeBlock(text, digest, SHA256_DIGEST_LENGTH);
  out.pin = "sha256//" + std::string(reinterpret_cast<char*>(text));
  return out;
}

// An https server on 127.0.0.1 presenting `identity`; GET /hello answers "hello", POST echoes the body.
class Peer {
 public:
  explicit Peer(const Identity& identity)
      : server_(identity.certificate.string().c_str(), identity.key.string().c_str()) {
    server_.Get(R"(/.*)", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server_.Post(R"(/.*)", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body, "text/plain");
    });
    if (!server_.is_valid()) return;
    // Bound before the thread starts, so port_ is set once and Url() can use it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Peer() {
    // Stopping ends the listen call, so the join can return before server_ is destroyed.
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  bool valid() { return server_.is_valid() && port_ > 0; }
  std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace tls_test
