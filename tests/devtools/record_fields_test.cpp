#include "devtools/record_fields.h"

#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/game.h"
#include "data/player_secret.h"

namespace {

// Every plain member of the stored save record (not its derived values) is an entry of the
// panel, and every entry edits the member of that name.
TEST(RecordFieldsTest, ThePanelEditsEveryPlainFieldOfTheSaveRecord) {
    Varnel::PlayerSecret record;
    record.lastVersion = "1.0.0";  // optional texts are left to the JSON, not the panel
    nlohmann::ordered_json stored;
    to_json(stored, record);
    const std::set<std::string> derived{"IsFirstTime",
                                        "numberDeadAllies",
                                        "IsNewStage",
                                        "GetNumbBarrackSpawning",
                                        "GetBarrackHighestLevel",
                                        "lastVersion"};
    std::set<std::string> plain;
    for (const auto& [name, value] : stored.items()) {
        if (!derived.contains(name) && (value.is_boolean() || value.is_number())) {
            plain.insert(name);
        }
    }
    std::set<std::string> edited;
    for (const VarnelModules::CheatCode::ObjectField& field :
         VarnelModules::PlayerSecretFields(record)) {
        edited.insert(std::string(field.name));
        std::visit(
            [&](auto* member) {
                using T = std::remove_pointer_t<decltype(member)>;
                if constexpr (std::is_same_v<T, bool>) {
                    *member = !*member;
                } else if constexpr (!std::is_same_v<T, std::string>) {
                    *member = static_cast<T>(*member + 7);
                }
            },
            field.ref);
    }
    EXPECT_EQ(edited, plain);
    nlohmann::ordered_json changed;
    to_json(changed, record);
    for (const std::string& name : plain) EXPECT_NE(changed[name], stored[name]) << name;
}

}  // namespace
