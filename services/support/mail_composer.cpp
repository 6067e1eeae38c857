/*
 * Offers a support mail draft to the desktop through successively simpler routes and reports the
 * one that took it. OpenMailComposer first tries the xdg-email argument list, then a mailto URL
 * whose text goes through PercentEncode, and last a log line. A route is tried only when the one
 * before it could not be started. Nothing is kept between calls.
 */
#include "services/support/mail_composer.h"

#include <fmt/format.h>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/program_launch.h"

namespace Varnel {

std::string_view MailRouteName(MailRoute route) {
    switch (route) {
        case MailRoute::XdgEmail:
            return "xdg-email";
        case MailRoute::Mailto:
            return "mailto";
        case MailRoute::Logged:
            return "logged";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; it reads as the
    // last fallback.
    return "logged";
}

std::vector<std::string> XdgEmailArguments(const MailDraft& draft) {
    // Each element is one whole argument, so spaces, quotes and line breaks in the subject or body
    // need no escaping.
    std::vector<std::string> arguments{"xdg-email",
                                       "--subject",
                                       draft.subject,
                                       "--body",
                                       draft.body,
                                       "--attach",
                                       draft.attachment.string()};
    // An address that begins with "-" would read as an option: it is left out.
    if (!draft.address.empty() && draft.address.front() != '-') {
        arguments.push_back(draft.address);
    }
    return arguments;
}

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // A plain char may be negative above 0x7F, so the byte is made unsigned before it is
        // compared and printed. The two bytes of "é" give "%C3%A9", and a space gives "%20".
        const auto byte = static_cast<unsigned char>(c);
        const bool isUnreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                  (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                  byte == '_' || byte == '~';
        if (isUnreserved) {
            encoded.push_back(c);
        } else {
            encoded += fmt::format("%{:02X}", byte);
        }
    }
    return encoded;
}

std::string MailtoUrl(const MailDraft& draft) {
    const std::string body = draft.body + "\nLog file: " + draft.attachment.string() + "\n";
    // The address keeps its "@"; anything else that could end it is encoded.
    std::string address;
    for (const char c : draft.address) {
        address += c == '@' ? std::string("@") : PercentEncode(std::string_view(&c, 1));
    }
    return fmt::format("mailto:{}?subject={}&body={}", address, PercentEncode(draft.subject),
                       PercentEncode(body));
}

MailRoute OpenMailComposer(const MailDraft& draft) {
    if (Engine::HasDesktop()) {
        // The launch is attempted only if the program is found; if either step fails, control
        // falls through to the mailto route.
        if (Engine::FindProgram("xdg-email") && Engine::LaunchDetached(XdgEmailArguments(draft))) {
            return MailRoute::XdgEmail;
        }
        if (Engine::Application::OpenURL(MailtoUrl(draft))) return MailRoute::Mailto;
    }
    Engine::Debug::Log(fmt::format("Support mail not opened, no mail composer: to \"{}\", \"{}\"",
                                   draft.address, draft.subject));
    return MailRoute::Logged;
}

}  // namespace Varnel
