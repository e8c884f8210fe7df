/*
 * Checks what the HTTP client puts on the wire by running it against a small in-process server
 * that records requests and answers with the string its handler returns. The client tests go
 * through one order: OpenUrl first, then AddField, then either Request for a form post or
 * PrepareMultipart followed by SendMultipart. What arrived is afterwards read from the server's
 * Requests(). The free functions for URLs, form bodies and multipart file names are tested
 * directly, without a connection.
 */
#include "LocalHttpServer.h"
#include "publish/core/HttpClient.h"
#include "support/CommandOutput.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(ParseUrl, SplitsTheParts)
{
    // Parts left out of the URL get defaults: the scheme becomes http, the port follows the scheme
    // (80, 443 or 21) and the path becomes "/". User and password split at the first colon only,
    // so "me:se:cret" gives user "me" and password "se:cret".
    struct Case {
        const char* url;
        const char* scheme;
        const char* user;
        const char* password;
        const char* host;
        int port;
        const char* path;
    } cases[] = {
        {"http://albums.example/services/x.php", "http", "", "", "albums.example", 80, "/services/x.php"},
        {"https://albums.example", "https", "", "", "albums.example", 443, "/"},
        {"http://albums.example:8080/a", "http", "", "", "albums.example", 8080, "/a"},
        {"ftp://f.example/", "ftp", "", "", "f.example", 21, "/"},
        {"albums.example/a/b", "http", "", "", "albums.example", 80, "/a/b"},
        {"http://me:se:cret@h.example:81/p", "http", "me", "se:cret", "h.example", 81, "/p"},
    };
    for (const Case& c : cases) {
        std::string scheme, user, password, host, path;
        int port = 0;
        ASSERT_TRUE(ParseUrl(c.url, scheme, user, password, host, port, path)) << c.url;
        EXPECT_EQ(scheme, c.scheme) << c.url;
        EXPECT_EQ(user, c.user) << c.url;
        EXPECT_EQ(password, c.password) << c.url;
        EXPECT_EQ(host, c.host) << c.url;
        EXPECT_EQ(port, c.port) << c.url;
        EXPECT_EQ(path, c.path) << c.url;
    }
    std::string scheme, user, password, host, path;
    int port = 0;
    // Rejected are an empty host, port 0, a port above 65535, a port with a trailing non-digit,
    // and an empty string.
    for (const char* bad : {"http://", "http://h:0/", "http://h:99999/", "http://h:8x/", ""})
        EXPECT_FALSE(ParseUrl(bad, scheme, user, password, host, port, path)) << bad;
}

TEST(EncodeFormBody, EncodesAsFormsRequire)
{
    EXPECT_EQ(EncodeFormBody({}), "");
    // A space becomes "+", while "-", "_", "." and "*" stay as they are. Other characters are
    // escaped byte by byte, so the two UTF-8 bytes of "ü" turn into %C3%BC.
    EXPECT_EQ(EncodeFormBody({{"title", "a b&c"}, {"x-y_z.*", "ü=/"}}), "title=a+b%26c&x-y_z.*=%C3%BC%3D%2F");
}

TEST(HttpClient, PostsFormWithCredentialsAndReadsReplyInPieces)
{
    LocalHttpServer server([](const LocalHttpServer::Request&) { return std::string("200\nok\n"); });
    CHttpClient client;
    ASSERT_TRUE(client.OpenUrl(server.Url() + "/base", "user", "pw", "Moravel Uploader"));
    EXPECT_EQ(client.GetObjectPath(), "/base");
    client.AddField("sid", "1a2b");
    client.AddField("title", "a b&c");
    ASSERT_TRUE(client.Request("/services/upload.php", CHttpClient::kPostForm));
    // The path given to Request replaces the one from OpenUrl; it is not appended to "/base".
    EXPECT_EQ(client.GetObjectPath(), "/services/upload.php");

    const auto requests = server.Requests();
    // One recorded request means that OpenUrl posts nothing by itself.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/services/upload.php");
    EXPECT_NE(requests[0].headers.find("HTTP/1.0"), std::string::npos);
    EXPECT_EQ(requests[0].Header("User-Agent"), "Moravel Uploader");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    // Basic authentication carries the Base64 form of "user:pw", built from the two arguments of
    // OpenUrl.
    EXPECT_EQ(requests[0].Header("Authorization"), "Basic dXNlcjpwdw==");
    EXPECT_EQ(requests[0].body, "sid=1a2b&title=a+b%26c");

    char piece[4] = {};
    std::string reply;
    // The reply is seven bytes, more than one read of three can return, so the loop has to
    // continue until ReadResponse gives 0. Appending by the returned count avoids relying on a
    // terminator in the buffer.
    for (std::size_t got; (got = client.ReadResponse(piece, 3)) > 0;)
        reply.append(piece, got);
    // Only the body comes back. The leading "200" is text from the handler, not the HTTP status
    // line.
    EXPECT_EQ(reply, "200\nok\n");
}

TEST(HttpClient, EmptyFormPostsEmptyBody)
{
    LocalHttpServer server([](const LocalHttpServer::Request&) { return std::string(); });
    CHttpClient client;
    ASSERT_TRUE(client.OpenUrl(server.Url(), nullptr, nullptr, "t"));
    ASSERT_TRUE(client.Request("/f", CHttpClient::kPostForm));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].body, "");
    // Null user and password in OpenUrl mean that no credentials are sent.
    EXPECT_EQ(server.Requests()[0].Header("Authorization"), "");
    EXPECT_FALSE(client.Request("/f", 2));
}

TEST(HttpClient, MultipartCarriesTextAndFileParts)
{
    const std::string folder = MakeScratchFolder("publish_http");
    // The explicit length of 5 is needed because the data starts with a zero byte; without it the
    // string would be empty. It also shows that file content passes through as binary.
    std::ofstream(folder + "a.bin", std::ios::binary) << std::string("\x00\x01xyz", 5);
    LocalHttpServer server([](const LocalHttpServer::Request&) { return std::string("200\na.bin\n"); });
    CHttpClient client;
    ASSERT_TRUE(client.OpenUrl(server.Url(), nullptr, nullptr, "t"));
    client.AddField("sid", "s1");
    client.AddField("filename[]", folder + "a.bin", true);
    // A file that cannot be read does not fail the post: its part header still goes out, with no
    // content after it.
    client.AddField("filename[]", folder + "missing.bin", true);
    const std::vector<char> body = client.PrepareMultipart("/up");
    ASSERT_EQ(client.SendMultipart(body, nullptr), CHttpClient::SendResult::kSent);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/up");
    EXPECT_EQ(requests[0].Header("Content-Type"), "multipart/form-data; boundary=--MULTI-PARTS-FORM-DATA-BOUNDARY");
    // The declared boundary itself begins with two dashes and a delimiter line puts two more in
    // front, hence four here. The closing delimiter adds another two at the end.
    const std::string expected =
        "----MULTI-PARTS-FORM-DATA-BOUNDARY\r\nContent-Disposition: form-data; name=\"sid\"\r\n\r\ns1\r\n"
        "----MULTI-PARTS-FORM-DATA-BOUNDARY\r\nContent-Disposition: form-data; name=\"filename[]\"; "
        "filename=\"a.bin\"\r\n\r\n" +
        std::string("\x00\x01xyz", 5) +
        "\r\n----MULTI-PARTS-FORM-DATA-BOUNDARY\r\nContent-Disposition: form-data; name=\"filename[]\"; "
        "filename=\"missing.bin\"\r\n\r\n----MULTI-PARTS-FORM-DATA-BOUNDARY--\r\n";
    EXPECT_EQ(requests[0].body, expected);
    EXPECT_EQ(std::string(body.begin(), body.end()), expected);
}

TEST(HttpClient, MultipartNamesTheFileByItsOwnNameQuotedAsFormsDo)
{
    const struct {
        const char* path;
        const char* sent; // between the quotes of filename=
    } cases[] = {
        {"/home/anna/.cache/vuvedizarazide/upload.zip", "upload.zip"},
        {"movie.swf", "movie.swf"},
        {"/tmp/out/say \"hi\".swf", "say %22hi%22.swf"},
        {"/tmp/out/two\r\nlines.swf", "two%0D%0Alines.swf"},
        {"/tmp/out/Fotos f\xC3\xBCr Oma.swf", "Fotos f\xC3\xBCr Oma.swf"},
        {"/tmp/out/100% sure; really.swf", "100% sure; really.swf"},
        {"/tmp/out/", ""},
    };
    // Only the last path component is sent, so a path ending in a slash gives an empty name.
    // Quotes, CR and LF are percent-escaped because they would end the quoted value or the header
    // line. The percent sign itself is left alone, so "100% sure" arrives unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(QuoteMultipartName(MultipartFileName(c.path)), c.sent) << c.path;

    // What a multipart parser nobody here wrote makes of the post: every part whole, each file
    // under its own name.
    const std::string folder = MakeScratchFolder("publish_http_names");
    const std::string quoted = folder + "say \"hi\".swf", umlaut = folder + "Fotos f\xC3\xBCr Oma.swf";
    std::ofstream(quoted, std::ios::binary) << "first";
    std::ofstream(umlaut, std::ios::binary) << "second";
    LocalHttpServer server([](const LocalHttpServer::Request&) { return std::string("200\nok\n"); });
    CHttpClient client;
    ASSERT_TRUE(client.OpenUrl(server.Url(), nullptr, nullptr, "t"));
    client.AddField("sid", "s1");
    client.AddField("filename[]", quoted, true);
    client.AddField("filename[]", umlaut, true);
    ASSERT_EQ(client.SendMultipart(client.PrepareMultipart("/up"), nullptr), CHttpClient::SendResult::kSent);
    ASSERT_EQ(server.Requests().size(), 1u);
    const LocalHttpServer::Request request = server.Requests()[0];
    {
        // The inner block closes the stream, so the whole message is on disk before the parser
        // opens it. Content-Type comes first because the parser takes the boundary from it.
        std::ofstream message(folder + "post.eml", std::ios::binary);
        message << "Content-Type: " << request.Header("Content-Type") << "\r\n\r\n" << request.body;
    }
    const std::string parsed = CommandOutput(
        "python3 -c \"import email, email.policy, sys\n"
        "m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.HTTP)\n"
        "for p in m.iter_parts(): print(p.get_param('name', header='content-disposition'), '|', p.get_filename(), "
        "'|', p.get_payload(decode=True).decode())\" '" +
        folder + "post.eml'");
    // A plain field has no file name, which Python prints as None. The parser does not undo the
    // percent-escapes, so %22 remains in the name.
    EXPECT_EQ(parsed, "sid | None | s1\n"
                      "filename[] | say %22hi%22.swf | first\n"
                      "filename[] | Fotos f\xC3\xBCr Oma.swf | second\n");
}

TEST(HttpClient, SendsInChunksAndStopsWhenTold)
{
    LocalHttpServer server([](const LocalHttpServer::Request&) { return std::string("200\n"); });
    CHttpClient client;
    ASSERT_TRUE(client.OpenUrl(server.Url(), nullptr, nullptr, "t"));
    // Called for its path, which SendMultipart then posts to; the returned body is dropped in
    // favour of a plain one of known size.
    client.PrepareMultipart("/up");
    const std::vector<char> body(3000, 'b');
    std::vector<std::size_t> chunks;
    // The callback receives the size of a chunk and decides whether to go on: 3000 bytes give
    // 1400, 1400 and 200.
    EXPECT_EQ(client.SendMultipart(body,
                                   [&](std::size_t n) {
                                       chunks.push_back(n);
                                       return true;
                                   }),
              CHttpClient::SendResult::kSent);
    EXPECT_EQ(chunks, (std::vector<std::size_t>{1400, 1400, 200}));
    EXPECT_EQ(server.Requests().at(0).body, std::string(3000, 'b'));

    chunks.clear();
    // Returning false at the first chunk ends the send with kStopped, and the callback is not
    // called again.
    EXPECT_EQ(client.SendMultipart(body,
                                   [&](std::size_t n) {
                                       chunks.push_back(n);
                                       return false;
                                   }),
              CHttpClient::SendResult::kStopped);
    EXPECT_EQ(chunks.size(), 1u);
}

TEST(HttpClient, UnreachableServerAndClosedClientFail)
{
    int port;
    {
        // The server lives only inside this block, which leaves a port number that was just in use
        // but no longer has a server behind it.
        LocalHttpServer gone([](const LocalHttpServer::Request&) { return std::string(); });
        port = gone.Port();
    }
    CHttpClient client;
    EXPECT_FALSE(client.OpenUrl("http://127.0.0.1:" + std::to_string(port) + "/", nullptr, nullptr, "t"));
    EXPECT_FALSE(client.Request("/x", CHttpClient::kPostForm));
    // With no open connection, PrepareMultipart throws, whereas Request returns false and
    // ReadResponse returns 0.
    EXPECT_THROW(client.PrepareMultipart("/x"), HttpError);
    char buffer[8];
    EXPECT_EQ(client.ReadResponse(buffer, sizeof buffer), 0u);
    // ParseUrl accepts ftp addresses, but opening one must still fail.
    EXPECT_FALSE(client.OpenUrl("ftp://127.0.0.1/", nullptr, nullptr, "t"));
}
