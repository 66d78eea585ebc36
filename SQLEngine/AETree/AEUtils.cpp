/*
 * Collects stateless helpers for building and checking the AETree: type coercion, tree searches,
 * qualified names, metadata copies and translation of parse tree values into engine enums. Names
 * run through several of them: GetColumnNames reads the parts from a parse node,
 * AdjustCatalogAndSchema fits a catalog and schema to what the data source supports, and
 * GetQColString joins the parts into text. Bad SQL or a refused operation is reported as
 * SESqlErrorException, while an unexpected enum value or node shape raises an invalid argument or
 * invalid parse tree exception.
 */
#include "SQLEngine/AETree/AEUtils.h"

#include <set>

#include <sql.h>
#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AEBuilder/AEQColumnName.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSTreeWalker.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const UTILS_FILE = "AETree/AEUtils";

    // The types by precedence, highest first.
    const vireo_int16 TYPE_PRECEDENCE[] = {
        SQL_TYPE_TIMESTAMP,
        SQL_TIMESTAMP,
        SQL_TYPE_DATE,
        SQL_DATE,
        SQL_TYPE_TIME,
        SQL_TIME,
        SQL_INTERVAL_DAY_TO_SECOND,
        SQL_INTERVAL_HOUR_TO_SECOND,
        SQL_INTERVAL_DAY_TO_MINUTE,
        SQL_INTERVAL_MINUTE_TO_SECOND,
        SQL_INTERVAL_DAY_TO_HOUR,
        SQL_INTERVAL_HOUR_TO_MINUTE,
        SQL_INTERVAL_YEAR_TO_MONTH,
        SQL_INTERVAL_SECOND,
        SQL_INTERVAL_DAY,
        SQL_INTERVAL_HOUR,
        SQL_INTERVAL_MINUTE,
        SQL_INTERVAL_MONTH,
        SQL_INTERVAL_YEAR,
        SQL_WLONGVARCHAR,
        SQL_LONGVARCHAR,
        SQL_GUID,
        SQL_NUMERIC,
        SQL_DECIMAL,
        SQL_DOUBLE,
        SQL_FLOAT,
        SQL_REAL,
        SQL_BIGINT,
        SQL_INTEGER,
        SQL_SMALLINT,
        SQL_TINYINT,
        SQL_BIT,
        SQL_WVARCHAR,
        SQL_WCHAR,
        SQL_VARCHAR,
    };

    // The access mode of a connection in read-only mode.
    const vireo_uint32 ACCESS_MODE_READ_ONLY = 1;

    // The property must be present in the context. The result is a reference to the attribute's
    // own text, not a copy.
    const vireo_wstring& PropertyText(RURExtDataEngineContext& in_context, Vireo::RUR::RURConnPropertyKey in_key)
    {
        AttributeData* value = in_context.GetProperty(in_key);
        VIREO_ASSERT(value);
        return value->GetWStringValue();
    }

    bool CatalogsSupported(RURExtDataEngineContext& in_context)
    {
        return vireo_wstring(L"Y") == PropertyText(in_context, Vireo::RUR::RUR_CONN_CATALOG_NAME);
    }

    [[noreturn]] void ThrowNameError(SESqlErrorType in_error, const vireo_wstring* in_first,
                                     const vireo_wstring& in_second)
    {
        // The parameter order matters to the message: the optional name comes first, the required
        // one last. The count given to the builder matches the number added.
        LocalizableStringVecBuilder params((nullptr == in_first) ? 1 : 2);
        if (nullptr != in_first)
        {
            params.AddParameter(*in_first);
        }
        params.AddParameter(in_second);
        SETHROW(SESqlErrorException(in_error, std::move(params.GetParameters())));
    }

    // The text of an identifier child, else empty.
    vireo_wstring IdentifierText(PSParseNode* in_node)
    {
        // A part left out of a name is not an identifier node, so callers can test for it with
        // IsEmpty.
        return (PS_DT_IDENTIFIER == in_node->GetDataType()) ? in_node->ToString() : vireo_wstring(L"");
    }
}

namespace Vireo
{
namespace SQLEngine
{
    const vireo_wstring g_singleQuote(L"'");

    bool AEUtils::IsTypeNumeric(const SqlTypeMetadata* in_metadata)
    {
        VIREO_ASSERT(in_metadata);
        // SQL_BIT counts as numeric here, although it is tested apart from the integer types.
        return in_metadata->IsIntegerType() || in_metadata->IsApproximateNumericType() ||
               in_metadata->IsExactNumericType() || (SQL_BIT == in_metadata->GetSqlType());
    }

    bool AEUtils::IsCoercedTypeUnsigned(vireo_int16 in_type, bool in_isLeftUnsigned, bool in_isRightUnsigned)
    {
        if (SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->IsIntegerType(in_type))
        {
            // One signed operand makes an integer result signed, since an unsigned type could not
            // hold its negative values. For types that are not integers the operands' signs are
            // ignored and the answer is true.
            return in_isLeftUnsigned && in_isRightUnsigned;
        }
        return true;
    }

    vireo_int16 AEUtils::ComputeTypeUsingPrecedence(vireo_int16 in_type1, vireo_int16 in_type2)
    {
        // The first table entry equal to either argument wins, so argument order does not matter
        // once one of them is listed. SQL_VARCHAR with SQL_INTEGER gives SQL_INTEGER, and
        // SQL_DOUBLE with SQL_DECIMAL gives SQL_DECIMAL.
        for (vireo_int16 type : TYPE_PRECEDENCE)
        {
            if ((type == in_type1) || (type == in_type2))
            {
                return type;
            }
        }
        // Neither type is in the table, as with two binary types; the first argument is then the
        // result, even if the two differ.
        return in_type1;
    }

    // Removes one character from both ends or from neither. With a double quote as in_char, "ab"
    // in quotes has length 4 and becomes Substr(1, 2), which is ab, while a text with only the
    // opening quote comes back unchanged. in_char must be a single character, because it is
    // compared with substrings of length 1.
    vireo_wstring AEUtils::StripCharFromEnds(const vireo_wstring& in_text, const vireo_wstring& in_char)
    {
        const vireo_int32 length = in_text.GetLength();
        if ((0 == length) || (in_text.Substr(0, 1) != in_char))
        {
            return in_text;
        }
        // A lone quote is both first and last character. Without this case the length passed to
        // Substr below would be 1 - 2 = -1.
        if (1 == length)
        {
            return vireo_wstring(L"");
        }
        if (in_text.Substr(length - 1, 1) == in_char)
        {
            return in_text.Substr(1, length - 2);
        }
        return in_text;
    }

    PSParseNode* AEUtils::FindNextParseNodeOfType(PSParseNode* in_root, PSDataType in_type,
                                                  const vireo_wstring& in_name)
    {
        PSTreeWalker walker(in_root);
        while (walker.HasMore())
        {
            PSParseNode* node = walker.GetNext();
            // The name is compared only when identifiers are sought; for other types in_name is
            // ignored and the first node of the type matches.
            if ((in_type == node->GetDataType()) &&
                ((PS_DT_IDENTIFIER != in_type) || (in_name == node->ToString())))
            {
                return node;
            }
        }
        return nullptr;
    }

    AENode* AEUtils::FindNextAENodeOfType(AENode* in_root, AENodeType in_type)
    {
        // The walk begins with in_root, so the root itself can be the result. The walker's
        // constructor throws on a null root, whereas a search without a match returns null.
        AETreeWalker walker(in_root);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            if (in_type == node->GetNodeType())
            {
                return node;
            }
        }
        return nullptr;
    }

    // Joins catalog, schema and table with dots, leaving out leading parts that are empty. Catalog
    // C, schema S and table T give "C.S.T"; schema and table alone give "S.T".
    vireo_wstring AEUtils::GetQualifier(const AEQTableName& in_name)
    {
        vireo_wstring result(L"");
        if (!in_name.m_catalog.IsEmpty())
        {
            result += in_name.m_catalog;
            result += vireo_wstring(L".");
        }
        if (!in_name.m_schema.IsEmpty())
        {
            result += in_name.m_schema;
            result += vireo_wstring(L".");
        }
        else if (!result.IsEmpty())
        {
            // A catalog without a schema keeps the schema's place empty, as in "C..T". With a
            // single dot the catalog would read as a schema.
            result += vireo_wstring(L".");
        }
        if (!in_name.m_table.IsEmpty())
        {
            result += in_name.m_table;
        }
        return result;
    }

    bool AEUtils::IsDynamicParameter(const AENode& in_node)
    {
        switch (in_node.GetNodeType())
        {
            case AE_NT_VX_PARAMETER:
                return true;
            case AE_NT_VX_NEGATE:
                // Looks through one negation only: -? counts as a parameter, but a negation of a
                // negation does not.
                return AE_NT_VX_PARAMETER == in_node.GetChild(0)->GetNodeType();
            default:
                return false;
        }
    }

    void AEUtils::CopyColMetadata(const RUR::RURColumnMetadata* in_srcMetadata,
                                  RUR::RURColumnMetadata* in_dstMetadata)
    {
        VIREO_ASSERT(in_srcMetadata);
        VIREO_ASSERT(in_dstMetadata);
        if (in_srcMetadata == in_dstMetadata)
        {
            return;
        }
        // Only nullability and the two collation fields are carried over; everything else in the
        // destination keeps its value.
        in_dstMetadata->m_nullable = in_srcMetadata->m_nullable;
        in_dstMetadata->m_collatingCoercibility = in_srcMetadata->m_collatingCoercibility;
        in_dstMetadata->m_collation = in_srcMetadata->m_collation;
    }

    void AEUtils::CopyColMetadata(const RUR::IColumn* in_column, RUR::RURColumnMetadata* in_dstMetadata)
    {
        VIREO_ASSERT(in_column);
        VIREO_ASSERT(in_dstMetadata);
        // Sets the same three fields as the overload above, with the collation taken from the
        // column's own metadata and the rest from its accessors.
        in_dstMetadata->m_nullable = in_column->IsNullable();
        in_dstMetadata->m_collatingCoercibility = in_column->GetCollatingCoercibility();
        in_dstMetadata->m_collation = in_column->GetColumnMetadata()->m_collation;
    }

    // Changes the two names in place to suit the data source, or throws if it cannot hold them.
    // The checks run in order: a catalog where none is supported, then a schema where the schema
    // term is empty, and last the default for a missing catalog.
    void AEUtils::AdjustCatalogAndSchema(RURExtDataEngineContext* in_context, vireo_wstring& io_catalog,
                                         vireo_wstring& io_schema, bool in_useCurrentCatalog)
    {
        VIREO_ASSERT(in_context);
        const bool catalogs = CatalogsSupported(*in_context);
        if (!io_catalog.IsEmpty() && !catalogs)
        {
            SETHROW(SESqlErrorException(SE_ERR_CATALOG_NOT_SUPPORTED));
        }
        if (!io_schema.IsEmpty() && PropertyText(*in_context, RUR::RUR_CONN_SCHEMA_TERM).IsEmpty())
        {
            // An empty schema term is taken to mean that the source has no schemas. The qualifier
            // can then only be a catalog, which requires catalog support and a catalog part that
            // is still free.
            if (!catalogs || !io_catalog.IsEmpty())
            {
                SETHROW(SESqlErrorException(SE_ERR_SCHEMA_NOT_SUPPORTED));
            }
            // A single qualifier arrives as the schema. For "Sales.Orders", schema "Sales" with an
            // empty catalog becomes catalog "Sales" with an empty schema, and no default catalog
            // is needed any more.
            io_catalog = io_schema;
            io_schema = vireo_wstring(L"");
            return;
        }
        if (in_useCurrentCatalog && io_catalog.IsEmpty() && catalogs)
        {
            AttributeData* attribute = in_context->GetProperty(RUR::RUR_CONN_CURRENT_CATALOG);
            VIREO_ASSERT(attribute);
            // With no current catalog set, io_catalog stays empty and this is not an error.
            if (!attribute->GetWStringValue().IsEmpty())
            {
                io_catalog = attribute->GetWStringValue();
            }
        }
    }

    void AEUtils::CheckNativeParameterForNullMetadata(const AutoVector<SqlTypeMetadata>& in_metadata)
    {
        for (const SqlTypeMetadata* metadata : in_metadata)
        {
            if (nullptr == metadata)
            {
                // The message takes the offending type as its parameter, and a missing entry has
                // no type to name, so the word NULL stands in its place.
                LocalizableStringVecBuilder params(1);
                params.AddParameter("NULL", VIREO_NTS, ENC_UTF8);
                SETHROW(SESqlErrorException(SE_ERR_INVALID_SQL_TYPE_SPECIFIED, std::move(params.GetParameters())));
            }
        }
    }

    void AEUtils::CloneNativeParameterMetadata(const AutoVector<SqlTypeMetadata>& in_metadata,
                                               AutoVector<SqlTypeMetadata>& out_copy)
    {
        // The copies are appended after whatever out_copy already holds. Reserving first spares
        // reallocation inside the loop.
        out_copy.reserve(out_copy.size() + in_metadata.size());
        for (const SqlTypeMetadata* type : in_metadata)
        {
            // Null entries are copied as null, so each copy keeps its position relative to the
            // others.
            AutoPtr<SqlTypeMetadata> copy((nullptr == type) ? nullptr : type->Clone());
            out_copy.push_back(copy.Get());
            // Ownership is given up only after push_back has succeeded. If it throws, the AutoPtr
            // still frees the clone; if this call were missing, the clone would have two owners.
            copy.Relinquish();
        }
    }

    void AEUtils::CheckReadOnly(RURExtDataEngineContext* in_context, const vireo_wstring& in_operation)
    {
        VIREO_ASSERT(in_context);
        // Fails closed: only a data source that says "N" may be written.
        const bool writable =
            PropertyText(*in_context, RUR::RUR_CONN_DATA_SOURCE_READ_ONLY)
                .IsEqual(vireo_wstring(L"N"), vireo_wstring::CASE_FOLD_DOTTED_I_AS_I) &&
            (ACCESS_MODE_READ_ONLY != in_context->GetProperty(RUR::RUR_CONN_ACCESS_MODE)->GetUInt32Value());
        // Both conditions must hold: the property says "N", and the connection's access mode is
        // not 1. A writable source opened in read-only mode is therefore refused too, and the
        // error names in_operation.
        if (!writable)
        {
            ThrowNameError(SE_ERR_DRIVER_READ_ONLY, nullptr, in_operation);
        }
    }

    vireo_wstring AEUtils::GetQColString(const AEQColumnName& in_name)
    {
        if (in_name.m_column.IsEmpty())
        {
            SE_THROW_INVALID_ARG(UTILS_FILE);
        }
        // The column name is passed as a table name, so only its catalog, schema and table are
        // used here. T and X give "T.X"; with an empty qualifier the result is just "X", without a
        // leading dot.
        vireo_wstring result = GetQualifier(in_name);
        if (!result.IsEmpty())
        {
            result += vireo_wstring(L".");
        }
        result += in_name.m_column;
        return result;
    }

    vireo_wstring AEUtils::GetQColString(const AEColumn* in_column)
    {
        if (nullptr == in_column)
        {
            SE_THROW_INVALID_ARG(UTILS_FILE);
        }
        AEQColumnName name;
        in_column->GetQColName(name);
        // A column whose qualified name has an empty column part is refused by the other overload.
        return GetQColString(name);
    }

    SEComparisonType AEUtils::TranslatePTComparisonType(PSNonTerminalType in_type)
    {
        switch (in_type)
        {
            case PS_NT_EQUALS_OP:
                return SE_COMP_EQ;
            case PS_NT_NOT_EQUALS_OP:
                return SE_COMP_NE;
            case PS_NT_GREATER_THAN_OP:
                return SE_COMP_GT;
            case PS_NT_GREATER_THAN_OR_EQUALS_OP:
                return SE_COMP_GE;
            case PS_NT_LESS_THAN_OP:
                return SE_COMP_LT;
            case PS_NT_LESS_THAN_OR_EQUALS_OP:
                return SE_COMP_LE;
            default:
                // Any other parse node type is a caller's mistake, so there is no default operator
                // to fall back on.
                SE_THROW_INVALID_ARG(UTILS_FILE);
        }
    }

    SEQuantifierType AEUtils::TranslatePTQuantifierFlag(PSFlagValue in_flag)
    {
        switch (in_flag)
        {
            case PS_FLAG_ALL:
                return SE_QUANTIFIER_ALL;
            case PS_FLAG_ANY:
                return SE_QUANTIFIER_ANY;
            default:
                SE_THROW_INVALID_ARG(UTILS_FILE);
        }
    }

    SESetQuantifier AEUtils::GetSetQuantifier(PSParseNode* in_parent, vireo_uint32 in_index)
    {
        VIREO_ASSERT(in_parent);
        VIREO_ASSERT(1 < in_parent->GetChildCount());
        PSParseNode* child = in_parent->GetChild(in_index);
        // A null node means that no quantifier was written, which is treated the same as an
        // explicit ALL.
        if (PS_DT_NULL == child->GetDataType())
        {
            return SE_SET_QUANTIFIER_ALL;
        }
        VIREO_ASSERT(PS_DT_FLAG == child->GetDataType());
        switch (child->GetFlagValue())
        {
            case PS_FLAG_DISTINCT:
                return SE_SET_QUANTIFIER_DISTINCT;
            case PS_FLAG_ALL:
                return SE_SET_QUANTIFIER_ALL;
            default:
                SE_THROW_INVALID_PT(UTILS_FILE);
        }
    }

    // Expects exactly four children in the order catalog, schema, table, column, where absent
    // parts are nodes of another type and not missing children.
    void AEUtils::GetColumnNames(PSParseNode* in_node, AEQColumnName& out_name)
    {
        VIREO_ASSERT(in_node);
        if (4 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(UTILS_FILE);
        }
        AEQColumnName name;
        name.m_catalog = IdentifierText(in_node->GetChild(0));
        name.m_schema = IdentifierText(in_node->GetChild(1));
        name.m_table = IdentifierText(in_node->GetChild(2));
        PSParseNode* column = in_node->GetChild(3);
        if (PS_DT_IDENTIFIER == column->GetDataType())
        {
            name.m_column = column->ToString();
        }
        else if ((PS_DT_FLAG == column->GetDataType()) && !name.m_table.IsEmpty())
        {
            // A flag in the column position stands for all columns, but only behind a table: T.*
            // yields table "T" and column "*". Without a table the column is left empty.
            name.m_column = vireo_wstring(L"*");
        }
        else
        {
            name.m_column = vireo_wstring(L"");
        }
        // The result is written only once every child has been read, so an exception above leaves
        // out_name as it was.
        out_name.m_catalog = name.m_catalog;
        out_name.m_schema = name.m_schema;
        out_name.m_table = name.m_table;
        out_name.m_column = name.m_column;
    }

    // Throws on the first name that repeats an earlier one. The correlation name only selects
    // which error is raised and is its first parameter.
    void AEUtils::CheckNameUniqueness(bool in_caseSensitive, const std::vector<vireo_wstring>& in_names,
                                      const vireo_wstring& in_correlationName)
    {
        struct NameOrder
        {
            // The set keeps its own copy of the comparator, so the case rule has to travel inside
            // it as a member.
            bool m_caseSensitive;
            bool operator()(const vireo_wstring& in_left, const vireo_wstring& in_right) const
            {
                return m_caseSensitive ? (in_left < in_right) : (in_left.Compare(in_right, false) < 0);
            }
        };
        std::set<vireo_wstring, NameOrder> seen(NameOrder{ in_caseSensitive });
        for (const vireo_wstring& name : in_names)
        {
            // The set treats two names as equal when neither sorts before the other. Given "Id"
            // and "ID", the second insert fails if case is ignored, and the error names "ID"; if
            // case matters, both are kept.
            if (seen.insert(name).second)
            {
                continue;
            }
            if (!in_correlationName.IsEmpty())
            {
                ThrowNameError(SE_ERR_COR_SPEC_NON_UNIQUE_COLUMNS, &in_correlationName, name);
            }
            ThrowNameError(SE_ERR_NON_UNIQUE_COL_REF, nullptr, name);
        }
    }
}
}
