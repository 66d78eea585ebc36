#ifndef VIREO_SQLENGINE_AESQLTYPESLOOKUPTABLE_H
#define VIREO_SQLENGINE_AESQLTYPESLOOKUPTABLE_H

#include "SQLEngine/SEDefs.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    // The operation of a result-type lookup. DIVIDE and MULTIPLY are in the
    // other order than in SEOperatorID: map only through LUTCodeToOperatorID.
    // A fixed underlying type, so that a bad code reaches the range check.
    enum AELookupTableCode : int
    {
        AE_LTC_PLUS = 0,
        AE_LTC_MINUS = 1,
        AE_LTC_DIVIDE = 2,
        AE_LTC_MULTIPLY = 3,
        // The common type two operands are compared in.
        AE_LTC_BOOLEAN = 4,
        AE_LTC_UNION = 5,
        AE_LTC_EXCEPT = 6,
        AE_LTC_INTERSECT = 7
    };

    // The SQL type of an operation's result from its operands' SQL types,
    // out of constant tables. The ODBC 2 date-time codes count as the ODBC 3
    // ones, which the results always carry.
    class AESqlTypesLookupTable
    {
    public:
        // When exactly one operand is unsigned its integer type is first
        // widened to the next larger signed one (BIGINT to DECIMAL). A type
        // the tables do not know raises SQL error 149; a pair without result
        // SQL error 40 with both (widened) type names and the operation's
        // text; a code outside the enumeration SEInvalidArgumentException.
        static vireo_int16 GetEntry(AELookupTableCode in_code, vireo_int16 in_leftType,
                                    bool in_isLeftUnsigned, vireo_int16 in_rightType,
                                    bool in_isRightUnsigned);

        static vireo_int16 GetEntry(AELookupTableCode in_code,
                                    const Support::SqlTypeMetadata& in_left,
                                    const Support::SqlTypeMetadata& in_right);

        // The next larger signed type of an unsigned integer type (BIGINT
        // to DECIMAL); any other type as it is.
        static vireo_int16 WidenUnsigned(vireo_int16 in_type);

        // AE_LTC_BOOLEAN has no operator: SEInvalidArgumentException.
        static SEOperatorID LUTCodeToOperatorID(AELookupTableCode in_code);

        // "binary plus" ... "intersect".
        static Support::vireo_wstring GetStringForLUTCode(AELookupTableCode in_code);
    };
}
}

#endif
