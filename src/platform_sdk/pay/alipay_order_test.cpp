#include "platform_sdk/pay/alipay_order.h"

#include <gtest/gtest.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

#include "platform_sdk/pay/pay_test_support.h"

namespace platform_sdk {
namespace {

// A key pair made for the test run: the private key as Base64 PKCS #8 (as
// the keychain holds it), the public key written as PEM for openssl's check.
struct TestKey {
  std::string pkcs8Base64;
  std::string publicPem;
};

TestKey MakeKey() {
  TestKey key;
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(EVP_RSA_gen(1024), &EVP_PKEY_free);
  if (!pkey) return key;
  std::unique_ptr<PKCS8_PRIV_KEY_INFO, decltype(&PKCS8_PRIV_KEY_INFO_free)> info(EVP_PKEY2PKCS8(pkey.get()),
                                                                               &PKCS8_PRIV_KEY_INFO_free);
  unsigned char* der = nullptr;
  const int n = info ? i2d_PKCS8_PRIV_KEY_INFO(info.get(), &der) : -1;
  if (n > 0) key.pkcs8Base64 = Base64Encode(std::string(reinterpret_cast<char*>(der), static_cast<size_t>(n)));
  OPENSSL_free(der);
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
  if (bio && PEM_write_bio_PUBKEY(bio.get(), pkey.get()) == 1) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    key.publicPem.assign(data, static_cast<size_t>(size));
  }
  return key;
}

// A key of another type in Base64 PKCS #8: it reads, but it is no RSA key.
std::string OtherTypeKey(const char* type) {
  EVP_PKEY* made = nullptr;
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_from_name(nullptr, type, nullptr),
                                                                  &EVP_PKEY_CTX_free);
  const bool ec = std::string(type) == "EC";
  if (ctx && EVP_PKEY_keygen_init(ctx.get()) == 1 &&
      (ec ? EVP_PKEY_CTX_set_group_name(ctx.get(), "P-256") : EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), 1024)) == 1)
    EVP_PKEY_generate(ctx.get(), &made);
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(made, &EVP_PKEY_free);
  if (!pkey) return "";
  std::unique_ptr<PKCS8_PRIV_KEY_INFO, decltype(&PKCS8_PRIV_KEY_INFO_free)> info(EVP_PKEY2PKCS8(pkey.get()),
                                                                               &PKCS8_PRIV_KEY_INFO_free);
  unsigned char* der = nullptr;
  const int n = info ? i2d_PKCS8_PRIV_KEY_INFO(info.get(), &der) : -1;
  std::string text = n > 0 ? Base64Encode(std::string(reinterpret_cast<char*>(der), static_cast<size_t>(n))) : "";
  OPENSSL_free(der);
  return text;
}

const TestKey& Key() {
  static const TestKey key = MakeKey();
  return key;
}

// The percent escapes of a value decoded.
std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

class AlipayTest : public PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    ASSERT_FALSE(Key().pkcs8Base64.empty());
    device::DeviceIdentity::Current().info["CFBundleURLTypes"] = R"([{"CFBundleURLSchemes":["palacepay","other"]}])";
    device::Keychain::Shared().Set(kAlipayKeyService, kAlipayKeyAccount, Key().pkcs8Base64);
  }

  // The notify address: a local port nobody listens on, so a paid order's notify fails at once.
  bool Pay(AliPayforPay& pay, const std::string& productName = "钻石", const std::string& desc = "100钻石") {
    return pay.AliPayforPayfromSDKWithOrderId("A100", productName, desc, "10", "http://127.0.0.1:9/a",
                                              [this](bool ok, const std::string& status) {
                                                results_.emplace_back(ok, status);
                                              });
  }

  std::vector<std::pair<bool, std::string>> results_;
};

TEST(AlipayOrderTest, TheOrderTextHoldsTwelvePairsInOrder) {
  AliPayOrderModel order;
  order.partner = "P";
  order.seller = "P";
  order.tradeNO = "A1";
  order.productName = "100钻石";
  order.productDescription = "钻石";
  order.amount = "10";
  order.notifyURL = "http://n/a";
  order.service = "mobile.securitypay.pay";
  order.paymentType = "1";
  order.inputCharset = "utf-8";
  order.itBPay = "30m";
  order.showUrl = "m.alipay.com";
  EXPECT_EQ(order.description(),
            "partner=\"P\"&seller_id=\"P\"&out_trade_no=\"A1\"&subject=\"100钻石\"&body=\"钻石\"&total_fee=\"10\""
            "&notify_url=\"http://n/a\"&service=\"mobile.securitypay.pay\"&payment_type=\"1\""
            "&_input_charset=\"utf-8\"&it_b_pay=\"30m\"&show_url=\"m.alipay.com\"");
  EXPECT_TRUE(order.valuesAreSafe());
  // Without a partner the text starts with "&"; extra pairs come last.
  AliPayOrderModel bare;
  bare.seller = "S";
  bare.rsaDate = "2026";
  bare.extraParams = {{"x", "1"}};
  EXPECT_EQ(bare.description(), "&seller_id=\"S\"&sign_date=\"2026\"&x=\"1\"");
  EXPECT_EQ(AliPayOrderModel().description(), "");
}

TEST(AlipayOrderTest, QuotesAndAmpersandsAreWrittenAsTheyStandButMarkedUnsafe) {
  for (const char* value : {"a\"b", "a&b", "\"", "&"}) {
    AliPayOrderModel order;
    order.productName = value;
    EXPECT_EQ(order.description(), std::string("&subject=\"") + value + "\"");
    EXPECT_FALSE(order.valuesAreSafe()) << value;
  }
  AliPayOrderModel extra;
  extra.extraParams = {{"k&", "v"}};
  EXPECT_FALSE(extra.valuesAreSafe());
}

TEST_F(AlipayTest, TheSignedOrderVerifiesWithThePublicKey) {
  AliPayforPay pay;
  ASSERT_TRUE(Pay(pay));
  const auto orders = device::AlipayKit::orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].scheme, "palacepay");
  const std::string& signedText = orders[0].orderText;
  const std::string tail = "&sign_type=\"RSA\"";
  ASSERT_GT(signedText.size(), tail.size());
  EXPECT_EQ(signedText.substr(signedText.size() - tail.size()), tail);
  const size_t sign = signedText.find("&sign=\"");
  ASSERT_NE(sign, std::string::npos);
  const std::string orderText = signedText.substr(0, sign);
  EXPECT_EQ(orderText.rfind("partner=\"" + AliPaySettings().partner + "\"&seller_id=", 0), 0u);
  EXPECT_NE(orderText.find("&out_trade_no=\"A100\"&subject=\"100钻石\"&body=\"钻石\"&total_fee=\"10\""
                           "&notify_url=\"http://127.0.0.1:9/a\"&service=\"mobile.securitypay.pay\""),
            std::string::npos);
  const std::string value = signedText.substr(sign + 7, signedText.size() - tail.size() - sign - 8);
  EXPECT_EQ(value.find_first_of("+/="), std::string::npos);
  const std::optional<std::string> signature = Base64Decode(Unescape(value));
  ASSERT_TRUE(signature);
  EXPECT_EQ(signature->size(), 128u);
  // openssl itself checks the signature over the order text.
  const auto dir = folder_.path();
  std::ofstream(dir / "order.txt", std::ios::binary) << orderText;
  std::ofstream(dir / "order.sig", std::ios::binary) << *signature;
  std::ofstream(dir / "public.pem", std::ios::binary) << Key().publicPem;
  const std::string check = "openssl dgst -sha1 -verify '" + (dir / "public.pem").string() + "' -signature '" +
                            (dir / "order.sig").string() + "' '" + (dir / "order.txt").string() + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(check.c_str()), 0);
  std::ofstream(dir / "order.txt", std::ios::binary) << orderText << "x";
  EXPECT_NE(std::system(check.c_str()), 0);
}

// The escaped Base64 signature of `text`, the key read from its PKCS #8 text here and now.
std::string SignedHere(const std::string& text, const std::string& pkcs8Base64) {
  const std::string der = Base64Decode(pkcs8Base64).value_or("");
  const auto* p = reinterpret_cast<const unsigned char*>(der.data());
  std::unique_ptr<PKCS8_PRIV_KEY_INFO, decltype(&PKCS8_PRIV_KEY_INFO_free)> info(
      d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, static_cast<long>(der.size())), &PKCS8_PRIV_KEY_INFO_free);
  if (!info) return "";
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_PKCS82PKEY(info.get()), &EVP_PKEY_free);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  size_t length = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  if (!key || EVP_DigestSignInit(md.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1 ||
      EVP_DigestSign(md.get(), nullptr, &length, data, text.size()) != 1)
    return "";
  std::string signature(length, '\0');
  if (EVP_DigestSign(md.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, data, text.size()) != 1)
    return "";
  signature.resize(length);
  return UrlEscape(Base64Encode(signature));
}

struct KeptKeyCase {
  const char* name;
  std::function<void()> before;  // what happens between the key's storing and the order
  std::function<const TestKey&()> signer;
};

TEST_F(AlipayTest, AKeptOrReadAheadKeySignsAsTheKeychainsKeyReadAtTheOrder) {
  static const TestKey other = MakeKey();
  ASSERT_FALSE(other.pkcs8Base64.empty());
  const KeptKeyCase cases[] = {
      {"read at the order", [] {}, []() -> const TestKey& { return Key(); }},
      {"read ahead", [] { AliPayforPay::PrepareMerchantKey(); }, []() -> const TestKey& { return Key(); }},
      {"kept from an order before",
       [] {
         AliPayforPay first;
         first.AliPayforPayfromSDKWithOrderId("A099", "钻石", "100钻石", "10", "http://127.0.0.1:9/a", nullptr);
       },
       []() -> const TestKey& { return Key(); }},
      {"replaced after being read ahead",
       [] {
         AliPayforPay::PrepareMerchantKey();
         device::Keychain::Shared().Set(kAlipayKeyService, kAlipayKeyAccount, other.pkcs8Base64);
       },
       []() -> const TestKey& { return other; }},
      {"replaced after an order",
       [] {
         AliPayforPay first;
         first.AliPayforPayfromSDKWithOrderId("A099", "钻石", "100钻石", "10", "http://127.0.0.1:9/a", nullptr);
         device::Keychain::Shared().Set(kAlipayKeyService, kAlipayKeyAccount, other.pkcs8Base64);
       },
       []() -> const TestKey& { return other; }},
  };
  for (const KeptKeyCase& c : cases) {
    SetUp();
    device::AlipayKit::Reset();
    c.before();
    AliPayforPay pay;
    ASSERT_TRUE(Pay(pay)) << c.name;
    const auto orders = device::AlipayKit::orders();
    ASSERT_FALSE(orders.empty()) << c.name;
    const std::string& signedText = orders.back().orderText;
    const size_t sign = signedText.find("&sign=\"");
    ASSERT_NE(sign, std::string::npos) << c.name;
    const std::string orderText = signedText.substr(0, sign);
    EXPECT_EQ(signedText, AliPayforPay::SignedOrderText(orderText, SignedHere(orderText, c.signer().pkcs8Base64)))
        << c.name;
  }
}

struct StatusCase {
  std::string status;
  bool success;
};

TEST_F(AlipayTest, TheKitsStatusGoesToTheCallback) {
  for (const StatusCase& c : {StatusCase{"9000", true}, StatusCase{"6001", false}, StatusCase{"4000", false},
                              StatusCase{"", false}}) {
    results_.clear();
    device::AlipayKit::SetResultStatus(c.status);
    AliPayforPay pay;
    ASSERT_TRUE(Pay(pay));
    EXPECT_TRUE(results_.empty());  // never inside the call
    ASSERT_TRUE(Pump([&] { return !results_.empty(); })) << c.status;
    Advance(0.2);
    ASSERT_EQ(results_.size(), 1u) << c.status;
    EXPECT_EQ(results_[0], std::make_pair(c.success, c.status));
  }
}

struct RefusalCase {
  const char* name;
  std::function<void()> setUp;
  std::string productName;
};

TEST_F(AlipayTest, NoPaymentStartsWithoutAUsableKeySchemeOrSafeValues) {
  const RefusalCase cases[] = {
      {"no key", [] { device::Keychain::Shared().Delete(kAlipayKeyService, kAlipayKeyAccount); }, "钻石"},
      {"not Base64", [] { device::Keychain::Shared().Set(kAlipayKeyService, kAlipayKeyAccount, "***"); }, "钻石"},
      {"not a key",
       [] { device::Keychain::Shared().Set(kAlipayKeyService, kAlipayKeyAccount, Base64Encode("not a key at all")); },
       "钻石"},
      {"cut short",
       [] {
         const std::string der = Base64Decode(Key().pkcs8Base64).value_or("");
         device::Keychain::Shared().Set(kAlipayKeyService, kAlipayKeyAccount, Base64Encode(der.substr(0, der.size() / 2)));
       },
       "钻石"},
      {"numbers that do not fit",
       [] {
         // A byte of the modulus changed: the key still reads, but what it signs does not verify.
         std::string der = Base64Decode(Key().pkcs8Base64).value_or("");
         if (der.size() > 60) der[60] = static_cast<char>(der[60] ^ 0x5a);
         device::Keychain::Shared().Set(kAlipayKeyService, kAlipayKeyAccount, Base64Encode(der));
       },
       "钻石"},
      {"an elliptic-curve key",
       [] {
         const std::string ec = OtherTypeKey("EC");
         ASSERT_FALSE(ec.empty());
         device::Keychain::Shared().Set(kAlipayKeyService, kAlipayKeyAccount, ec);
       },
       "钻石"},
      {"an RSA-PSS key",
       [] {
         const std::string pss = OtherTypeKey("RSA-PSS");
         ASSERT_FALSE(pss.empty());
         device::Keychain::Shared().Set(kAlipayKeyService, kAlipayKeyAccount, pss);
       },
       "钻石"},
      {"an RSA key whose inner key is cut",
       [] {
         // The PKCS #8 wrapping still reads; the RSA key it carries does not.
         std::string der = Base64Decode(Key().pkcs8Base64).value_or("");
         const size_t inner = der.find(std::string("\x04\x82", 2));
         ASSERT_NE(inner, std::string::npos);
         der[inner + 6] = 0x01;  // the length of the inner key's sequence made wrong
         device::Keychain::Shared().Set(kAlipayKeyService, kAlipayKeyAccount, Base64Encode(der));
       },
       "钻石"},
      {"no URL scheme", [] { device::DeviceIdentity::Current().info.erase("CFBundleURLTypes"); }, "钻石"},
      {"empty scheme list", [] { device::DeviceIdentity::Current().info["CFBundleURLTypes"] = "[]"; }, "钻石"},
      {"a quote", [] {}, "钻\"石"},
      {"an ampersand", [] {}, "钻&石"},
  };
  for (const RefusalCase& c : cases) {
    SetUp();
    c.setUp();
    results_.clear();
    device::AlipayKit::Reset();
    AliPayforPay pay;
    EXPECT_FALSE(Pay(pay, c.productName)) << c.name;
    Advance(0.3);
    EXPECT_TRUE(device::AlipayKit::orders().empty()) << c.name;
    EXPECT_TRUE(results_.empty()) << c.name;
  }
}

TEST_F(AlipayTest, TheResultReachesTheCallerAfterThePaymentObjectHasGone) {
  {
    AliPayforPay pay;
    ASSERT_TRUE(Pay(pay));
  }
  ASSERT_TRUE(Pump([&] { return !results_.empty(); }));
  EXPECT_TRUE(results_[0].first);
}

}  // namespace
}  // namespace platform_sdk
