#ifndef VIREO_ODBC_PARAMVALUEWIDENING_H
#define VIREO_ODBC_PARAMVALUEWIDENING_H

#include <cstddef>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapperDefns.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
    class SqlTypeMetadata;
}

namespace ODBC
{
    // The wider SQL types of the same kind that a parameter value may take
    // where the SQL type it is bound as cannot hold it whole, for a data
    // store that lets it (RUR::ODBCSemantics::MayWidenParameterValue): the
    // value then keeps every digit, character and field instead of being
    // refused.
    //
    //   bound as                     tried in turn
    //   an integer type              BIGINT, then an exact number, then
    //                                (from SQL_C_FLOAT or SQL_C_DOUBLE) DOUBLE
    //   NUMERIC, DECIMAL             an exact number, then (from a floating
    //                                C type) DOUBLE
    //   REAL                         DOUBLE
    //   a character or binary type   the same type of no length
    //   DATE, TIMESTAMP              TIMESTAMP of nine fraction digits
    //   TIME                         TIME of nine fraction digits
    //
    // An exact number is a DECIMAL that holds the value's own digits, at
    // most MAX_EXACT_DIGITS of them, with no zero ending its fraction
    // (Settle). Only a value refused for not fitting is widened (22001,
    // 22003, 22008); one that is no value of the kind ('abc' as an integer)
    // keeps its refusal, and so does a value no wider type holds.
    class ParamValueWidening
    {
    public:
        // The most wider types a bound type has.
        static constexpr std::size_t MAX_WIDER_TYPES = 3;

        // The most digits of an exact number widened: those of the widest
        // DECIMAL of SQL data sources.
        static constexpr vireo_int16 MAX_EXACT_DIGITS = 38;

        // Whether a conversion refused the value for not fitting its type.
        static bool IsRefusedForWidth(Support::TypeConversionState in_state);

        // The SQL types to try for a value of C type in_cType (SQL_C_DEFAULT
        // resolved) bound as in_bound, in order, into out_types; their count.
        static std::size_t GetWiderTypes(const Support::SqlTypeMetadata& in_bound, vireo_int16 in_cType,
                                         vireo_int16 (&out_types)[MAX_WIDER_TYPES]);

        // The SQL types to try, in order, for a value of C type in_cType
        // (SQL_C_DEFAULT resolved) that the data store judges itself
        // (RUR::ODBCSemantics::JudgesParameterValue), whatever it was bound
        // as: character data as its own text (SQL_VARCHAR or SQL_WVARCHAR of
        // no length), any other value as an integer's wider types. Their
        // count.
        static std::size_t GetWholeValueTypes(vireo_int16 in_cType, vireo_int16 (&out_types)[MAX_WIDER_TYPES]);

        // The description of wider type in_sqlType (one GetWiderTypes or
        // GetWholeValueTypes gave) of a value bound as in_bound, made by
        // in_bound's factory; a character type of no length.
        static Support::AutoPtr<Support::SqlTypeMetadata> MakeWiderType(const Support::SqlTypeMetadata& in_bound,
                                                                        vireo_int16 in_sqlType);

        // A value converted into a wider type made here brought to its own
        // width: an exact number loses the zeros that end its fraction.
        // False when the type cannot take it after all (more than
        // MAX_EXACT_DIGITS digits).
        static bool Settle(Support::SqlData& io_value);

    private:
        ParamValueWidening() = delete;
    };
}
}

#endif
