/*
 * Builds mailto links for the feedback and support mails and hands them to the system to open. The
 * public senders compose a body ending in the device's details, Link escapes subject and body and
 * joins them, and Open checks the scheme before calling the platform. Failures end in the log;
 * callers get no result.
 */
#include "services/send_mail.h"

#include "platform/core/device.h"
#include "platform/core/log.h"
#include "services/build_settings.h"

namespace bonbrio {

namespace {

// Written as explicit ASCII ranges, so the result does not depend on the locale and bytes above
// 0x7F are escaped.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string DeviceLines() {
    const platform::DeviceInfo device = platform::GetDeviceInfo();
    return "Please Do Not Modify This\n\nModel: " + device.model +
           "\n\nOS: " + device.operatingSystem;
}

}  // namespace

std::string SendMail::MyEscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Three characters cover a byte written as %XX. A lone line break needs six, and the string
    // grows by itself if that exceeds the reserve.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Must be unsigned: a plain char can be negative for UTF-8 bytes, and c >> 4 would then
        // index outside kHex.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            out += "%0D%0A";
            // Skips the second half of a \r\n pair, which would otherwise come out as two line
            // breaks.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first, then low: a space is 0x20 and gives %20, and the UTF-8 bytes C3 A9
            // give %C3%A9.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string SendMail::Link(const std::string& subject, const std::string& body) {
    // The '?', '&' and '=' that divide the link are added after escaping; escaping the whole link
    // would turn them into text. The mailbox address goes in as the build setting has it.
    return "mailto:" + build_settings::SupportMailAddress() + "?subject=" + MyEscapeURL(subject) +
           "&body=" + MyEscapeURL(body);
}

std::string SendMail::FeedbackMailLink() {
    return Link(kFeedbackSubject, "Please Enter your message here\n\n\n\n________\n\n" +
                                      DeviceLines() + "\n\n________");
}

std::string SendMail::SupportMailLink(const std::string& email, const std::string& message) {
    return Link(kSupportSubject, message + "________\n\n" + DeviceLines() +
                                     "\n\nReply Email: " + email + "\n\n________");
}

void SendMail::Open(const std::string& link) {
    // Nothing but a mail link leaves here, whatever the player typed.
    if (!link.starts_with("mailto:")) {
        platform::Log("Mail: not a mail link; nothing opened");
        return;
    }
    if (!platform::OpenUrl(link))
        platform::Log("Mail: the mail program could not be opened");
}

void SendMail::OpenMailApp() {
    Open(FeedbackMailLink());
}

void SendMail::SendSupportMail(const std::string& email, const std::string& message) {
    Open(SupportMailLink(email, message));
}

}  // namespace bonbrio
