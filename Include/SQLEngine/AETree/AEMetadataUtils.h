#ifndef VIREO_SQLENGINE_AEMETADATAUTILS_H
#define VIREO_SQLENGINE_AEMETADATAUTILS_H

#include <vector>

#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SESqlErrorType.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;
    class RURColumnMetadata;
    class RURResultSetColumns;
}

namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class AERelationalExpr;
    class AEValueExpr;
    class ICoercionHandler;

    // The metadata of results from the metadata of operands: precision and
    // scale of arithmetic and set operations, the common type two operands
    // are compared in, the types of set-operation columns, and the merged
    // column attributes of any binary operation. Keeps no state; a failure
    // leaves the caller's metadata as it was.
    class AEMetadataUtils
    {
    public:
        typedef Support::AutoPtr<Support::SqlTypeMetadata> TypePtr;

        // A character type (not a LOB) of an encoding whose characters may
        // take several code units states the octet length its length in
        // characters needs at the widest, so that every holder of its values
        // has room for them; any other type is left as it is.
        static void StateCharacterRoom(Support::SqlTypeMetadata& io_type);

        // Exact-numeric results, at most 134 digits and scale 37. Another
        // operation raises SEInvalidArgumentException.
        static vireo_int16 CalcPrecision(SEOperatorID in_operation, vireo_int16 in_leftPrecision,
                                         vireo_int16 in_rightPrecision, vireo_int16 in_leftScale,
                                         vireo_int16 in_rightScale);
        static vireo_int16 CalcScale(SEOperatorID in_operation, vireo_int16 in_leftPrecision,
                                     vireo_int16 in_rightPrecision, vireo_int16 in_leftScale,
                                     vireo_int16 in_rightScale);

        // The larger of the two, limited (to 134, to the precision) for an
        // exact numeric type.
        static vireo_int16 CalcComparePrecision(vireo_int16 in_type, vireo_int16 in_leftPrecision,
                                                vireo_int16 in_rightPrecision);
        static vireo_int16 CalcCompareScale(vireo_int16 in_type, vireo_int16 in_precision,
                                            vireo_int16 in_leftScale, vireo_int16 in_rightScale);

        // The type two operands are compared in. A character-string literal
        // against another operand takes that operand's type; otherwise the
        // comparison table decides. A binary operand raises SQL error 19.
        static TypePtr CoerceComparisonType(const Support::SqlTypeMetadata& in_left,
                                            const Support::SqlTypeMetadata& in_right,
                                            bool in_isLeftCharLiteral, bool in_isRightCharLiteral);
        static TypePtr CoerceComparisonType(AEValueExpr& in_left, AEValueExpr& in_right);

        // An exact, approximate or integer numeric type, as a number literal
        // has: the types whose comparisons follow their markers' bound types.
        static bool IsNumberType(const Support::SqlTypeMetadata& in_type);

        // The type of a set-operation column; null when the pair has none.
        static TypePtr CoerceTypeMetadataSetOp(const Support::SqlTypeMetadata& in_left,
                                               const Support::SqlTypeMetadata& in_right,
                                               AELookupTableCode in_setOpLookupCode);

        // The data engine's answer for a set operation's column type, or null.
        static TypePtr CoerceTypeMetadataSetOpRUR(ICoercionHandler& in_handler,
                                                  const Support::SqlTypeMetadata& in_left,
                                                  const Support::SqlTypeMetadata& in_right,
                                                  SEOperatorID in_setOprID);

        // The data engine's adjustment of a set operation's column attributes.
        static void CoerceColumnMetadataSetOpRUR(ICoercionHandler& in_handler,
                                                 const RUR::RURColumnMetadata& in_left,
                                                 const RUR::RURColumnMetadata& in_right,
                                                 RUR::RURColumnMetadata& io_result, SEOperatorID in_setOprID);

        // Merges nullability, searchability, updatability, case sensitivity,
        // auto-uniqueness and the collation into io_result (which may be one
        // of the operands). The type and sign are not read.
        static void CoerceColumnMetadata(SEOperatorID in_operation, vireo_int16 in_type, bool in_isSigned,
                                         const RUR::RURColumnMetadata& in_left,
                                         const RUR::RURColumnMetadata& in_right,
                                         RUR::RURColumnMetadata& io_result);

        // The result's collation and coercibility; a conflict is SQL error
        // 21 for a comparison, coercibility 3 otherwise. An operand without
        // collation raises SEInvalidArgumentException.
        static void CoerceCollationMetadata(SEOperatorID in_operation, const RUR::RURColumnMetadata& in_left,
                                            const RUR::RURColumnMetadata& in_right,
                                            RUR::RURColumnMetadata& io_result);

        // Folds the types of several columns (CASE branches, UNPIVOT
        // columns) into one; SQL error 46 names the types folded so far.
        static void CoerceMetadataForUnion(ICoercionHandler& in_handler,
                                           const std::vector<RUR::IColumn*>& in_resultSetColumn,
                                           TypePtr& out_type,
                                           Support::AutoPtr<RUR::RURColumnMetadata>& out_columnMetadata);

        // The result columns of a set operation; a pair without type raises
        // in_error with "table.column" of each side.
        static Support::AutoPtr<RUR::RURResultSetColumns> GetMetadataColsForSetOperation(
            ICoercionHandler& in_handler, AERelationalExpr& in_left, AERelationalExpr& in_right,
            AELookupTableCode in_setOpLookupCode, SESqlErrorType in_error);
    };
}
}

#endif
