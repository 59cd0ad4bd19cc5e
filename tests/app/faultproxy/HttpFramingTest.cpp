/*
 * Checks how raw HTTP/1.1 text is split into head and body, read, rewritten and answered. The head
 * ends with its blank line, and the functions that parse or rewrite it are given the head alone.
 */
#include <gtest/gtest.h>

#include "app/deepvein-faultproxy/HttpFraming.h"

namespace deepvein::faultproxy {
namespace {

TEST(HttpFramingTest, ReadsTheRequestLineAndTheHeadersTheProxyNeeds) {
    const std::string head =
        "PUT /db/v1/players/u1?x=1 HTTP/1.1\r\nHost: a\r\ncontent-LENGTH:  12 \r\n"
        "Save-Sequence: 7\r\nConnection: keep-alive\r\n\r\n";
    // The four bytes of "body" are not counted, while the closing blank line is. Without that
    // blank line there is no length at all.
    ASSERT_EQ(HeadLength(head + "body"), head.size());
    EXPECT_FALSE(HeadLength("GET / HTTP/1.1\r\nHost: a\r\n"));
    const auto request = ParseRequestHead(head);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "PUT");
    EXPECT_EQ(request->path, "/db/v1/players/u1");
    EXPECT_EQ(request->contentLength, 12u);
    EXPECT_EQ(request->saveSequence, "7");

    // Only the Connection value changes; the odd case and spacing of the other headers stay.
    EXPECT_EQ(WithConnectionClose(head),
              "PUT /db/v1/players/u1?x=1 HTTP/1.1\r\nHost: a\r\ncontent-LENGTH:  12 \r\n"
              "Save-Sequence: 7\r\nConnection: close\r\n\r\n");
}

TEST(HttpFramingTest, RefusesWhatItCannotFrame) {
    for (const char* head : {"garbage\r\n\r\n", "GET /\r\n\r\n", " / HTTP/1.1\r\n\r\n",
                             "GET / HTTP/1.1\r\nContent-Length: 1x\r\n\r\n",
                             "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"}) {
        // A length of "1x" is refused, not read as 1, and so is a chunked body.
        EXPECT_FALSE(ParseRequestHead(head)) << head;
    }
}

TEST(HttpFramingTest, AnswersAreWholeMessagesWithTheirStatus) {
    const std::string answer = ErrorResponse(503);
    EXPECT_EQ(ResponseStatus(answer), 503);
    const std::size_t head = *HeadLength(answer);
    EXPECT_EQ(HeaderValue(answer.substr(0, head), "content-length"),
              std::to_string(answer.size() - head));
    // A cut-off status line or another protocol gives 0.
    EXPECT_EQ(ResponseStatus("HTTP/1.1 2"), 0);
    EXPECT_EQ(ResponseStatus("SSH-2.0-x"), 0);
}

}  // namespace
}  // namespace deepvein::faultproxy
