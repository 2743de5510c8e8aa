// SPDX-License-Identifier: MIT
#include "config/CaCertificate.h"

#include <gtest/gtest.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "config/TestCertificates.h"
#include "text/TextHelpers.h"

namespace qm {
namespace {

using namespace std::chrono;
using test::Bytes;
using test::Utf8Entry;
using Message = std::pair<std::u16string_view, std::u16string_view>;

constexpr Message kNotPem{
    u"Only PEM certificates are supported (must contain -----BEGIN CERTIFICATE-----). DER is "
    u"not allowed.",
    u"仅支持 PEM 证书（须包含 -----BEGIN CERTIFICATE-----），不允许 DER。"};
constexpr Message kNotX509{u"PEM content found, but it is not a valid X.509 certificate.",
                           u"检测到 PEM 内容，但不是有效的 X.509 证书。"};
constexpr Message kTooLarge{
    u"Certificate file exceeds 4 KB (embedded MQTTS CA limit; typical PEM is 1-4 KB).",
    u"证书超过 4 KB（嵌入式 MQTTS CA 上限；常规 PEM 约 1-4 KB）。"};
constexpr Message kOpen{u"Failed to open certificate file.", u"无法打开证书文件。"};
constexpr Message kEmpty{u"Certificate file is empty.", u"证书文件为空。"};
constexpr Message kExpired{u"Certificate is expired (structure is valid).",
                           u"证书已过期（结构有效）。"};
constexpr Message kNotYet{u"Certificate is not yet valid (structure is valid).",
                          u"证书尚未生效（结构有效）。"};

// 2031-06-30 23:59:59 UTC and one year before it.
constexpr std::int64_t kNotAfter = 1940630399;
constexpr std::int64_t kNotBefore = kNotAfter - 365 * 86400;

system_clock::time_point At(std::int64_t seconds) { return system_clock::time_point{seconds * 1s}; }

std::string Pem(std::int64_t from = kNotBefore, std::int64_t to = kNotAfter) {
  return test::MakeCertificatePem({test::FreshParams().subject, {}, "", "", from, to});
}

Message Texts(const CaCertInfo& info) { return {info.messageEn, info.messageZh}; }

void ExpectRefused(const CaCertInfo& r, const Message& message) {
  EXPECT_EQ(std::tuple(r.valid || r.expired || r.notYetValid, r.format, Texts(r),
                       r.subject + r.issuer + r.validFrom + r.validTo, r.data.size()),
            std::tuple(false, 0, message, u"", 0u));
}

CaCertInfo Check(const std::string& text, system_clock::time_point now = At(kNotBefore + 1000)) {
  return ValidateCaCertificateData(Bytes(text), now);
}

TEST(CaCertificateFile, DescribedInLocalTimeAndKeptWholeOrRefused) {
  setenv("TZ", "CST-8", 1);
  tzset();
  std::string dir = "/tmp/qm-cacert-XXXXXX";
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir + "/" + name, std::ios::binary) << text;
    return Utf8ToWide(dir + "/" + name);
  };
  std::string crlf;
  for (const char ch : "Root CA\n" + Pem()) crlf += ch == '\n' ? "\r\n" : std::string(1, ch);
  const std::u16string path = write("根证书 root ca.pem", crlf);
  const CaCertInfo info = ValidateCaCertificateFile(path, At(kNotBefore + 1000));
  EXPECT_EQ(std::tuple(info.valid, info.expired || info.notYetValid, info.format, Texts(info),
                       info.path, info.subject, info.issuer, info.validFrom, info.validTo),
            std::tuple(true, false, 1, Message{}, path, u"Quillmark Test CA", u"Quillmark Test CA",
                       u"2030-07-01 07:59:59", u"2031-07-01 07:59:59"));
  EXPECT_EQ(info.data, Bytes(crlf));
  ASSERT_EQ(mkfifo((dir + "/fifo.pem").c_str(), 0600), 0);  // must not wait for a writer
  for (const std::u16string& bad : {Utf8ToWide(dir + "/no.pem"), Utf8ToWide(dir), std::u16string(),
                                    Utf8ToWide(dir + "/fifo.pem"), path + u'\0' + u"x"}) {
    const CaCertInfo refused = ValidateCaCertificateFile(bad, At(kNotBefore));
    EXPECT_EQ(refused.path, bad);
    ExpectRefused(refused, kOpen);
  }
  std::filesystem::remove_all(dir);
  // sysfs files claim 4096 bytes and deliver a few: a short read.
  ExpectRefused(ValidateCaCertificateFile(u"/sys/devices/system/cpu/online", At(0)),
                {u"Failed to read certificate file.", u"读取证书文件失败。"});
  ExpectRefused(ValidateCaCertificateFile(u"/proc/self/status", At(0)), kEmpty);  // no size
}

TEST(CaCertificateData, ValidityBoundsAndFarDates) {
  setenv("TZ", "UTC0", 1);
  tzset();
  for (const auto& [pem, now, notYetValid, expired, message] :
       {std::tuple{Pem(), At(kNotBefore) - 1ns, true, false, kNotYet},
        {Pem(), At(kNotBefore), false, false, Message{}},
        {Pem(), At(kNotAfter), false, false, {}},
        {Pem(), At(kNotAfter) + 1ns, false, true, kExpired},
        {Pem(kNotAfter, kNotBefore), At(kNotAfter - 10), true, true, kExpired}}) {
    const CaCertInfo info = Check(pem, now);
    EXPECT_EQ(std::tuple(info.valid, info.notYetValid, info.expired, Texts(info)),
              std::tuple(true, notYetValid, expired, message));
    EXPECT_EQ(info.data, Bytes(pem));  // a warning keeps the bytes for sending
  }
  const CaCertInfo far = Check(Pem(-631152000, 253402300799), system_clock::now());
  EXPECT_EQ(std::tie(far.valid, far.expired, far.validFrom, far.validTo),
            std::tuple(true, false, u"1950-01-01 00:00:00", u"9999-12-31 23:59:59"));
}

// CN, OU, O, e-mail; the alternative names' first e-mail; the first attribute; 511 units.
TEST(CaCertificateData, DisplayNamesOfSubjectAndIssuer) {
  const auto de = Utf8Entry("C", "DE"), org = Utf8Entry("O", "Org"), ou = Utf8Entry("OU", "Unit");
  const test::NameEntry empty{"L", "", V_ASN1_UTF8STRING};
  const test::NameEntry c510{"CN", std::string(510, 'c') + "\xF0\x9F\x98\x80", V_ASN1_UTF8STRING};
  const test::NameEntry b600{"CN", std::string(600, 'b'), V_ASN1_UTF8STRING};
  using Names = std::vector<test::NameEntry>;
  for (const auto& [subject, issuer, subjectText, issuerText, subjectAlt, issuerAlt] :
       {std::tuple{Names{org, ou, Utf8Entry("CN", "Leaf")}, Names{Utf8Entry("O", "Issuer")},
                   std::u16string(u"Leaf"), std::u16string(u"Issuer"), "", ""},
        {{de, org, ou}, {empty}, u"Unit", u"Unit", "", ""},  // no issuer name: the subject's
        {{de, Utf8Entry("emailAddress", "ca@x.org")}, {}, u"ca@x.org", u"ca@x.org", "", ""},
        {{empty}, {}, u"unknown", u"unknown", "DNS:s.example", ""},
        {{de},
         {de},
         u"s@x.org",
         u"i@x.org",
         "DNS:h.example, email:s@x.org, email:t@x.org",
         "URI:http://i.example, email:i@x.org"},
        {{c510}, {de}, std::u16string(510, u'c'), u"DE", "", ""},
        {{b600}, {}, std::u16string(511, u'b'), std::u16string(511, u'b'), "", ""}}) {
    const CaCertInfo info = Check(
        test::MakeCertificatePem({subject, issuer, subjectAlt, issuerAlt, kNotBefore, kNotAfter}));
    EXPECT_EQ(std::tie(info.subject, info.issuer), std::tie(subjectText, issuerText));
  }
}

TEST(CaCertificateData, SizeAndTextRefusals) {
  const std::string pem = Pem();
  const std::string full = pem + std::string(4096 - pem.size(), '\n');
  EXPECT_EQ(Check(full).data.size(), 4096u);
  EXPECT_TRUE(Check(std::string(53, '#') + "\n" + pem).valid);  // marker ends at byte 64
  std::string damaged = pem;
  damaged[damaged.find("-----END") - 40] = '*';
  const std::vector<std::uint8_t> der = test::MakeCertificateDer(test::FreshParams());
  for (const auto& [text, message] :
       {std::pair<std::string, Message>{"", kEmpty},
        {full + "\n", kTooLarge},
        {std::string(4097, '\0'), kTooLarge},  // the size is checked before the bytes
        {std::string(54, '#') + "\n" + pem, kNotPem},
        {pem + "\x7F", kNotPem},
        {pem.substr(0, 100) + '\0' + pem.substr(100), kNotPem},
        {"\xEF\xBB\xBF" + pem, kNotPem},
        {std::string(der.begin(), der.end()), kNotPem},
        {damaged, kNotX509},
        {"-----BEGIN PRIVATE KEY-----\nQUJD\n-----END PRIVATE KEY-----\n", kNotX509},
        {"-----BEGIN\n", kNotX509}}) {
    ExpectRefused(Check(text), message);
  }
  for (const auto& [data, record] :
       {std::pair<std::string, std::string>{"-----BEGIN", ""},
        {"-----BEGIN CERT\xC3\xA9", ""},
        {".-----BEGIN \"q\" \\ \t/+=\r\n",
         "{\"mqttsca\":\".-----BEGIN \\\"q\\\" \\\\ \\t/+=\\r\\n\"}"}}) {
    EXPECT_EQ(BuildCaCertRecord(Bytes(data)), record);
  }
}

}  // namespace
}  // namespace qm
