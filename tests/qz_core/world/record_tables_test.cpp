// The field tables of Manager, Countries, Extra and the smaller records: fields share bytes
// only where the table means it; any other overlap is an offset typo.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "qz_core/world/countries.hpp"
#include "qz_core/world/extra.hpp"
#include "qz_core/world/manager.hpp"
#include "qz_core/world/small_records.hpp"

namespace qz {
namespace {

using Pairs = std::set<std::pair<std::string, std::string>>;

template <class R>
Pairs shared_bytes() {
    Pairs out;
    for (const auto& a : R::kFields) {
        for (const auto& b : R::kFields) {
            if (a.name < b.name && a.offset < b.offset + b.width && b.offset < a.offset + a.width) {
                out.emplace(std::string(a.name), std::string(b.name));
            }
        }
    }
    return out;
}

TEST(RecordTables, FieldsShareBytesOnlyWhereMeant) {
    EXPECT_EQ(shared_bytes<Manager>(),
              (Pairs{{"deal_pair", "set_deal_pair"},
                     // the board reads the trophies' ten bytes as its standing history
                     {"history_bytes", "trophy_bytes"},
                     {"history_bytes", "trophy_value"},
                     // the portrait's 64-byte field is read only up to its NUL
                     {"market_setting_a", "portrait_field"}}));
    EXPECT_EQ(shared_bytes<Countries>(), Pairs{});
    EXPECT_EQ(shared_bytes<Extra>(),
              (Pairs{{"read_874", "read_u16s_874"},
                     {"long_training_796", "rating_822"},
                     {"long_training_796", "rating_836"},
                     {"long_training_796", "rating_862"},
                     {"long_training_796", "rating_864"}}));
    EXPECT_EQ(shared_bytes<Planner>(), Pairs{});
    EXPECT_EQ(shared_bytes<TrikotBlock>(), Pairs{});
}

}  // namespace
}  // namespace qz
