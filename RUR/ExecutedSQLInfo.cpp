#include "RUR/ExecutedSQLInfo.h"

namespace Vireo
{
namespace RUR
{
    ExecutedSQLInfo::~ExecutedSQLInfo()
    {
    }

    // Made at load in this order and destroyed in the reverse order.
    const ExecutedSQLInfo ExecutedSQLInfo::ALTER_DOMAIN(3, L"ALTER DOMAIN");
    const ExecutedSQLInfo ExecutedSQLInfo::ALTER_TABLE(4, L"ALTER TABLE");
    const ExecutedSQLInfo ExecutedSQLInfo::CREATE_ASSERTION(6, L"CREATE ASSERTION");
    const ExecutedSQLInfo ExecutedSQLInfo::CREATE_CHARACTER_SET(8, L"CREATE CHARACTER SET");
    const ExecutedSQLInfo ExecutedSQLInfo::CREATE_COLLATION(10, L"CREATE COLLATION");
    const ExecutedSQLInfo ExecutedSQLInfo::CREATE_INDEX(-1, L"CREATE INDEX");
    const ExecutedSQLInfo ExecutedSQLInfo::CREATE_TABLE(77, L"CREATE TABLE");
    const ExecutedSQLInfo ExecutedSQLInfo::CREATE_VIEW(84, L"CREATE VIEW");
    const ExecutedSQLInfo ExecutedSQLInfo::SELECT_CURSOR(85, L"SELECT CURSOR");
    const ExecutedSQLInfo ExecutedSQLInfo::DYNAMIC_DELETE_CURSOR(38, L"DYNAMIC DELETE CURSOR");
    const ExecutedSQLInfo ExecutedSQLInfo::DELETE_WHERE(19, L"DELETE WHERE");
    const ExecutedSQLInfo ExecutedSQLInfo::CREATE_DOMAIN(23, L"CREATE DOMAIN");
    const ExecutedSQLInfo ExecutedSQLInfo::DROP_ASSERTION(24, L"DROP ASSERTION");
    const ExecutedSQLInfo ExecutedSQLInfo::DROP_CHARACTER_SET(25, L"DROP CHARACTER SET");
    const ExecutedSQLInfo ExecutedSQLInfo::DROP_COLLATION(26, L"DROP COLLATION");
    const ExecutedSQLInfo ExecutedSQLInfo::DROP_DOMAIN(27, L"DROP DOMAIN");
    const ExecutedSQLInfo ExecutedSQLInfo::DROP_INDEX(-2, L"DROP INDEX");
    const ExecutedSQLInfo ExecutedSQLInfo::DROP_SCHEMA(31, L"DROP SCHEMA");
    const ExecutedSQLInfo ExecutedSQLInfo::DROP_TABLE(32, L"DROP TABLE");
    const ExecutedSQLInfo ExecutedSQLInfo::DROP_TRANSLATION(33, L"DROP TRANSLATION");
    const ExecutedSQLInfo ExecutedSQLInfo::DROP_VIEW(36, L"DROP VIEW");
    const ExecutedSQLInfo ExecutedSQLInfo::GRANT(48, L"GRANT");
    const ExecutedSQLInfo ExecutedSQLInfo::INSERT(50, L"INSERT");
    const ExecutedSQLInfo ExecutedSQLInfo::CALL(7, L"CALL");
    const ExecutedSQLInfo ExecutedSQLInfo::REVOKE(59, L"REVOKE");
    const ExecutedSQLInfo ExecutedSQLInfo::CREATE_SCHEMA(64, L"CREATE SCHEMA");
    const ExecutedSQLInfo ExecutedSQLInfo::CREATE_TRANSLATION(79, L"CREATE TRANSLATION");
    const ExecutedSQLInfo ExecutedSQLInfo::DYNAMIC_UPDATE_CURSOR(81, L"DYNAMIC UPDATE CURSOR");
    const ExecutedSQLInfo ExecutedSQLInfo::UPDATE_WHERE(82, L"UPDATE WHERE");
    const ExecutedSQLInfo ExecutedSQLInfo::UPSERT(82, L"UPSERT");

    // Defined last so that it is destroyed first. Its value is the all-zero
    // one that static storage already holds, so code that runs before this
    // unit's initialisation still reads the unknown statement.
    const ExecutedSQLInfo ExecutedSQLInfo::UNKNOWN_STATEMENT;
}
}
