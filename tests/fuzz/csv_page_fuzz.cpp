// Feeds arbitrary text to the CSV page reader and converts what it reads into every table of the
// game. Nothing may crash, a page read and written again reads back the same, and a converted
// table counts no change against itself.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/ally_coin_varo.h"
#include "config/barrack_level.h"
#include "config/csv_reader.h"
#include "config/csv_writer.h"
#include "config/enemy_building_level_offset.h"
#include "config/google_sheet_utility.h"
#include "config/online_gold_config.h"
#include "config/progress_reward_config.h"
#include "config/unit_coin_drop_config.h"
#include "config/unit_config.h"
#include "engine/check.h"

namespace {

namespace Sheet = VarnelModules::GoogleSheetUtility;

template <class Row>
void Convert(const VarnelModules::CsvTable& table) {
    const Sheet::TableConversion<Row> conversion = Sheet::ConvertTable<Row>(table);
    if (!conversion.error.empty()) return;
    ENGINE_CHECK(Sheet::CalculateChange(&conversion.rows, &conversion.rows) == 0,
                 "a table differs from itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const VarnelModules::CsvReadResult csv = VarnelModules::ReadCsv(input);
    if (!csv.error.empty()) return 0;
    const VarnelModules::CsvReadResult again =
        VarnelModules::ReadCsv(VarnelModules::WriteCsv(csv.rows));
    ENGINE_CHECK(again.error.empty() && again.rows == csv.rows,
                 "a written page reads back unchanged");

    Convert<Varnel::UnitConfig>(csv.rows);
    Convert<Varnel::UnitCoinDropConfig::Param>(csv.rows);
    Convert<Varnel::OnlineGoldConfig>(csv.rows);
    Convert<Varnel::EnemyBuildingLevelOffset>(csv.rows);
    Convert<Varnel::ProgressRewardConfig>(csv.rows);
    Convert<Varnel::BarrackLevel>(csv.rows);
    Convert<Varnel::AllyCoinVaro>(csv.rows);
    return 0;
}
