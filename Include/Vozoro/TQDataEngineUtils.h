#ifndef VIREO_VOZORO_TQDATAENGINEUTILS_H
#define VIREO_VOZORO_TQDATAENGINEUTILS_H

#include <vector>

#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"
#include "Vozoro/TQRowCounts.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
    class SqlTypeMetadata;
}
namespace RUR
{
    class IParameterSetIter;
}

namespace Vozoro
{
    // The parameter values of a prepared execution, written as the literals
    // that follow " USING ": the service binds no values. Every literal is
    // built from a typed value, and text only ever inside a plain quoted
    // literal with its quotes doubled, so no parameter can change the
    // statement.
    class TQDataEngineUtils
    {
    public:
        // Every value of every parameter set, set after set, joined by ", ".
        // A number is written as the SQL type it was bound as (an exact
        // number with the precision and scale of its binding), so that the
        // service types it, and a SELECT ? describes it, as bound; a value
        // the ODBC layer widened beyond its binding as the wider type it
        // holds (an exact number of the value's own digits).
        // A value pushed at execution time is taken from in_pushedValues at
        // its parameter's position, the sets' values following one another
        // in set order; a pushed value that is missing there is read from
        // its source. Raises ErrorException "TQInvalidSqlType"
        // (HY004) with the code for a type the service has no literal for,
        // and "TQParamTextHoldsNul" or "TQParamTextNotInEncoding" (22018,
        // the set as row and the parameter as column) for character data
        // that the service cannot take as text: a NUL, or bytes that are not
        // well-formed in the value's UTF encoding; errors of reading a value
        // (an invalid date) pass unchanged.
        //
        // A parameter whose in_rowCounts clause (by its number, as
        // TQRowCounts::Find gives them) is a row count goes as the bare
        // whole number the service's grammar takes there (LIMIT 2), from a
        // value of any number or character type that holds one ("2", 2.0);
        // a NULL, a value that is no whole number (2.5, "two", a date) and
        // one below 0 or beyond BIGINT are refused with "TQRowCountIsNull",
        // "TQRowCountNotWhole" (22018) or "TQRowCountOutOfRange" (22003),
        // the set as row and the parameter as column, before anything is
        // sent.
        static Support::vireo_wstring ConstructParameterList(
            RUR::IParameterSetIter* in_parameterSets, std::vector<Support::SqlData*>& in_pushedValues,
            const std::vector<TQRowCounts::Clause>& in_rowCounts = std::vector<TQRowCounts::Clause>());

        // Appends the integer as a literal of the type in_sqlType names
        // (SQL_TINYINT, SQL_SMALLINT, SQL_INTEGER, SQL_BIGINT; any other code
        // is taken as SQL_BIGINT): TINYINT '-7', INTEGER '-7'. A value beyond
        // that type gets the narrowest wider one that holds it. The service
        // describes the value with the type the application bound, so SELECT
        // ? of an SQL_INTEGER is an integer column whatever the value.
        static void GenerateIntegralParameterLiteral(vireo_int16 in_sqlType, vireo_int64 in_value,
                                                     Support::vireo_wstring& io_literals);

        // The service's type that a parameter value of this description is
        // sent as, as a message about the value names it: the type of its
        // literal, in the service's words (BOOLEAN for SQL_BIT, DOUBLE for
        // SQL_FLOAT, DECIMAL(10,2), VARCHAR(20) for a character type of that
        // column size). Empty for a type the service has no literal of its
        // own for.
        static Support::vireo_wstring GetParameterTypeName(const Support::SqlTypeMetadata& in_metadata);

    private:
        TQDataEngineUtils() = delete;
    };
}
}

#endif
