#include "tests/server/support/Documents.h"

#include <ctime>

#include "protocol/PlayerDocumentJson.h"

namespace deepvein::backend::testing {

nlohmann::json MakeDocument(const std::string& name, const std::string& email,
                            const protocol::StatisticSync& statistic) {
    protocol::PlayerDocument document;
    document.System.Version = "1.0.0";
    document.System.Identifier = "com.deepvein.game";
    document.System.Email = email;
    document.System.PlayerName = name;
    // Now: the server refuses a clock from before the account or ahead of its own.
    document.System.LocalTime = static_cast<std::int64_t>(std::time(nullptr));
    document.Production = {{true}, {true}, {true}, {true}};
    document.Pickaxe.Level = 3;
    document.Miners = {{1}, {2}, {3}};
    document.Statistic = statistic;
    return protocol::EncodePlayerDocument(document);
}

}  // namespace deepvein::backend::testing
