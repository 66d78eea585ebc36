#ifndef VIREO_SQLENGINE_AEUTILS_H
#define VIREO_SQLENGINE_AEUTILS_H

#include <vector>

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/Parser/PSParseNodeTypes.h"
#include "SQLEngine/SEDefs.h"
#include "Support/AutoVector.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;
    class RURColumnMetadata;
}

namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class AEColumn;
    class AENode;
    class PSParseNode;
    class RURExtDataEngineContext;
    struct AEQColumnName;
    struct AEQTableName;

    // "'": the quote StripCharFromEnds takes off quoted texts.
    extern const Support::vireo_wstring g_singleQuote;

    // Helpers shared by the algebraic-tree builders, nodes and checks. None
    // keeps state; none changes an out-argument before it raises.
    class AEUtils
    {
    public:
        // An integer, approximate or exact numeric type, or BIT.
        static bool IsTypeNumeric(const Support::SqlTypeMetadata* in_metadata);

        // An integer type is unsigned when both operands are; every other
        // type counts as unsigned.
        static bool IsCoercedTypeUnsigned(vireo_int16 in_type, bool in_isLeftUnsigned,
                                          bool in_isRightUnsigned);

        // The type of higher precedence; in_type1 when neither is ranked
        // (CHAR and the binary types are not).
        static vireo_int16 ComputeTypeUsingPrecedence(vireo_int16 in_type1, vireo_int16 in_type2);

        // The text without one pair of enclosing in_char; a lone in_char
        // becomes empty; anything else is copied.
        static Support::vireo_wstring StripCharFromEnds(const Support::vireo_wstring& in_text,
                                                        const Support::vireo_wstring& in_char);

        // The first node of a pre-order walk from in_root (itself first) of
        // data type in_type and, for an identifier, text in_name exactly.
        static PSParseNode* FindNextParseNodeOfType(PSParseNode* in_root, PSDataType in_type,
                                                    const Support::vireo_wstring& in_name);

        // The first node of a pre-order walk from in_root of type in_type.
        static AENode* FindNextAENodeOfType(AENode* in_root, AENodeType in_type);

        // "c.s.t", "c..t", "s.t" or "t" by the parts given.
        static Support::vireo_wstring GetQualifier(const AEQTableName& in_name);

        // A dynamic parameter, negated or not.
        static bool IsDynamicParameter(const AENode& in_node);

        // The destination takes the source's nullability and coercibility
        // and shares its collation.
        static void CopyColMetadata(const RUR::RURColumnMetadata* in_srcMetadata,
                                    RUR::RURColumnMetadata* in_dstMetadata);
        static void CopyColMetadata(const RUR::IColumn* in_column, RUR::RURColumnMetadata* in_dstMetadata);

        // Refuses a catalog or schema qualifier the data source does not
        // support (SQL errors 151, 152), moves a schema into an empty catalog
        // where the source has catalogs but no schemas, and fills in the
        // current catalog when asked.
        static void AdjustCatalogAndSchema(RURExtDataEngineContext* in_context,
                                           Support::vireo_wstring& io_catalog,
                                           Support::vireo_wstring& io_schema, bool in_useCurrentCatalog);

        // The first null entry raises SQL error 111 with "NULL".
        static void CheckNativeParameterForNullMetadata(
            const Support::AutoVector<Support::SqlTypeMetadata>& in_metadata);

        // A copy of each entry appended to out_copy, a null entry as null.
        static void CloneNativeParameterMetadata(const Support::AutoVector<Support::SqlTypeMetadata>& in_metadata,
                                                 Support::AutoVector<Support::SqlTypeMetadata>& out_copy);

        // SQL error 113 with in_operation unless the data source says it is
        // not read-only ("N", any case) and its access mode is not read-only.
        static void CheckReadOnly(RURExtDataEngineContext* in_context,
                                  const Support::vireo_wstring& in_operation);

        // The qualifier, "." when it is not empty, and the column; an empty
        // column (or a null AEColumn) raises SEInvalidArgumentException.
        static Support::vireo_wstring GetQColString(const AEQColumnName& in_name);
        static Support::vireo_wstring GetQColString(const AEColumn* in_column);

        static SEComparisonType TranslatePTComparisonType(PSNonTerminalType in_type);
        static SEQuantifierType TranslatePTQuantifierFlag(PSFlagValue in_flag);

        // The quantifier child in_index of in_parent: none is ALL.
        static SESetQuantifier GetSetQuantifier(PSParseNode* in_parent, vireo_uint32 in_index);

        // Catalog, schema, table and column of a column-reference node.
        static void GetColumnNames(PSParseNode* in_node, AEQColumnName& out_name);

        // The first name already in the list raises SQL error 116 with the
        // correlation name when there is one, else 75.
        static void CheckNameUniqueness(bool in_caseSensitive,
                                        const std::vector<Support::vireo_wstring>& in_names,
                                        const Support::vireo_wstring& in_correlationName);
    };
}
}

#endif
