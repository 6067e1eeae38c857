/*
 * Builds the table from interface picture names to the icons that depict them. Fixed entries come
 * first, then a loop adds seven more for each of six unit kinds, such as "archer_portrait" and
 * "unit_archer", both showing "archer".
 */
#include "app/frontend/sprite_art.h"

namespace Frontend {

std::map<std::string, IconLook, std::less<>> InterfaceIconLooks() {
    std::map<std::string, IconLook, std::less<>> looks{
        {"unit_mystery", {"mystery", ""}},
        {"building_main", {"headquarters", ""}},
        {"building_barrack", {"barrack", ""}},
        {"building_goldmine", {"gold_mine", ""}},
        {"gold", {"gold", ""}},
        {"sword", {"sword", ""}},
        {"shield", {"shield", ""}},
        {"heart", {"heart", ""}},
        {"lock", {"lock", ""}},
        {"clock", {"clock", ""}},
        {"gift", {"gift", ""}},
        {"hand", {"hand", ""}},
        {"settings", {"settings", ""}},
        {"badge_upgrade", {"upgrade", ""}},
        {"badge_power_up", {"power_up", ""}},
    };
    for (const char* kind : {"infantry", "archer", "tanker", "cannon", "hammer", "sniper"}) {
        const std::string name = kind;
        // All three ranks share one icon, so a portrait looks the same at each rank.
        for (const char* rank : {"_portrait", "_portrait_veteran", "_portrait_elite"}) {
            looks[name + rank] = {name, ""};
        }
        looks["unit_" + name] = {name, ""};
        looks[name + "_upgrade"] = {name, "badge_upgrade"};
        looks[name + "_power_up"] = {name, "badge_power_up"};
        // The second string is itself a key of this table, added by the portrait loop above;
        // renaming the portraits means changing it too.
        looks["barrack_" + name] = {"barrack", name + "_portrait"};
    }
    return looks;
}

}  // namespace Frontend
