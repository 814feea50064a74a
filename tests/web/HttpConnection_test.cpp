// The request as it is collected, and the texts of communication errors.
#include "web/HttpConnection.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/CodePage.h"
#include "web/HttpErrorText.h"

namespace {

using vx::HttpConnection;

HttpConnection NewConnection() { return HttpConnection("Lothervanquist", "", ""); }

TEST(FormEncoding, PairsAreJoinedWithAmpersandsAndEncodedByteByByte) {
  HttpConnection c = NewConnection();
  c.AddFormParam("a b", "x&y");
  c.AddFormParam("k", "");
  EXPECT_EQ(c.GetFormBody(), "a%20b=x%26y&k=");
  c.ClearFormParams();
  c.AddFormParamInt("n", -12);
  c.AddFormParam(vx::Sjis("表"), "-_.~");
  EXPECT_EQ(c.GetFormBody(), "n=%2D12&%95%5C=%2D%5F%2E%7E");
}

TEST(FormEncoding, OnlyLettersAndDigitsStayLiteral) {
  HttpConnection c = NewConnection();
  std::string every;
  std::string expected;
  for (int b = 1; b < 256; ++b) {
    every += static_cast<char>(b);
    if (std::isalnum(b) && b < 128) {
      expected += static_cast<char>(b);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", b);
      expected += escaped;
    }
  }
  c.AppendUrlEncoded(every);
  EXPECT_EQ(c.GetFormBody(), expected);
}

TEST(BasicAuthorization, HeaderCarriesBase64OfUserColonPassword) {
  HttpConnection c = NewConnection();
  vx::AddBasicAuthHeader(c, "Aladdin", "open sesame");
  c.AddHeader("X-Extra", "1");
  ASSERT_EQ(c.GetHeaders().size(), 2u);
  EXPECT_EQ(c.GetHeaders()[0], "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
  EXPECT_EQ(c.GetHeaders()[1], "X-Extra: 1");
}

struct ErrorTextCase {
  const char* prefix;
  std::uint32_t code;
  const char* expected;  // UTF-8
};

class ErrorTextTest : public testing::TestWithParam<ErrorTextCase> {};

TEST_P(ErrorTextTest, MatchesTheTable) {
  const ErrorTextCase& c = GetParam();
  EXPECT_EQ(vx::Cp932ToUtf8(vx::HttpErrorText(vx::Sjis(c.prefix), c.code)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ErrorTextTest,
    testing::Values(
        ErrorTextCase{"HTTP通信エラー", 500, "HTTP通信エラー:Internal Server Error:500"},
        ErrorTextCase{"HTTP通信エラー", 400, "HTTP通信エラー:Bad Request:400"},
        ErrorTextCase{"HTTP通信エラー", 415, "HTTP通信エラー:Unsupported Media Type:415"},
        ErrorTextCase{"HTTP通信エラー", 449, "HTTP通信エラー:RETRY_WITH:449"},
        ErrorTextCase{"HTTP通信エラー", 505, "HTTP通信エラー:HTTP Version Not Supported:505"},
        ErrorTextCase{"HTTP通信エラー", 416, "HTTP通信エラー:Other Error:416"},
        ErrorTextCase{"HTTP通信エラー", 302, "HTTP通信エラー:Other Error:302"},
        ErrorTextCase{"通信エラー", 0, "通信エラー:00000000:未知のエラーコード"},
        ErrorTextCase{"通信エラー", 0x800C0008,
                      "通信エラー:800c0008:ページをダウンロードできません"},
        ErrorTextCase{"通信エラー", 0x80000001, "通信エラー:80000001:未知のエラーコード"},
        ErrorTextCase{"通信エラー", vx::TransportErrorCode(CURLE_COULDNT_CONNECT),
                      "通信エラー:a0000007:サーバーに接続できません"},
        ErrorTextCase{"通信エラー", vx::TransportErrorCode(CURLE_PEER_FAILED_VERIFICATION),
                      "通信エラー:a000003c:サーバー証明書を確認できません(発行元が信頼できない、"
                      "名前が違う、または期限切れです)"},
        // A code without a text of ours gives libcurl's own words.
        ErrorTextCase{
            "通信エラー", vx::TransportErrorCode(CURLE_BAD_CONTENT_ENCODING),
            "通信エラー:a000003d:Unrecognized or bad HTTP Content or Transfer-Encoding"}));

}  // namespace
