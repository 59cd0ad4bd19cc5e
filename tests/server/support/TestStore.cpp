/*
 * Creates the separate storage each test runs on: a new temporary directory, plus a new schema
 * when the kind is PostgreSQL. What identifies the store is just the directory and the database
 * URL, so Open and Config can be called repeatedly and lead to the same data. The directory is
 * deleted with the TestStore, so storages and servers using it should be gone by then.
 */
#include "tests/server/support/TestStore.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pqxx/pqxx>
#include <random>

#include "server/storage/OpenStorage.h"

namespace deepvein::backend::testing {
namespace {

// The URL variable wins over the file variable. An unreadable file or an empty first line counts
// as no cluster.
std::optional<std::string> ClusterUrl() {
    if (const char* url = std::getenv("DEEPVEIN_TEST_PG_URL")) {
        return std::string(url);
    }
    if (const char* file = std::getenv("DEEPVEIN_TEST_PG_URL_FILE")) {
        std::ifstream in(file);
        std::string url;
        if (std::getline(in, url) && !url.empty()) {
            return url;
        }
    }
    return std::nullopt;
}

std::string RandomName() {
    std::random_device device;
    return "t" + std::to_string(getpid()) + "_" + std::to_string(device());
}

}  // namespace

std::string StoreName(StoreKind kind) {
    return kind == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

std::string MakeTempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "deepvein-test-XXXXXX").string();
    // mkdtemp replaces the X's in `pattern` itself, so the string then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

std::unique_ptr<TestStore> TestStore::Create(StoreKind kind) {
    if (kind == StoreKind::Sqlite) {
        // The constructor is private, which std::make_unique could not reach.
        return std::unique_ptr<TestStore>(new TestStore(MakeTempDir(), ""));
    }
    const auto cluster = ClusterUrl();
    if (!cluster) {
        return nullptr;
    }
    const std::string schema = RandomName();
    {
        // The block closes this connection once the schema exists. A nontransaction runs the
        // statement outside a transaction block, so it takes effect without a commit.
        pqxx::connection connection(*cluster);
        pqxx::nontransaction work(connection);
        work.exec("CREATE SCHEMA " + schema);  // our own generated name
    }
    // A URL ending in "/db" gets "?options=...", one that already has "?a=b" gets "&options=...".
    // The %3D is an encoded "=", so each connection made with this URL starts with the new schema
    // as its search path.
    const char separator = cluster->find('?') == std::string::npos ? '?' : '&';
    return std::unique_ptr<TestStore>(
        new TestStore(MakeTempDir(), *cluster + separator + "options=-csearch_path%3D" + schema));
}

TestStore::~TestStore() {
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_dataDir, ignored);
}

std::unique_ptr<Storage> TestStore::Open() const {
    return OpenStorage(_databaseUrl, _dataDir);
}

ServerConfig TestStore::Config() const {
    ServerConfig config;
    config.Port = 0;
    config.DataDir = _dataDir;
    config.DatabaseUrl = _databaseUrl;
    config.Threads = 4;
    config.AccessLog = false;
    config.Identity.Cost = PasswordCost::Minimum();
    config.Identity.AccountsPerAddressHour = 10'000;  // tests create many from one address
    config.BanPollInterval = std::chrono::milliseconds(100);
    return config;
}

}  // namespace deepvein::backend::testing
