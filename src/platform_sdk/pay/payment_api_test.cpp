/*
 * Tests the payment client on two levels. The pure helpers (key token, random text, reply and link
 * decoding, form encoding) are called directly and compared with exact texts. The requests then
 * run through the shared client against a local peer, `pay_`, that records what arrives and
 * answers from a script; `Run` turns each pair of callbacks into one value to inspect. The
 * settings, the switches and the shared client outlive a single request, so a test that changes
 * the base must call `ResetShared` before it sends. Later tests rely on the peer keeping orders,
 * payment states and sessions between requests.
 */
#include "platform_sdk/pay/payment_api.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "core/media/tls_test_peer.h"
#include "engine/debug.h"
#include "platform_sdk/account/des_encrypt.h"
#include "platform_sdk/account/issued_identity_test_support.h"
#include "platform_sdk/pay/pay_test_support.h"

namespace platform_sdk {
namespace {

// The 62 characters that both the key bytes and the nonce may come from. The checks only ask for
// membership, so the order carries no meaning here.
constexpr const char* kAlphabet = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The clear text of a key token: the 8 key bytes in front decrypt the rest.
std::optional<std::string> OpenToken(const std::string& token) {
  // Yields none for text that is not Base64, so a caller can tell a bad token from one that opens
  // to an empty text.
  const std::optional<std::string> bytes = Base64Decode(token);
  // The shortest possible token is 16 bytes: 8 of key and one cipher block, since PKCS7 adds at
  // least one byte even to an empty text. After the key only whole blocks of 8 may follow.
  if (!bytes || bytes->size() < 16 || (bytes->size() - 8) % 8 != 0) return std::nullopt;
  // The decrypter takes its cipher text as Base64, so the part behind the key is encoded again
  // before it goes in.
  return VXDesEncrypt::decryptWithText(Base64Encode(bytes->substr(8)), bytes->substr(0, 8));
}

TEST(PaymentKeyTest, TokenOpensToGameIdSecondsAndNonce) {
  // The clock is read on both sides of the call, so the time in the token can be checked as a
  // range and a second that ticks over in between does no harm.
  const int64_t before = NowMs() / 1000;
  const std::string token = VXQuillmoorPayment::vxGenerateKeyWithGameID("1077");
  const int64_t after = NowMs() / 1000;
  const std::optional<std::string> bytes = Base64Decode(token);
  ASSERT_TRUE(bytes);
  // The key travels in clear at the front and is itself drawn from the alphabet, so it can be
  // checked before anything is decrypted.
  for (char c : bytes->substr(0, 8)) EXPECT_NE(std::string(kAlphabet).find(c), std::string::npos) << c;
  const std::optional<std::string> clear = OpenToken(token);
  ASSERT_TRUE(clear);
  // If there is no colon at all, `first + 1` wraps to 0 and the second search fails too, so the
  // one assertion on `second` covers both separators.
  const size_t first = clear->find(':'), second = clear->find(':', first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(clear->substr(0, first), "1077");
  const int64_t seconds = std::stoll(clear->substr(first + 1, second - first - 1));
  EXPECT_GE(seconds, before);
  EXPECT_LE(seconds, after);
  const std::string nonce = clear->substr(second + 1);
  EXPECT_EQ(nonce.size(), 32u);
  EXPECT_EQ(nonce.find_first_not_of(kAlphabet), std::string::npos);
  // "1077:" + 10 digits + ":" + 32 = 48 bytes: a whole block of filling follows.
  EXPECT_EQ(bytes->size() - 8, 56u);
  // The game id is the same and the second very likely is too; the fresh key and nonce are what
  // make the two tokens differ.
  EXPECT_NE(VXQuillmoorPayment::vxGenerateKeyWithGameID("1077"), token);
}

TEST(PaymentKeyTest, RandomTextsUseTheWholeAlphabet) {
  std::set<char> seen;
  for (int i = 0; i < 50; ++i)
    for (char c : VXQuillmoorPayment::vxGenerateStringWithLength(32)) seen.insert(c);
  // A count of zero is valid and gives an empty text.
  EXPECT_EQ(VXQuillmoorPayment::vxGenerateStringWithLength(0), "");
  EXPECT_EQ(VXQuillmoorPayment::vxGenerateStringWithLength(7).size(), 7u);
  for (char c : seen) EXPECT_NE(std::string(kAlphabet).find(c), std::string::npos);
  // This catches a generator that draws from only part of the alphabet: digits and lower case
  // alone, for example, would stop at 36 different characters.
  EXPECT_GT(seen.size(), 55u);  // 1600 draws leave hardly any of the 62 unseen
}

// One reply body and the "result" member expected from it once decoded.
struct DecodeCase {
  const char* name;
  std::string body;
  std::optional<std::string> result;  // none: the reply decodes to {}
};

TEST(PaymentDecodeTest, RepliesAreFormEscapedJsonObjects) {
  // "plus is a space" and "escaped plus stays" together fix the order of the steps: "+" has to
  // become a space before the percent escapes are decoded. The other way round, "a%2Bb" would
  // first turn into "a+b" and then wrongly into "a b". The rows without a result cover malformed
  // escapes, bytes that are not UTF-8, and valid JSON whose top level is not an object.
  const DecodeCase cases[] = {
      {"escaped object", "%7B%22result%22%3A%221%3A2%22%7D", "1:2"},
      {"plus is a space", "%7B%22result%22%3A%220%3Ano+money%22%7D", "0:no money"},
      {"plain JSON", "{\"result\":\"1:x\"}", "1:x"},
      {"escaped plus stays", "%7B%22result%22%3A%22a%2Bb%22%7D", "a+b"},
      {"UTF-8 escapes", "%7B%22result%22%3A%220%3A%E5%A4%B1%E8%B4%A5%22%7D", "0:失败"},
      {"not JSON", "result=1", std::nullopt},
      {"lone percent", "%7B%22result%22%3A%221%%22%7D", std::nullopt},
      {"percent at the end", "%7B%7D%", std::nullopt},
      {"bad hex", "%7B%22result%22%3A%22%ZZ%22%7D", std::nullopt},
      {"not UTF-8", std::string("{\"result\":\"\xff\"}"), std::nullopt},
      {"escaped bytes not UTF-8", "%7B%22result%22%3A%22%FF%22%7D", std::nullopt},
      {"null", "null", std::nullopt},
      {"array", "%5B1%2C2%5D", std::nullopt},
      {"number", "5", std::nullopt},
      {"string", "%22x%22", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const DecodeCase& c : cases) {
    const nlohmann::json reply = VXQuillmoorPayment::vxUrlDecodeForPaymentWithJSONData(c.body);
    // This has to stop the test before the next check, because `value` throws on JSON that is not
    // an object.
    ASSERT_TRUE(reply.is_object()) << c.name;
    // The fallback "-" matches no expected result, so a reply that lacks the member fails the
    // comparison.
    if (c.result) EXPECT_EQ(reply.value("result", std::string("-")), *c.result) << c.name;
    else EXPECT_TRUE(reply.empty()) << c.name;
  }
}

// A link shares the reply's unescaping but not its fallback: a malformed escape gives none, so the
// caller can tell it from an empty link.
TEST(PaymentDecodeTest, LinksDecodeOrFail) {
  EXPECT_EQ(VXQuillmoorPayment::vxUrlDecodeForLink("http%3A%2F%2Fh%2Fp%3Fa%3D1+2"), "http://h/p?a=1 2");
  EXPECT_EQ(VXQuillmoorPayment::vxUrlDecodeForLink("plain"), "plain");
  EXPECT_EQ(VXQuillmoorPayment::vxUrlDecodeForLink("50%"), std::nullopt);
}

// Compares whole bodies, since order and escaping are part of the format. A space is sent as
// "%20", although "+" is also read as a space in replies. In a value the brackets are escaped
// while ".", "~", "-" and "_" pass through: "[.]~-_" becomes "%5B.%5D~-_".
TEST(PaymentFormTest, BodiesAreSortedAndEscapedByteForByte) {
  EXPECT_EQ(VXQuillmoorPayment::FormBody({{"passportName", "bob"},
                                          {"method", "moNineCharging"},
                                          {"key", "ab+/="},
                                          {"gatewayId", "7"},
                                          {"gameId", "1"},
                                          {"code", "P1"},
                                          {"chargeMoney", "10"}}),
            "chargeMoney=10&code=P1&gameId=1&gatewayId=7&key=ab%2B%2F%3D&method=moNineCharging&passportName=bob");
  // Case does not order; the always-escaped characters; "[", "]" and "." stay in names only.
  EXPECT_EQ(VXQuillmoorPayment::FormBody({{"b", ":/?&=;+!@#$()',*"}, {"A", "x y"}, {"c[0].d", "[.]~-_"}}),
            "A=x%20y&b=%3A%2F%3F%26%3D%3B%2B%21%40%23%24%28%29%27%2C%2A&c[0].d=%5B.%5D~-_");
  // Escaping works on UTF-8 bytes and not on characters: two characters of three bytes each give
  // six escapes.
  EXPECT_EQ(VXQuillmoorPayment::FormBody({{"name", "钻石"}}), "name=%E9%92%BB%E7%9F%B3");
  EXPECT_EQ(VXQuillmoorPayment::FormBody({}), "");
}

// Adds to the payment fixture a way to wait for a request's answer and a view of the field names
// last sent.
class PaymentApiTest : public PayTest {
 protected:
  // Runs a request and waits for its one answer.
  struct Outcome {
    std::optional<nlohmann::json> reply;
    std::optional<HttpError> error;
    // Counts both callbacks together, so a second answer of either kind shows up as 2.
    int calls = 0;
  };
  // `send` receives the two callbacks and starts the request. The test then pumps until one of
  // them has run, lingers briefly to catch a second answer, and returns what was collected.
  template <typename Send>
  Outcome Run(Send send) {
    // Shared with both callbacks and not kept on the stack: if the wait gives up, a late answer
    // still writes to a live object after this function has returned.
    auto outcome = std::make_shared<Outcome>();
    send([outcome](const nlohmann::json& r) { outcome->reply = r, ++outcome->calls; },
         [outcome](const HttpError& e) { outcome->error = e, ++outcome->calls; });
    EXPECT_TRUE(Pump([&] { return outcome->calls > 0; }));
    Advance(0.2);  // no second answer follows
    return *outcome;
  }

  // The names of the last request's fields, in the order sent.
  std::vector<std::string> LastFieldNames() {
    // A list and not a set, so that order and repeated names remain visible to the comparison.
    std::vector<std::string> names;
    const auto requests = pay_->requests();
    // `back()` on an empty list is undefined, so no requests means no names.
    if (requests.empty()) return names;
    for (const auto& [name, value] : requests.back().fields) names.push_back(name);
    return names;
  }
};

TEST_F(PaymentApiTest, EachRequestPostsItsMethodAndFields) {
  using V = std::vector<std::string>;
  // Passed with every row: "code" must turn up among the fields and arrive as "P9", which shows
  // that each request merges the extern parameters.
  const PaymentForm ext = {{"code", "P9"}};
  // `send` binds a request's arguments, `path`, `method` and `fields` say what the peer must
  // receive, and `result` is only the start of the expected answer, as some answers go on with an
  // order number or a link.
  struct Row {
    const char* name;
    std::function<void(PaymentSuccess, PaymentFailure)> send;
    std::string path, method;
    V fields;
    std::string result;
  };
  // The field lists are in the order sent, which is sorted by name. "check state" is given a game
  // id but does not list it as a field; that id shows up only inside the key token. The lambdas
  // hold `ext` by reference, which works because every row is run before this test ends.
  const Row rows[] = {
      {"prepaid card",
       [&](PaymentSuccess s, PaymentFailure f) {
         VXQuillmoorPayment::requestForMobileCardSDKChargingWithPassportName("bob", "cm", "7", "1", "50", "1234",
                                                                             "9876", "O1", ext, s, f);
       },
       "mobileCardSDKCharging.do", "mobileCardCharging",
       V{"cardNo", "cardPwd", "chargeChannel", "chargeMoney", "code", "gameId", "gatewayId", "key", "method", "orderId",
         "passportName"},
       "1:"},
      {"check state",
       [&](PaymentSuccess s, PaymentFailure f) {
         VXQuillmoorPayment::requestForCheckChargeStateWithOrderId("O1", "1", ext, s, f);
       },
       "mobileCardSDKCharging.do", "checkChargeState", V{"code", "key", "method", "orderId"}, "1:2"},
      {"game card",
       [&](PaymentSuccess s, PaymentFailure f) {
         VXQuillmoorPayment::requestForqmCardSDKChargingWithPassportName("bob", "7", "1", "1234", "9876", ext, s, f);
       },
       "mobileCardSDKCharging.do", "qmCardCharging",
       V{"cardNo", "cardPwd", "code", "gameId", "gatewayId", "key", "method", "passportName"}, "1:充值成功"},
      {"alipay",
       [&](PaymentSuccess s, PaymentFailure f) {
         VXQuillmoorPayment::requestForAlipaySDKChargingWithPassportName("bob", "7", "1", "10", ext, s, f);
       },
       "alipaySDKCharging.do", "charging",
       V{"chargeMoney", "code", "gameId", "gatewayId", "key", "method", "passportName"}, "1:"},
      {"unionpay",
       [&](PaymentSuccess s, PaymentFailure f) {
         VXQuillmoorPayment::requestForylSDKChargingWithPassportName("bob", "7", "1", "10", ext, s, f);
       },
       "ylSDKCharging.do", "charging", V{"chargeMoney", "code", "gameId", "gatewayId", "key", "method", "passportName"},
       "1:ok:TN"},
      {"ratio",
       [&](PaymentSuccess s, PaymentFailure f) {
         VXQuillmoorPayment::requestForGetGameRatioWithGameId("1", "14", ext, s, f);
       },
       "configSDKCharging.do", "gameRatio", V{"channelId", "code", "gameId", "key", "method"}, "1:10"},
      {"mo9",
       [&](PaymentSuccess s, PaymentFailure f) {
         VXQuillmoorPayment::requestForMoNineSDKChargingWithGameId("1", "7", "5", "bob", ext, s, f);
       },
       "moNineSDKCharging.do", "moNineSDKCharging",
       V{"chargeMoney", "code", "gameId", "gatewayId", "key", "method", "passportName"}, "1:"},
      {"ios alipay",
       [&](PaymentSuccess s, PaymentFailure f) {
         VXQuillmoorPayment::requestForIOSAlipaySDKChargingWithPassportName("bob", "7", "1", "10", ext, s, f);
       },
       "iosSDKCharging.do", "alipayCharging",
       V{"chargeMoney", "code", "gameId", "gatewayId", "key", "method", "passportName"}, "1:"},
      {"ios mo9",
       [&](PaymentSuccess s, PaymentFailure f) {
         VXQuillmoorPayment::requestForIOSMoNineSDKChargingWithGameId("1", "7", "5", "bob", ext, s, f);
       },
       "iosSDKCharging.do", "moNineCharging",
       V{"chargeMoney", "code", "gameId", "gatewayId", "key", "method", "passportName"}, "1:http"},
  };
  for (const Row& row : rows) {
    const Outcome out = Run(row.send);
    ASSERT_TRUE(out.reply) << row.name;
    EXPECT_EQ(out.calls, 1) << row.name;
    // `rfind` with position 0 looks only at the start of the text, so 0 means "begins with". The
    // expected "1:ok:TN" thus accepts whatever trade number follows it.
    EXPECT_EQ(out.reply->value("result", std::string()).rfind(row.result, 0), 0u)
        << row.name << ": " << out.reply->dump();
    // The peer keeps the requests of earlier rows as well. No two rows share both path and method,
    // so exactly one match means that this row sent one request.
    const auto sent = pay_->requests(row.path, row.method);
    ASSERT_EQ(sent.size(), 1u) << row.name;
    EXPECT_EQ(LastFieldNames(), row.fields) << row.name;
    EXPECT_EQ(sent[0].Field("code"), "P9") << row.name;
    EXPECT_EQ(sent[0].accept, "application/json") << row.name;
    EXPECT_EQ(sent[0].contentType, "application/x-www-form-urlencoded; charset=utf-8") << row.name;
    // A token that does not open becomes "" and fails the comparison instead of reading an empty
    // optional. The "1:" in front is the game id that each row passes.
    EXPECT_EQ(OpenToken(sent[0].Field("key")).value_or("").rfind("1:", 0), 0u) << row.name;
    // The body is exactly the sorted, escaped form of what arrived.
    PaymentForm form;
    // The map drops the received order and any repeated name; encoding it again gives the same
    // body only if the client sent sorted, unique names with the standard escaping.
    for (const auto& [name, value] : sent[0].fields) form[name] = value;
    EXPECT_EQ(sent[0].body, VXQuillmoorPayment::FormBody(form)) << row.name;
  }
}

TEST_F(PaymentApiTest, Mo9BodyIsByteExact) {
  const Outcome out = Run([](PaymentSuccess s, PaymentFailure f) {
    VXQuillmoorPayment::requestForIOSMoNineSDKChargingWithGameId("1", "7", "5", "bob@x", {{"code", "P1"}}, s, f);
  });
  ASSERT_TRUE(out.reply);
  const auto sent = pay_->requests();
  ASSERT_EQ(sent.size(), 1u);
  // The key is random, so it is taken from the request itself and escaped again, as Base64 can
  // contain "+", "/" and "=". Everything around it is fixed text, with "bob@x" sent as "bob%40x".
  EXPECT_EQ(sent[0].body, "chargeMoney=5&code=P1&gameId=1&gatewayId=7&key=" + UrlEscape(sent[0].Field("key")) +
                              "&method=moNineCharging&passportName=bob%40x");
}

TEST_F(PaymentApiTest, ExternParametersReplaceFields) {
  const Outcome out = Run([](PaymentSuccess s, PaymentFailure f) {
    VXQuillmoorPayment::requestForGetGameRatioWithGameId("1", "14", {{"method", "other"}, {"gameId", "2"}}, s, f);
  });
  // Only the number of answers matters here; which callback the peer's answer to the replaced
  // method leads to is left open.
  EXPECT_EQ(out.calls, 1);
  const auto sent = pay_->requests();
  ASSERT_EQ(sent.size(), 1u);
  // On a name clash the caller's value wins, even over the request's own "method".
  EXPECT_EQ(sent[0].Field("method"), "other");
  EXPECT_EQ(sent[0].Field("gameId"), "2");
  // The token is still made from the argument.
  EXPECT_EQ(OpenToken(sent[0].Field("key")).value_or("").rfind("1:", 0), 0u);
}

TEST_F(PaymentApiTest, FailuresAndUndecodableReplies) {
  // The scripted replies are used up in order, one for each request: 500 for the first, a body
  // that is not JSON for the second, 404 for the third.
  pay_->Reply("alipaySDKCharging.do", "charging", {500, "oops", 0});
  pay_->Reply("alipaySDKCharging.do", "charging", {200, "result=1", 0});
  pay_->Reply("alipaySDKCharging.do", "charging", {404, "", 0});
  auto alipay = [](PaymentSuccess s, PaymentFailure f) {
    VXQuillmoorPayment::requestForAlipaySDKChargingWithPassportName("bob", "7", "1", "10", {}, s, f);
  };
  Outcome out = Run(alipay);
  ASSERT_TRUE(out.error);
  EXPECT_FALSE(out.reply);
  EXPECT_EQ(out.error->code, kUrlBadServerResponse);
  out = Run(alipay);
  // A body that does not decode is no transport error: with status 200 the success callback runs
  // and gets an empty object, so callers have to cope with a missing "result".
  ASSERT_TRUE(out.reply);
  EXPECT_TRUE(out.reply->empty());
  out = Run(alipay);
  EXPECT_TRUE(out.error);
  // Absent callbacks are simply not called.
  VXQuillmoorPayment::requestForAlipaySDKChargingWithPassportName("bob", "7", "1", "10", {}, nullptr, nullptr);
  // The three requests above count too, so the fourth to arrive is the one without callbacks.
  EXPECT_TRUE(Pump([&] { return pay_->requests().size() == 4; }));
  // Leaves time for the reply to come back while the test still runs. Calling an empty
  // `std::function` throws, so the client has to check before it calls.
  Advance(0.5);
}

TEST_F(PaymentApiTest, AStoppedServiceFailsTheRequest) {
  // With nobody listening the connection itself fails, and that has to arrive through the failure
  // callback like a bad status does.
  pay_->Stop();
  const Outcome out = Run([](PaymentSuccess s, PaymentFailure f) {
    VXQuillmoorPayment::requestForGetGameRatioWithGameId("1", "14", {}, s, f);
  });
  ASSERT_TRUE(out.error);
  EXPECT_FALSE(out.reply);
}

TEST_F(PaymentApiTest, CardDataNeverGoesOverPlainHttpToAnotherHost) {
  // Both bases are replaced so that the outcome does not depend on the `isOnline` switch. The
  // address belongs to a range reserved for documentation.
  PaySettings().online = PaySettings().test = "http://192.0.2.1:9/";
  // The shared client keeps the base it was made with; without this the request could still go to
  // the peer.
  VXQuillmoorPaymentAPIClient::ResetShared();
  const Outcome out = Run([](PaymentSuccess s, PaymentFailure f) {
    VXQuillmoorPayment::requestForqmCardSDKChargingWithPassportName("bob", "7", "1", "1234", "9876", {}, s, f);
  });
  ASSERT_TRUE(out.error);
  // This particular code tells a refusal to send over plain http apart from a connection that was
  // tried and failed.
  EXPECT_EQ(out.error->code, kUrlSecureConnectionRequired);
}

TEST_F(PaymentApiTest, TheBaseIsChosenOnceWhenTheClientIsMade) {
  PaySettings().online = "https://pay.example/";
  PaySettings().test = "http://127.0.0.1:1/";
  VXQuillmoorPaymentAPIClient::ResetShared();
  // The switch is read when `sharedClient` first makes the client. Turning it on afterwards leaves
  // the test base in place, and only the client made after the next reset takes the production
  // one.
  SdkSwitches().isOnline = false;
  EXPECT_EQ(VXQuillmoorPaymentAPIClient::sharedClient().baseUrl(), "http://127.0.0.1:1/");
  SdkSwitches().isOnline = true;
  EXPECT_EQ(VXQuillmoorPaymentAPIClient::sharedClient().baseUrl(), "http://127.0.0.1:1/");
  VXQuillmoorPaymentAPIClient::ResetShared();
  EXPECT_EQ(VXQuillmoorPaymentAPIClient::sharedClient().baseUrl(), "https://pay.example/");
}

// Every request says who asks: the phone's languages and the app on the phone.
TEST_F(PaymentApiTest, RequestsCarryTheDefaultHeaders) {
  struct Row {
    std::vector<std::string> languages;
    std::string acceptLanguage;
  };
  // The weight starts at 1 and falls by 0.1 for each language, so the sixth of the eight gets 0.5
  // and ends the list; "g" and "h" are dropped. No languages at all give an empty value.
  const Row rows[] = {
      {{"zh-Hans", "en"}, "zh-Hans;q=1, en;q=0.9"},
      {{"en"}, "en;q=1"},
      {{"a", "b", "c", "d", "e", "f", "g", "h"}, "a;q=1, b;q=0.9, c;q=0.8, d;q=0.7, e;q=0.6, f;q=0.5"},
      {{}, ""},
  };
  // A reference to the current identity and not a copy, so the changes below are what the client's
  // header functions see.
  device::DeviceIdentity& d = device::DeviceIdentity::Current();
  d.info["CFBundleExecutable"] = "Palace";
  d.info["CFBundleShortVersionString"] = "1.3";
  d.model = "iPhone6,1";
  d.systemVersion = "7.1";
  d.screenScale = 2;
  for (const Row& row : rows) {
    d.preferredLanguages = row.languages;
    EXPECT_EQ(VXQuillmoorPaymentAPIClient::AcceptLanguage(), row.acceptLanguage);
  }
  // The last row left the list empty, so the languages are set again before a real request is
  // sent.
  d.preferredLanguages = {"zh-Hans", "en"};
  const Outcome out = Run([](PaymentSuccess s, PaymentFailure f) {
    VXQuillmoorPayment::requestForGetGameRatioWithGameId("1", "14", {}, s, f);
  });
  ASSERT_TRUE(out.reply);
  const auto sent = pay_->requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].accept, "application/json");
  EXPECT_EQ(sent[0].acceptLanguage, "zh-Hans;q=1, en;q=0.9");
  EXPECT_EQ(sent[0].userAgent, "Palace/1.3 (iPhone6,1; iOS 7.1; Scale/2.00)");
  // Without a name and a short version the bundle's identifier and build stand in.
  d.info.erase("CFBundleExecutable");
  d.info.erase("CFBundleShortVersionString");
  d.screenScale = 3;
  // The text is put together from the identity at each call, so the changes just made show at
  // once. The scale is printed with two decimals: 3 becomes "3.00".
  EXPECT_EQ(VXQuillmoorPaymentAPIClient::UserAgent(), "com.example.palace/100 (iPhone6,1; iOS 7.1; Scale/3.00)");
}

// Over https the production host must present a shipped key: a server the
// shipped issuer vouches for but whose key is its own is refused, and so is
// one with no shipped certificate at all.
TEST_F(PaymentApiTest, TheProductionHostIsPinned) {
  const tls_test::Identity issuer = tls_test::MakeIdentity(folder_.path(), "issuer");
  // Signed by `issuer` but with a key of its own. This is what separates pinning a key from merely
  // accepting a chain: the issuer vouches for this server, yet the issuer's certificate does not
  // contain the server's key.
  const tls_test::Identity issued = MakeIssuedIdentity(folder_.path(), "issued", issuer);
  tls_test::Peer peer(issued);
  ASSERT_TRUE(peer.valid());
  // Writes the given certificates one after another into a single PEM file, the form in which the
  // client is handed its shipped certificates, and returns the path.
  auto shipped = [this](const std::string& name, const std::vector<const tls_test::Identity*>& ids) {
    const std::filesystem::path file = folder_.path() / (name + ".pem");
    std::string pem;
    for (const tls_test::Identity* id : ids) pem += Bytes(id->certificate);
    engine::WriteFileAtomically(file, pem);
    return file;
  };
  struct Row {
    const char* name;
    std::string productionHost;
    std::filesystem::path certificates;
    bool connects;
  };
  // The peer's host is the production host in every row, so pinning applies each time and only the
  // shipped file changes. The last row holds the issuer and the server's own certificate, and is
  // the one that connects.
  const Row rows[] = {
      {"the issuer alone", "127.0.0.1", shipped("issuer", {&issuer}), false},
      {"no certificate", "127.0.0.1", folder_.path() / "absent.pem", false},
      {"its own certificate", "127.0.0.1", shipped("own", {&issuer, &issued}), true},
  };
  for (const Row& row : rows) {
    PaySettings().online = peer.Url("/");
    PaySettings().productionHost = row.productionHost;
    Settings().pinnedCertificates = row.certificates;
    SdkSwitches().isOnline = true;
    // Has to follow the settings above, since the new client picks up its base when the request
    // first asks for it.
    VXQuillmoorPaymentAPIClient::ResetShared();
    const Outcome out = Run([](PaymentSuccess s, PaymentFailure f) {
      VXQuillmoorPayment::requestForGetGameRatioWithGameId("1", "14", {}, s, f);
    });
    if (row.connects) {
      // A reply with any content will do: the success callback gets an object even for a body that
      // does not decode, so its arrival alone proves that the connection was accepted.
      EXPECT_TRUE(out.reply) << row.name;
    } else {
      ASSERT_TRUE(out.error) << row.name;
      // The code shows that the TLS check turned the server down, as opposed to a peer that could
      // not be reached.
      EXPECT_EQ(out.error->code, kUrlSecureConnectionFailed) << row.name;
    }
  }
}

// The service lists what it sold at the head of the player's records.
TEST_F(PaymentApiTest, AnOrderTheServiceMadeIsTheNewestRecord) {
  // An older record is put in first, so the test can see whether the new order lands in front of
  // it or behind it.
  pay_->AddRecord(R"({"charge_detail_id":"OLD","deal_state":1})");
  const Outcome order = Run([](PaymentSuccess s, PaymentFailure f) {
    VXQuillmoorPayment::requestForAlipaySDKChargingWithPassportName("bob", "7", "1", "30", {}, s, f);
  });
  ASSERT_TRUE(order.reply);
  const Outcome records = Run([](PaymentSuccess s, PaymentFailure f) {
    VXQuillmoorPayment::requestForQueryChargingResultWithPassportName("bob", "1", "begin", {}, s, f);
  });
  ASSERT_TRUE(records.reply && (*records.reply)["result"].is_array());
  const nlohmann::json& list = (*records.reply)["result"];
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].value("charge_detail_id", ""), "100001");
  EXPECT_EQ(list[0].value("charge_money", ""), "30");
  EXPECT_EQ(list[0].value("deal_state", 0), payapi::PaymentPeer::kPendingState) << "nobody has paid it";
  EXPECT_EQ(list[1].value("charge_detail_id", ""), "OLD");
}

// An order is paid only when it is: a game card at its charge, an Alipay or
// UnionPay order when its wallet's notify comes, a phone card's order never here.
TEST_F(PaymentApiTest, TheServiceRecordsAnOrderPaidOnlyWhenItIs) {
  // Places an order and returns its id, read from the first entry of a fresh record query. This
  // depends on the service listing the newest order first.
  auto sell = [this](const std::function<void(PaymentSuccess, PaymentFailure)>& send) {
    const Outcome out = Run(send);
    EXPECT_TRUE(out.reply);
    const auto records = Run([](PaymentSuccess s, PaymentFailure f) {
      VXQuillmoorPayment::requestForQueryChargingResultWithPassportName("bob", "1", "begin", {}, s, f);
    });
    return records.reply ? (*records.reply)["result"][0].value("charge_detail_id", "") : std::string();
  };
  const std::string alipay = sell([](PaymentSuccess s, PaymentFailure f) {
    VXQuillmoorPayment::requestForAlipaySDKChargingWithPassportName("bob", "7", "1", "30", {}, s, f);
  });
  const std::string unionpay = sell([](PaymentSuccess s, PaymentFailure f) {
    VXQuillmoorPayment::requestForylSDKChargingWithPassportName("bob", "7", "1", "6", {}, s, f);
  });
  // A second UnionPay order, kept apart so that it can be paid through its trade number and not
  // its order id.
  const std::string unionpayByTrade = sell([](PaymentSuccess s, PaymentFailure f) {
    VXQuillmoorPayment::requestForylSDKChargingWithPassportName("bob", "7", "1", "6", {}, s, f);
  });
  const std::string phoneCard = sell([](PaymentSuccess s, PaymentFailure f) {
    VXQuillmoorPayment::requestForMobileCardSDKChargingWithPassportName("bob", "20", "7", "1", "50", "1234", "9876", "",
                                                                        {}, s, f);
  });
  const std::string gameCard = sell([](PaymentSuccess s, PaymentFailure f) {
    VXQuillmoorPayment::requestForqmCardSDKChargingWithPassportName("bob", "7", "1", "1234", "9876", {}, s, f);
  });
  // Nothing has been notified yet: orders that wait for someone else to confirm them are pending,
  // while the game card was settled by the charging request itself.
  EXPECT_EQ(pay_->DealState(alipay), payapi::PaymentPeer::kPendingState);
  EXPECT_EQ(pay_->DealState(unionpay), payapi::PaymentPeer::kPendingState);
  EXPECT_EQ(pay_->DealState(phoneCard), payapi::PaymentPeer::kPendingState);
  EXPECT_EQ(pay_->DealState(gameCard), payapi::PaymentPeer::kPaidState);
  // The wallets' notifies.
  auto notify = [this](const char* path, const std::string& order, const char* field = "out_trade_no",
                       PaymentForm more = {}) {
    // Stays empty when the failure callback runs, so none means that the service refused the
    // notify. `more` is a copy, so adding the order's field leaves the caller's form unchanged.
    std::optional<std::string> body;
    bool done = false;
    more[field] = order;
    // Posts through the client directly because the answer is the bare text "success" and not a
    // JSON object.
    VXQuillmoorPaymentAPIClient::sharedClient().postPath(
        path, more, [&](const std::string& b) { body = b, done = true; }, [&](const HttpError&) { done = true; });
    EXPECT_TRUE(Pump([&] { return done; }));
    return body;
  };
  // The fee equals the 30 the order was placed for, and the status says that the trade succeeded.
  const PaymentForm alipayPaid = {{"total_fee", "30"}, {"trade_status", "TRADE_SUCCESS"}};
  EXPECT_EQ(notify("notify/alipay", alipay, "out_trade_no", alipayPaid), std::optional<std::string>("success"));
  // This amount is in hundredths: the order for 6 is notified as 600.
  EXPECT_EQ(notify("notify/unionpay", unionpay, "out_trade_no", {{"txnAmt", "600"}, {"respCode", "00"}}),
            std::optional<std::string>("success"));
  EXPECT_EQ(notify("notify/alipay", "999999", "out_trade_no", alipayPaid), std::nullopt) << "no such order";
  // The plugin's server knows the trade number the service gave, not its order.
  EXPECT_EQ(notify("notify/unionpay", "TN" + unionpayByTrade, "tn", {{"respCode", "00"}}),
            std::optional<std::string>("success"));
  EXPECT_EQ(notify("notify/unionpay", "TN999999", "tn", {{"respCode", "00"}}), std::nullopt) << "no such trade";
  EXPECT_EQ(notify("notify/alipay", "TN" + unionpayByTrade, "tn"), std::nullopt) << "Alipay's notify names the order";
  // Read after all the notifies, refused ones included: the three wallet orders are paid, while
  // the phone card's order was named by none of them and is still pending.
  EXPECT_EQ(pay_->DealState(alipay), payapi::PaymentPeer::kPaidState);
  EXPECT_EQ(pay_->DealState(unionpay), payapi::PaymentPeer::kPaidState);
  EXPECT_EQ(pay_->DealState(unionpayByTrade), payapi::PaymentPeer::kPaidState);
  EXPECT_EQ(pay_->DealState(phoneCard), payapi::PaymentPeer::kPendingState);
}

TEST_F(PaymentApiTest, RecordsPageInTheSessionBeginOpens) {
  payapi::PayScript script;
  // Builds the sender for one page. The inner lambda holds `page` by value because it runs after
  // this call has returned.
  auto query = [](const std::string& page) {
    return [page](PaymentSuccess s, PaymentFailure f) {
      VXQuillmoorPayment::requestForQueryChargingResultWithPassportName("bob", "1", page, {}, s, f);
    };
  };
  // The record ids in the order received. A failed request, or a reply without a "result" array,
  // gives an empty list.
  auto ids = [](const Outcome& out) {
    std::vector<std::string> list;
    if (out.reply && out.reply->contains("result") && (*out.reply)["result"].is_array())
      for (const auto& r : (*out.reply)["result"]) list.push_back(r.value("charge_detail_id", std::string()));
    return list;
  };
  // Pages of two: the server keeps the position in the session.
  pay_->Stop();
  // Three records in pages of two: "begin" gives R1 and R2, "next" gives R3, and another "next"
  // gives nothing. A new "begin" starts over at R1 although the old session had reached the end.
  script.pageSize = 2;
  for (int i = 1; i <= 3; ++i)
    script.records.push_back("{\"charge_detail_id\":\"R" + std::to_string(i) + "\",\"deal_state\":2}");
  StartPayPeer(script);
  EXPECT_EQ(ids(Run(query("begin"))), (std::vector<std::string>{"R1", "R2"}));
  EXPECT_EQ(ids(Run(query("next"))), (std::vector<std::string>{"R3"}));
  EXPECT_EQ(ids(Run(query("next"))), (std::vector<std::string>{}));
  EXPECT_EQ(ids(Run(query("begin"))), (std::vector<std::string>{"R1", "R2"}));
  EXPECT_EQ(ids(Run(query("next"))), (std::vector<std::string>{"R3"}));
  const auto sent = pay_->requests("queryChargingResult.do", "query");
  ASSERT_EQ(sent.size(), 5u);
  // "begin" goes without the old session; "next" with the one "begin" got.
  EXPECT_EQ(sent[0].cookie, "");
  // The session id comes from the reply to "begin" and is sent with each "next" that follows. The
  // second "begin" is given session 2, and the last "next" carries that one, so the old cookie was
  // replaced.
  EXPECT_EQ(sent[1].cookie, "JSESSIONID=1");
  EXPECT_EQ(sent[2].cookie, "JSESSIONID=1");
  EXPECT_EQ(sent[3].cookie, "");
  EXPECT_EQ(sent[4].cookie, "JSESSIONID=2");
  EXPECT_EQ(sent[0].Field("pageIndex"), "begin");
  EXPECT_EQ(sent[1].Field("pageIndex"), "next");
}

TEST_F(PaymentApiTest, TheKeyAndCardDataStayOutOfTheLog) {
  // Debug output is switched on, and the capture started, before the request, so that what the
  // request logs can be searched afterwards.
  SdkSwitches().isDebug = true;
  engine::LogCapture capture;
  const Outcome out = Run([](PaymentSuccess s, PaymentFailure f) {
    VXQuillmoorPayment::requestForMobileCardSDKChargingWithPassportName("bob", "cm", "7", "1", "50", "4111222233334444",
                                                                        "secret-pin", "O1", {}, s, f);
  });
  ASSERT_TRUE(out.reply);
  const auto sent = pay_->requests();
  ASSERT_EQ(sent.size(), 1u);
  // Proves that the request was logged at all; without it the three checks below would also pass
  // on an empty log.
  EXPECT_TRUE(capture.Contains("requestForMobileCardSDKCharging"));
  EXPECT_FALSE(capture.Contains("4111222233334444"));
  EXPECT_FALSE(capture.Contains("secret-pin"));
  // The token is new for each request, so the text to look for is taken from what the peer
  // received.
  EXPECT_FALSE(capture.Contains(sent[0].Field("key")));
}

}  // namespace
}  // namespace platform_sdk
