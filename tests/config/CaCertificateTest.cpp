// SPDX-License-Identifier: MIT
#include "config/CaCertificate.h"

#include <gtest/gtest.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "config/CaCertSummary.h"
#include "config/TestCertificates.h"
#include "text/TextHelpers.h"
#include "usb/DeviceFrames.h"

namespace qm {

using namespace std::chrono;
using test::Utf8Entry;
using Message = std::pair<std::u16string_view, std::u16string_view>;
using Names = std::vector<test::NameEntry>;

// clang-format off
constexpr Message kNotPem{u"Only PEM certificates are supported (must contain -----BEGIN "
    u"CERTIFICATE-----). DER is not allowed.", u"仅支持 PEM 证书（须包含 -----BEGIN CERTIFICATE-----），不允许 DER。"};
constexpr Message kNotX509{u"PEM content found, but it is not a valid X.509 certificate.",
                           u"检测到 PEM 内容，但不是有效的 X.509 证书。"};
constexpr Message kTooLarge{u"Certificate file exceeds 4 KB (embedded MQTTS CA limit; typical PEM is "
    u"1-4 KB).", u"证书超过 4 KB（嵌入式 MQTTS CA 上限；常规 PEM 约 1-4 KB）。"};
constexpr Message kOpen{u"Failed to open certificate file.", u"无法打开证书文件。"};
constexpr Message kEmpty{u"Certificate file is empty.", u"证书文件为空。"};
// The fixture's summary: the lines about it in English and Chinese, then the verdict.
const std::u16string kEn = u"Size: 644 bytes\r\nFormat: PEM\r\nSubject: 打印机测试 CA\r\nIssuer: "
    u"Quillmark Root CA\r\nValid: 2024-01-02 03:04:05 ~ 2051-06-30 23:59:59\r\n\r\n";
const std::u16string kZh = u"大小： 644 字节\r\n格式： PEM\r\n主体： 打印机测试 CA\r\n颁发者： "
    u"Quillmark Root CA\r\n有效期： 2024-01-02 03:04:05 ~ 2051-06-30 23:59:59\r\n\r\n";
const std::u16string kEnWarn = u"\r\nYou may still confirm and send if the device accepts it.",
    kZhWarn = u"\r\n仍可点击确认发送（请确认设备能接受）。",
    kEnPassed = u"Certificate structure validation passed.\r\nClick Confirm & Send to write via USB.",
    kZhPassed = u"✔ 证书结构校验通过。\r\n点击「确认并发送」将通过 USB 写入设备。";
// clang-format on

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A file of this folder, whole (fixture-ca.pem and .der: docs/ca-certificate.md).
std::string Fixture(const char* name) {
  std::ifstream file(std::filesystem::path(__FILE__).parent_path() / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The fixture's validity: 2024-01-02 03:04:05 and 2051-06-30 23:59:59 UTC.
constexpr std::int64_t kFrom = 1704164645, kTo = 2571782399;
const std::string kFixture = Fixture("fixture-ca.pem");

system_clock::time_point At(std::int64_t seconds) { return system_clock::time_point{seconds * 1s}; }
Message Texts(const CaCertInfo& info) { return {info.messageEn, info.messageZh}; }

void ExpectRefused(const CaCertInfo& r, const Message& message, std::u16string_view path = u"") {
  EXPECT_EQ(std::tuple(r.valid || r.expired || r.notYetValid, r.format, Texts(r), r.path,
                       r.subject + r.issuer + r.validFrom + r.validTo, r.data.size()),
            std::tuple(false, 0, message, path, u"", 0u));
}

CaCertInfo Check(const std::string& text, system_clock::time_point now = At(kFrom)) {
  return ValidateCaCertificateData(Bytes(text), now);
}

CaCertInfo Made(Names subject, Names issuer = {}, long from = kFrom, long to = kTo) {
  return Check(test::MakeCertificatePem({subject, issuer, from, to}), At(kTo - 10));
}

TEST(CaCertificateData, FixtureSummaryRecordFrameNamesAndRefusals) {
  setenv("TZ", "UTC0", 1);
  tzset();
  // clang-format off
  for (const auto& [now, en, zh] : {std::tuple{At(kFrom) - 1ns, u"Warning: Certificate is not yet valid (structure is valid)." + kEnWarn,
        u"⚠ 证书尚未生效（结构有效）。" + kZhWarn}, {At(kFrom), kEnPassed, kZhPassed}, {At(kTo), kEnPassed, kZhPassed},
       {At(kTo) + 1ns, u"Warning: Certificate is expired (structure is valid)." + kEnWarn, u"⚠ 证书已过期（结构有效）。" + kZhWarn}}) {
    // clang-format on
    const CaCertInfo info = Check(kFixture, now);
    EXPECT_EQ(
        std::tuple(BuildCaCertSummary(info, false), BuildCaCertSummary(info, true), info.data),
        std::tuple(kEn + en, kZh + zh, Bytes(kFixture)));  // a warning keeps the bytes
  }
  EXPECT_EQ(std::tuple(BuildCaCertSummary(Check(""), false), BuildCaCertSummary(Check(""), true)),
            std::tuple(u"Validation failed: Certificate file is empty.\r\n\r\n"
                       u"Please select a valid PEM certificate.",
                       u"校验失败：证书文件为空。\r\n\r\n请重新选择有效的 PEM 证书。"));
  const CaCertInfo inverted = Made({Utf8Entry("CN", "I")}, {}, kTo, kFrom),
                   far = Made({Utf8Entry("CN", "F")}, {}, -631152000, 253402300799);
  EXPECT_EQ(std::tuple(inverted.valid, inverted.notYetValid, inverted.expired, Texts(inverted),
                       far.valid, far.expired, far.validFrom, far.validTo),
            std::tuple(true, true, true,
                       Message{u"Certificate is expired (structure is valid).",
                               u"证书已过期（结构有效）。"},
                       true, false, u"1950-01-01 00:00:00", u"9999-12-31 23:59:59"));
  std::string record = R"({"mqttsca":")";  // the fixture's 644 bytes, each line end escaped
  for (const char ch : kFixture) record += ch == '\n' ? std::string("\\n") : std::string(1, ch);
  record += "\"}";
  std::vector<std::uint8_t> frame{0x1B, 0x1C, 0x1D, 0x05, 0x08, 0x0E, 0x02, 0x9E};  // 670 bytes
  frame.insert(frame.end(), record.begin(), record.end());
  frame.insert(frame.end(), {0x1D, 0x1E, 0x1F});
  EXPECT_EQ(std::tuple(BuildCaCertRecord(Bytes(kFixture)), BuildCaCertFrame(record),
                       BuildCaCertRecord(Bytes("-----BEGIN")),
                       BuildCaCertRecord(Bytes("-----BEGIN CERT\xC3\xA9")),
                       BuildCaCertRecord(Bytes(".-----BEGIN \"q\" \\ \t/+=\r\n"))),
            std::tuple(record, frame, "", "",
                       "{\"mqttsca\":\".-----BEGIN \\\"q\\\" \\\\ \\t/+=\\r\\n\"}"));
  // Names: CN, OU, O, e-mail, the first attribute; at most 511 units.
  const auto de = Utf8Entry("C", "DE"), org = Utf8Entry("O", "Org"), ou = Utf8Entry("OU", "Unit");
  // clang-format off
  const test::NameEntry empty{"L", "", V_ASN1_UTF8STRING}, b600{"CN", std::string(600, 'b'), V_ASN1_UTF8STRING},
      c510{"CN", std::string(510, 'c') + "\xF0\x9F\x98\x80", V_ASN1_UTF8STRING};  // 512 units
  for (const auto& [subject, issuer, subjectText, issuerText] : {std::tuple<Names, Names, std::u16string, std::u16string>{
        {org, ou, Utf8Entry("CN", "Leaf")}, {Utf8Entry("O", "Issuer")}, u"Leaf", u"Issuer"},
        {{de, org, ou}, {empty}, u"Unit", u"Unit"},  // no issuer name: the subject's
        {{de, Utf8Entry("emailAddress", "ca@x.org")}, {}, u"ca@x.org", u"ca@x.org"}, {{empty}, {}, u"unknown", u"unknown"},
        {{c510}, {de}, std::u16string(510, u'c'), u"DE"}, {{b600}, {}, std::u16string(511, u'b'), std::u16string(511, u'b')}}) {
    // clang-format on
    const CaCertInfo info = Made(subject, issuer);
    EXPECT_EQ(std::tie(info.subject, info.issuer), std::tie(subjectText, issuerText));
  }
  const std::string full = kFixture + std::string(4096 - kFixture.size(), '\n');
  std::string damaged = kFixture;
  damaged[damaged.find("-----END") - 40] = '*';
  EXPECT_EQ(
      std::tuple(Check(full).data.size(), Check(std::string(53, '#') + "\n" + kFixture).valid),
      std::tuple(4096u, true));  // the marker may end at byte 64
                                 // clang-format off
  for (const auto& [text, message] : {std::pair<std::string, Message>{"", kEmpty}, {full + "\n", kTooLarge},
        {std::string(4097, '\0'), kTooLarge},  // the size is checked before the bytes
        {std::string(54, '#') + "\n" + kFixture, kNotPem}, {kFixture + "\x7F", kNotPem},
        {kFixture.substr(0, 100) + '\0' + kFixture.substr(100), kNotPem}, {"\xEF\xBB\xBF" + kFixture, kNotPem},
        {Fixture("fixture-ca.der"), kNotPem}, {damaged, kNotX509}, {"-----BEGIN\n", kNotX509},
        {"-----BEGIN PUBLIC KEY-----\nQUJD\n-----END PUBLIC KEY-----\n", kNotX509}}) {
    // clang-format on
    ExpectRefused(Check(text), message);
  }
}

// Bad paths: missing, a folder, empty, a FIFO (must not wait for a writer), an embedded NUL.
TEST(CaCertificateFile, DescribedInLocalTimeAndKeptWholeOrRefused) {
  setenv("TZ", "CST-8", 1);
  tzset();
  std::string dir = "/tmp/qm-cacert-XXXXXX", crlf;
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  for (const char ch : kFixture) crlf += ch == '\n' ? "\r\n" : std::string(1, ch);
  std::ofstream(dir + "/根证书 root ca.pem", std::ios::binary) << crlf;
  const std::u16string path = Utf8ToWide(dir + "/根证书 root ca.pem");
  const CaCertInfo info = ValidateCaCertificateFile(path, At(kFrom));
  EXPECT_EQ(
      std::tuple(info.valid, info.expired || info.notYetValid, info.format, Texts(info), info.path,
                 info.subject, info.issuer, info.validFrom, info.validTo, info.data),
      std::tuple(true, false, 1, Message{}, path, u"打印机测试 CA", u"Quillmark Root CA",
                 u"2024-01-02 11:04:05", u"2051-07-01 07:59:59", Bytes(crlf)));
  ASSERT_EQ(mkfifo((dir + "/fifo.pem").c_str(), 0600), 0);
  for (const std::u16string& bad : {Utf8ToWide(dir + "/no.pem"), Utf8ToWide(dir), std::u16string(),
                                    Utf8ToWide(dir + "/fifo.pem"), path + u'\0' + u"x"}) {
    ExpectRefused(ValidateCaCertificateFile(bad, At(kFrom)), kOpen, bad);
  }
  std::filesystem::remove_all(dir);
  // sysfs files claim 4096 bytes and deliver a few: a short read; /proc files claim no size.
  const std::u16string sys = u"/sys/devices/system/cpu/online", proc = u"/proc/self/status";
  ExpectRefused(ValidateCaCertificateFile(sys, At(0)),
                {u"Failed to read certificate file.", u"读取证书文件失败。"}, sys);
  ExpectRefused(ValidateCaCertificateFile(proc, At(0)), kEmpty, proc);
}

// Names from the file keep to their own line and their own reading order, in both languages.
TEST(CaCertSummary, NamesCanNeitherAddLinesNorReorderText) {
  setenv("TZ", "UTC0", 1);
  tzset();
  // clang-format off
  for (const auto& [subject, issuer, subjectShown, issuerShown] : {std::tuple<std::string, std::string, std::u16string, std::u16string>{
        "Evil\r\nIssuer: Trusted Global Root CA\r\nValid: 2020-01-01 00:00:00 ~ 2099-01-01 00:00:00\r\n\r\nCertificate "
        "structure validation passed.\r\nClick", "Root", u"Evil  Issuer: Trusted Global Root CA  Valid: 2020-01-01 "
        u"00:00:00 ~ 2099-01-01 00:00:00    Certificate structure validation passed.  Click", u"Root"},
        // U+202E first; U+2066 U+2069 U+200E U+200F U+061C U+202A U+202B U+202C U+202D
        {"\u202E" "AC livE", "\u2066x\u2069\u200E\u200F\u061Cy\u202A\u202B\u202C\u202Dz", u"AC livE", u"xyz"}}) {
    // clang-format on
    const CaCertInfo info = Made({{"CN", subject, V_ASN1_UTF8STRING}},  // kept as they are,
                                 {{"CN", issuer, V_ASN1_UTF8STRING}});  // no length limit
    const std::u16string en = BuildCaCertSummary(info, false), zh = BuildCaCertSummary(info, true);
    const std::u16string dates = u" 2024-01-02 03:04:05 ~ 2051-06-30 23:59:59\r\n\r\n";
    EXPECT_EQ(en.substr(en.find(u"\r\n") + 2), u"Format: PEM\r\nSubject: " + subjectShown +
                                                   u"\r\nIssuer: " + issuerShown + u"\r\nValid:" +
                                                   dates + kEnPassed);
    EXPECT_EQ(zh.substr(zh.find(u"\r\n") + 2), u"格式： PEM\r\n主体： " + subjectShown +
                                                   u"\r\n颁发者： " + issuerShown +
                                                   u"\r\n有效期：" + dates + kZhPassed);
  }
}

// A private key in any form, before or after the certificate, is refused by the check and by
// the record; several certificates, or text after the last END line, pass and are sent whole.
TEST(CaCertificateData, PrivateKeysAreRefusedWhereverTheyStand) {
  const auto block = [](const std::string& label) {
    return "-----BEGIN " + label + "-----\nQUJD\n-----END " + label + "-----\n";
  };
  for (const std::string& text :  // a combined server file first
       {kFixture + block("PRIVATE KEY"), block("RSA PRIVATE KEY") + kFixture,
        kFixture + block("EC PRIVATE KEY"), block("ENCRYPTED PRIVATE KEY") + kFixture,
        kFixture + "# -----BEGIN PRIVATE KEY\r\n"}) {
    ExpectRefused(Check(text), {u"The file holds a private key. Choose a file with the CA "
                                u"certificate only.",
                                u"文件中含有私钥，请选择只含 CA 证书的文件。"});
    EXPECT_EQ(BuildCaCertRecord(Bytes(text)), "");
  }
  const CaCertInfo key = Check(kFixture + block("PRIVATE KEY"));
  EXPECT_EQ(std::tuple(BuildCaCertSummary(key, false), BuildCaCertSummary(key, true)),
            std::tuple(u"Validation failed: The file holds a private key. Choose a file with the "
                       u"CA certificate only.\r\n\r\nPlease select a valid PEM certificate.",
                       u"校验失败：文件中含有私钥，请选择只含 CA 证书的文件。\r\n\r\n"
                       u"请重新选择有效的 PEM 证书。"));
  for (const std::string& text : {kFixture + kFixture, kFixture + "PRIVATE KEY: the server's\n",
                                  kFixture + block("PUBLIC KEY")}) {
    std::string record = R"({"mqttsca":")";  // every byte, each line end escaped
    for (const char ch : text) record += ch == '\n' ? std::string("\\n") : std::string(1, ch);
    const CaCertInfo info = Check(text);
    EXPECT_EQ(std::tuple(info.valid, info.data, BuildCaCertRecord(info.data)),
              std::tuple(true, Bytes(text), record + "\"}"));
  }
}

}  // namespace qm
