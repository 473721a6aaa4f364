// The support and feedback mails: the player's text reaches the mail link percent-encoded, so
// nothing typed can end the subject or the body, add a header or leave the mailto: scheme.

#include "services/send_mail.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/device.h"
#include "platform/core/log.h"
#include "platform/headless/headless_runner.h"
#include "services/build_settings.h"

namespace bonbrio {
namespace {

// Percent-decoding as a mail program reads the link.
std::string Decode(const std::string& s) {
    // "%41" becomes "A". A percent sign without two characters after it is copied as it stands,
    // and a plus sign stays a plus, since only percent codes are decoded. Skipping two digits and
    // the loop's own increment together pass the whole code.
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

TEST(SendMail, EscapingLeavesOnlyUnreservedCharactersAndMailLineBreaks) {
    // A lone CR, a lone LF and a CR LF pair each become a single %0D%0A, so a pair is not doubled.
    // Text beyond ASCII is escaped byte by byte: the two UTF-8 bytes C3 A9 give %C3%A9.
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"plain-text_1.0~", "plain-text_1.0~"},
        {"two words", "two%20words"},
        {"a&cc=boss@example.com", "a%26cc%3Dboss%40example.com"},
        {"why? #1 100%", "why%3F%20%231%20100%25"},
        {"\"quoted\" 'single' <tag>", "%22quoted%22%20%27single%27%20%3Ctag%3E"},
        {"line\nbreak\r\nand\rmore", "line%0D%0Abreak%0D%0Aand%0D%0Amore"},
        {"cr\r", "cr%0D%0A"},
        {"caf\xc3\xa9 \xe2\x9c\x93", "caf%C3%A9%20%E2%9C%93"},
        {"a+b/c;d:e,f", "a%2Bb%2Fc%3Bd%3Ae%2Cf"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SendMail::MyEscapeURL(c.text), c.escaped) << c.text;
    // The length is given because a string built from the bare literal would end at the zero byte
    // and hold only "a".
    const std::string nul("a\0b", 3);
    EXPECT_EQ(SendMail::MyEscapeURL(nul), "a%00b");
}

TEST(SendMail, TheSupportMailCarriesTheMessageAndReplyAddressWithinItsBody) {
    platform::HeadlessRunner run;
    // The SendMail calls take no world argument; the scope makes this one current, so the opened
    // links end up in its runner.
    platform::WorldScope scope(run.world());
    platform::SetDeviceInfo(run.world(), {"Test Phone", "Linux 6.1"});
    // Both texts hold characters that would start a new field or a fragment if they reached the
    // link unescaped.
    const std::string reply = "me@x.org&to=evil@y.org";
    const std::string message = "Help!\nLevel 12 is stuck?#&body=replaced";
    SendMail::SendSupportMail(reply, message);
    SendMail::OpenMailApp();
    ASSERT_EQ(run.openedUrls().size(), 2u);

    const std::string prefix = "mailto:" + build_settings::SupportMailAddress() + "?subject=";
    const std::string support = run.openedUrls()[0];
    ASSERT_TRUE(support.starts_with(prefix)) << support;
    // Exactly two fields: what was typed cannot open a third.
    const std::string query = support.substr(prefix.size());
    // The first raw ampersand separates subject and body. A second one would mean that typed text
    // had opened another field, so the raw link is checked before it is decoded.
    const auto amp = query.find('&');
    ASSERT_NE(amp, std::string::npos);
    EXPECT_EQ(query.find('&', amp + 1), std::string::npos) << support;
    EXPECT_EQ(support.find('#'), std::string::npos);
    EXPECT_EQ(support.find(' '), std::string::npos);
    EXPECT_EQ(Decode(query.substr(0, amp)), "SUPPORT MESSAGE for BONBRIO");
    ASSERT_TRUE(query.substr(amp).starts_with("&body="));
    // The offset 6 skips "&body=". The typed line break comes back as CR LF, and the typed
    // ampersands return as plain text.
    EXPECT_EQ(Decode(query.substr(amp + 6)),
              "Help!\r\nLevel 12 is stuck?#&body=replaced________\r\n\r\nPlease Do Not Modify "
              "This\r\n\r\nModel: Test Phone\r\n\r\nOS: Linux 6.1\r\n\r\nReply Email: "
              "me@x.org&to=evil@y.org\r\n\r\n________");

    const std::string feedback = run.openedUrls()[1];
    ASSERT_TRUE(feedback.starts_with(prefix));
    // Decoded in one piece, so the separating "&body=" shows up in the expected text.
    EXPECT_EQ(Decode(feedback.substr(prefix.size())),
              "FEEDBACK/SUGGESTION for BONBRIO&body=Please Enter your message "
              "here\r\n\r\n\r\n\r\n________\r\n\r\nPlease Do Not Modify This\r\n\r\nModel: Test "
              "Phone\r\n\r\nOS: Linux 6.1\r\n\r\n________");
}

TEST(SendMail, AnEmptyFormStillOpensTheMail) {
    platform::HeadlessRunner run;
    platform::WorldScope scope(run.world());
    // Empty fields do not hold the mail back: exactly one link is still opened.
    SendMail::SendSupportMail("", "");
    ASSERT_EQ(run.openedUrls().size(), 1u);
    EXPECT_TRUE(run.openedUrls()[0].starts_with("mailto:"));
}

}  // namespace
}  // namespace bonbrio
