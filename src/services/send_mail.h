#pragma once
// The support and feedback mails: the device's mail program opens with a prepared mail to the
// game's support mailbox (a setting of the build). Only a mailto: link is ever opened, and the
// player's text reaches it percent-encoded, so it can neither end the subject or the body nor
// add a header of its own.

#include <string>
#include <string_view>

namespace bonbrio {

class SendMail {
  public:
    // The feedback mail (the rating panel, for one to three stars).
    static void OpenMailApp();
    // The support mail with the reply address and the message the player typed; nothing is
    // checked, an empty message still opens the mail.
    static void SendSupportMail(const std::string& email, const std::string& message);

    // Every byte outside the unreserved characters (letters, digits, '-', '.', '_', '~') as
    // %XX, a UTF-8 character byte by byte; a line break (\n, \r\n or a lone \r) as %0D%0A, the
    // one a mail link carries.
    static std::string MyEscapeURL(std::string_view text);

    // The link each mail opens.
    static std::string FeedbackMailLink();
    static std::string SupportMailLink(const std::string& email, const std::string& message);

    static constexpr const char* kFeedbackSubject = "FEEDBACK/SUGGESTION for BONBRIO";
    static constexpr const char* kSupportSubject = "SUPPORT MESSAGE for BONBRIO";

  private:
    static std::string Link(const std::string& subject, const std::string& body);
    static void Open(const std::string& link);
};

}  // namespace bonbrio
