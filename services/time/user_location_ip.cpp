/*
 * Asks a web service where the player is and maps the returned country code to a region name.
 * RequestInfo starts a host routine that downloads a JSON body; ReadInfo copies its members into
 * m_Info and sets the flag, and then the callback is told the outcome. GetRegion works later from
 * the stored code alone, searching an ordered table of regions. That table is built from a single
 * list of country names, so a code has the same name in whichever region it appears.
 */
#include "services/time/user_location_ip.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "data/json_service.h"
#include "engine/log.h"
#include "engine/web_request.h"

namespace Varnel {

namespace {

using Countries = std::map<std::string, std::string>;

// Built on the first call and then shared for the rest of the process, which also makes it ready
// whenever the region table is first built. Keys are lower case, and GetRegion lowers its code to
// match. A code used in a region list must have an entry here.
const Countries& Names() {
    static const Countries names = {
        {"ad", "andorra"},
        {"ae", "united arab emirates"},
        {"af", "afghanistan"},
        {"ag", "antigua and barbuda"},
        {"ai", "anguilla"},
        {"al", "albania"},
        {"am", "armenia"},
        {"ao", "angola"},
        {"ar", "argentina"},
        {"at", "austria"},
        {"au", "australia"},
        {"aw", "aruba"},
        {"az", "azerbaijan"},
        {"ba", "bosnia and herzegovina"},
        {"bb", "barbados"},
        {"bd", "bangladesh"},
        {"be", "belgium"},
        {"bf", "burkina faso"},
        {"bg", "bulgaria"},
        {"bh", "bahrain"},
        {"bi", "burundi"},
        {"bj", "benin"},
        {"bn", "brunei"},
        {"bo", "bolivia"},
        {"br", "brazil"},
        {"bs", "bahamas"},
        {"bt", "bhutan"},
        {"bw", "botswana"},
        {"by", "belarus"},
        {"bz", "belize"},
        {"ca", "canada"},
        {"cf", "central african republic"},
        {"cg", "congo"},
        {"ch", "switzerland"},
        {"ci", "ivory coast"},
        {"ck", "cook islands"},
        {"cl", "chile"},
        {"cm", "cameroon"},
        {"cn", "china"},
        {"co", "colombia"},
        {"cr", "costa rica"},
        {"cu", "cuba"},
        {"cv", "cape verde"},
        {"cy", "cyprus"},
        {"cz", "czech republic"},
        {"de", "germany"},
        {"dj", "djibouti"},
        {"dk", "denmark"},
        {"dm", "dominica"},
        {"do", "dominican republic"},
        {"dz", "algeria"},
        {"ec", "ecuador"},
        {"ee", "estonia"},
        {"eg", "egypt"},
        {"eh", "western sahara"},
        {"er", "eritrea"},
        {"es", "spain"},
        {"et", "ethiopia"},
        {"fi", "finland"},
        {"fj", "fiji"},
        {"fk", "falkland islands"},
        {"fm", "micronesia"},
        {"fo", "faroe islands"},
        {"fr", "france"},
        {"ga", "gabon"},
        {"gb", "united kingdom"},
        {"gd", "grenada"},
        {"ge", "georgia"},
        {"gf", "french guiana"},
        {"gh", "ghana"},
        {"gi", "gibraltar"},
        {"gm", "gambia"},
        {"gn", "guinea"},
        {"gp", "guadeloupe"},
        {"gq", "equatorial guinea"},
        {"gr", "greece"},
        {"gt", "guatemala"},
        {"gw", "guinea-bissau"},
        {"gy", "guyana"},
        {"hk", "hong kong"},
        {"hn", "honduras"},
        {"hr", "croatia"},
        {"ht", "haiti"},
        {"hu", "hungary"},
        {"id", "indonesia"},
        {"ie", "ireland"},
        {"il", "israel"},
        {"in", "india"},
        {"iq", "iraq"},
        {"ir", "iran"},
        {"is", "iceland"},
        {"it", "italy"},
        {"jm", "jamaica"},
        {"jo", "jordan"},
        {"jp", "japan"},
        {"ke", "kenya"},
        {"kg", "kyrgyzstan"},
        {"kh", "cambodia"},
        {"ki", "kiribati"},
        {"km", "comoros"},
        {"kr", "south korea"},
        {"kw", "kuwait"},
        {"ky", "cayman islands"},
        {"kz", "kazakhstan"},
        {"la", "laos"},
        {"lb", "lebanon"},
        {"lk", "sri lanka"},
        {"lr", "liberia"},
        {"ls", "lesotho"},
        {"lt", "lithuania"},
        {"lu", "luxembourg"},
        {"lv", "latvia"},
        {"ly", "libya"},
        {"ma", "morocco"},
        {"mc", "monaco"},
        {"mg", "madagascar"},
        {"mh", "marshall islands"},
        {"mk", "north macedonia"},
        {"ml", "mali"},
        {"mm", "myanmar"},
        {"mn", "mongolia"},
        {"mo", "macao"},
        {"mq", "martinique"},
        {"mr", "mauritania"},
        {"ms", "montserrat"},
        {"mt", "malta"},
        {"mu", "mauritius"},
        {"mv", "maldives"},
        {"mw", "malawi"},
        {"mx", "mexico"},
        {"my", "malaysia"},
        {"mz", "mozambique"},
        {"na", "namibia"},
        {"ne", "niger"},
        {"ng", "nigeria"},
        {"ni", "nicaragua"},
        {"nl", "netherlands"},
        {"no", "norway"},
        {"np", "nepal"},
        {"nu", "niue"},
        {"nz", "new zealand"},
        {"om", "oman"},
        {"pa", "panama"},
        {"pe", "peru"},
        {"pg", "papua new guinea"},
        {"ph", "philippines"},
        {"pk", "pakistan"},
        {"pl", "poland"},
        {"pr", "puerto rico"},
        {"pt", "portugal"},
        {"pw", "palau"},
        {"py", "paraguay"},
        {"qa", "qatar"},
        {"ro", "romania"},
        {"ru", "russia"},
        {"rw", "rwanda"},
        {"sa", "saudi arabia"},
        {"sb", "solomon islands"},
        {"sc", "seychelles"},
        {"sd", "sudan"},
        {"se", "sweden"},
        {"sg", "singapore"},
        {"si", "slovenia"},
        {"sk", "slovakia"},
        {"sl", "sierra leone"},
        {"sm", "san marino"},
        {"sn", "senegal"},
        {"so", "somalia"},
        {"sr", "suriname"},
        {"st", "sao tome and principe"},
        {"sv", "el salvador"},
        {"sx", "sint maarten"},
        {"sy", "syria"},
        {"sz", "eswatini"},
        {"td", "chad"},
        {"tg", "togo"},
        {"th", "thailand"},
        {"tj", "tajikistan"},
        {"tm", "turkmenistan"},
        {"tn", "tunisia"},
        {"to", "tonga"},
        {"tr", "turkey"},
        {"tt", "trinidad and tobago"},
        {"tv", "tuvalu"},
        {"tw", "taiwan"},
        {"tz", "tanzania"},
        {"ua", "ukraine"},
        {"ug", "uganda"},
        {"us", "united states"},
        {"uy", "uruguay"},
        {"uz", "uzbekistan"},
        {"va", "vatican city"},
        {"ve", "venezuela"},
        {"vg", "british virgin islands"},
        {"vi", "us virgin islands"},
        {"vn", "vietnam"},
        {"vu", "vanuatu"},
        {"ws", "samoa"},
        {"ye", "yemen"},
        {"za", "south africa"},
        {"zm", "zambia"},
        {"zw", "zimbabwe"},
    };
    return names;
}

// Turns a list of codes into a map from code to country name: Region({"ch", "at"}) gives "at" with
// "austria" and "ch" with "switzerland", sorted by code. The order of the codes in the list
// therefore has no effect, and a repeated code is kept once.
Countries Region(std::initializer_list<const char*> codes) {
    Countries region;
    // The lookup uses at, which throws std::out_of_range for a code that Names lacks. A mistyped
    // code thus fails when the table is first built, instead of leaving a country without a name.
    for (const char* code : codes) region.emplace(code, Names().at(code));
    return region;
}

std::string ReadMember(const JsonDocument& document, std::string_view name) {
    const auto it = document.find(name);
    // The type is tested before the value is taken, so a missing member, a null or a number all
    // read as an empty string and one odd field does not spoil the rest of the answer.
    return it != document.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The regions are a vector and not a map because their order carries meaning: GetRegion returns
// the first one that holds the code. Regions overlap, so moving a row changes results. "ee" is in
// both "gdpr" and "europe" and yields "gdpr", while "no" is only in the second and yields
// "europe". "am" and "ge" yield "europe" before "asia", and "gd" yields "north america" before
// "south america".
const std::vector<std::pair<std::string, std::map<std::string, std::string>>>&
UserLocationIP::COUNTRY_REGION_DB() {
    static const std::vector<std::pair<std::string, Countries>> table = {
        {"gdpr", Region({"ch", "ee", "cz", "at", "ie", "gr", "nl", "pt", "lv", "lt",
                         "lu", "es", "it", "ro", "pl", "be", "fr", "bg", "dk", "hr",
                         "de", "hu", "fi", "cy", "sk", "mt", "si", "se", "gb"})},
        {"europe", Region({"va", "ch", "ad", "ee", "is", "am", "al", "cz", "ge", "at", "ie",
                           "gi", "gr", "nl", "pt", "no", "lv", "lt", "lu", "es", "it", "ro",
                           "pl", "be", "fr", "bg", "dk", "hr", "de", "hu", "ba", "fi", "by",
                           "fo", "mc", "cy", "mk", "sk", "mt", "si", "sm", "se", "gb"})},
        {"oceania", Region({"ck", "pw", "tv", "na", "ki", "mh", "nu", "to", "nz", "au", "vu", "sb",
                            "ws", "fj", "fm"})},
        {"africa",
         Region({"gw", "zm", "ci", "eh", "gq", "eg", "cg", "cf", "ao", "ga", "et", "gn", "gm", "zw",
                 "cv", "gh", "rw", "tz", "cm", "na", "ne", "ng", "tn", "lr", "ls", "tg", "td", "er",
                 "ly", "bf", "dj", "sl", "bi", "bj", "za", "bw", "dz", "sz", "mg", "ma", "ke", "ml",
                 "km", "st", "mu", "mw", "so", "sn", "mr", "sc", "ug", "sd", "mz"})},
        {"asia",
         Region({"mn", "cn", "af", "am", "vn", "ge", "in", "az", "id", "ru", "la", "tw", "tr",
                 "lk", "tm", "tj", "pg", "th", "np", "pk", "ph", "bd", "ua", "bn", "jp", "bt",
                 "hk", "kg", "uz", "mm", "sg", "mo", "kh", "kr", "mv", "kz", "my"})},
        {"north america", Region({"gt", "ag", "vg", "ai", "vi", "ca", "gd", "aw", "cr", "cu",
                                  "pr", "ni", "tt", "gp", "pa", "do", "dm", "bb", "ht", "jm",
                                  "hn", "bs", "bz", "sx", "sv", "us", "mq", "ms", "ky", "mx"})},
        {"south america", Region({"gd", "py", "co", "ve", "cl", "sr", "bo", "ec", "gf", "ar", "gy",
                                  "br", "pe", "uy", "fk"})},
        {"middle east",
         Region({"om", "lb", "iq", "ye", "ir", "bh", "sy", "qa", "jo", "kw", "il", "ae", "sa"})},
    };
    return table;
}

// The host is needed at each RequestInfo and the JSON reader when an answer arrives, so both must
// stay alive as long as this object is in use.
UserLocationIP::UserLocationIP(Engine::Behaviour& routineHost, const IJsonService& jsoner,
                               std::string serviceUrl)
    : m_RoutineHost(routineHost), m_Jsoner(jsoner), serviceUrl_(std::move(serviceUrl)) {}

std::string UserLocationIP::GetRegion() const {
    // The code is empty before the first answer, and also after an answer that carried none; both
    // give an empty region without a search.
    if (m_Info.countryCode.empty()) return {};
    std::string code = m_Info.countryCode;
    // Only the local copy is lowered, so m_Info keeps the code as it was received. The parameter
    // is unsigned because std::tolower is undefined for negative values. "DE" becomes "de" and is
    // then found under "gdpr".
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [region, countries] : COUNTRY_REGION_DB()) {
        if (countries.contains(code)) return region;
    }
    // A code that no region lists, such as "zz", gives the same empty text as no code at all, so
    // callers cannot tell the two apart from this result.
    return {};
}

void UserLocationIP::RequestInfo(std::function<void(bool)> callback) {
    // Each call starts a routine of its own, with no check for one already running. With
    // overlapping calls, each callback gets its own outcome and the last answer read is the one
    // that stays in m_Info.
    m_RoutineHost.StartRoutine(IERequestInfo(std::move(callback)));
}

// The callback is taken by value because the routine outlives the call that started it; a
// reference to the caller's object could dangle by the time the answer arrives.
Engine::Routine UserLocationIP::IERequestInfo(std::function<void(bool)> callback) {
    std::optional<Engine::WebResult> answer;
    // The request writes into the local above it, so it is declared second and destroyed first.
    // Both live in the routine's frame across the wait.
    Engine::WebRequest request(Engine::WebRequest::Get(serviceUrl_),
                               [&answer](const Engine::WebResult& result) { answer = result; });
    co_await Engine::WaitUntil([&answer] { return answer.has_value(); });
    if (!answer->isSuccess) {
        Engine::Debug::Log("Error get location info: " + answer->error);
        // A failed transfer leaves m_Info and the flag untouched, so details from an earlier
        // answer remain available after this false.
        if (callback) callback(false);
        co_return;
    }
    Engine::Debug::Log(answer->body);
    const bool isRead = ReadInfo(answer->body);
    // Called after the fields are stored, so the callback can already use the getters.
    if (callback) callback(isRead);
}

bool UserLocationIP::ReadInfo(const std::string& body) {
    const JsonDocument document = m_Jsoner.ReadDocument(body);
    // An array or a bare value is refused before any field is written, which keeps the earlier
    // details whole.
    if (!document.is_object()) return false;
    // All four fields are replaced together, so a member missing from this answer becomes empty
    // and does not keep its old value.
    m_Info.ipAddress = ReadMember(document, "ipAddress");
    m_Info.countryCode = ReadMember(document, "countryCode");
    m_Info.countryName = ReadMember(document, "countryName");
    // The service's own region text is only stored here; GetRegion does not use it and works from
    // the country code.
    m_Info.region = ReadMember(document, "region");
    // Any JSON object counts as information, even "{}": the flag is then true while every field is
    // empty.
    m_IsHasInfo = true;
    return true;
}

}  // namespace Varnel
