/*
 * Turns a caught libpqxx exception into a StorageError that names the kind of failure. The
 * exception is thrown again inside a try block so that the catch clauses can sort it by type. For
 * an SQL error the text holds the SQLSTATE and a phrase picked by its class, and the server's
 * message is left out. An exception that no clause matches, such as a StorageError raised deeper
 * down, leaves unchanged, so calls may nest.
 */
#include "server/storage/postgres/PostgresFailure.h"

#include <pqxx/pqxx>
#include <string_view>

namespace deepvein::backend {
namespace {

// What the SQLSTATE's class means, in words of our own.
std::string_view ClassText(std::string_view sqlstate) {
    struct Class {
        std::string_view Code;
        std::string_view Text;
    };
    static constexpr Class kClasses[] = {
        {"08", "connection failure"},      {"22", "value refused"},
        {"23", "constraint violated"},     {"25", "transaction state"},
        {"40", "transaction rolled back"}, {"42", "statement refused"},
        {"53", "out of resources"},        {"54", "limit exceeded"},
        {"57", "server intervention"},     {"58", "system error"},
        {"XX", "internal error"},
    };
    // Only the first two characters are compared: "23505" finds "23" and gives "constraint
    // violated". An empty or unlisted state falls through to the general text below.
    for (const Class& entry : kClasses) {
        if (sqlstate.substr(0, 2) == entry.Code) {
            return entry.Text;
        }
    }
    return "statement failed";
}

}  // namespace

void ThrowPostgresFailure(const std::exception_ptr& failure) {
    try {
        // The order of the clauses matters: sql_error and broken_connection derive from
        // pqxx::failure, so its clause has to come after theirs or it would swallow them.
        std::rethrow_exception(failure);
    } catch (const pqxx::sql_error& error) {
        const std::string& state = error.sqlstate();
        throw StorageError("postgresql: SQLSTATE " + (state.empty() ? "?????" : state) + " (" +
                           std::string(ClassText(state)) + ")");
    } catch (const pqxx::broken_connection& error) {
        // libpq's own words about the connection (host, port, authentication): no values.
        throw StorageError(std::string("postgresql: no connection: ") + error.what());
    } catch (const pqxx::in_doubt_error&) {
        throw StorageError("postgresql: connection lost during commit; outcome unknown");
    } catch (const pqxx::transaction_rollback&) {
        throw StorageError("postgresql: transaction rolled back");
    } catch (const pqxx::failure&) {
        throw StorageError("postgresql: request failed");
    } catch (const pqxx::pqxx_exception&) {
        throw StorageError("postgresql: client library refused the request");
    }
}

}  // namespace deepvein::backend
