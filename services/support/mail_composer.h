#pragma once
// The desktop's mail composer for the support mail: xdg-email with the file attached (an
// argument vector, no shell), else a mailto: address with the file's path in the body for the
// desktop's opener, else only the log. Sending is left to the player.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Varnel {

struct MailDraft {
    std::string address;  // may be empty: the composer opens without a recipient
    std::string subject;
    std::string body;
    std::filesystem::path attachment;
};

enum class MailRoute { XdgEmail, Mailto, Logged };
std::string_view MailRouteName(MailRoute route);  // "xdg-email", "mailto", "logged"

// xdg-email --subject S --body B --attach FILE [ADDRESS]; an address led by "-" is left out.
std::vector<std::string> XdgEmailArguments(const MailDraft& draft);
// "mailto:" + the address with subject and body percent-encoded; the body ends with the path.
std::string MailtoUrl(const MailDraft& draft);
// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX, so UTF-8 stays whole.
std::string PercentEncode(std::string_view text);

// Opens the draft by the first route the desktop offers, and says which.
MailRoute OpenMailComposer(const MailDraft& draft);

}  // namespace Varnel
