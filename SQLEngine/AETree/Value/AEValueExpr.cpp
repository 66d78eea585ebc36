/*
 * Supplies the common ground of value expressions: type metadata, column metadata and default
 * answers to questions about a column. The name and property getters read m_colMetadata directly
 * instead of calling GetColumnMetadata, so a subclass that overrides GetColumnMetadata alone does
 * not change what they report. Type metadata starts out empty and is left to subclasses to fill;
 * asking for it earlier throws. Down-casts refuse by default, and a subclass overrides the one
 * that fits it, as AESimpleCase does.
 */
#include "SQLEngine/AETree/Value/AEValueExpr.h"

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AEBuilder/AEQColumnName.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/ILogger.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const VALUE_EXPR_FILE = "AETree/Value/AEValueExpr";
}

// Every down-cast of the value family refuses here, naming itself.
#define AE_VALUE_REFUSED_DOWN_CAST(in_class, in_name)                                            \
    in_class* AEValueExpr::in_name()                                                             \
    {                                                                                            \
        SE_THROW_INVALID_OPR(#in_name, VALUE_EXPR_FILE);                                             \
    }                                                                                            \
    const in_class* AEValueExpr::in_name() const                                                 \
    {                                                                                            \
        SE_THROW_INVALID_OPR(#in_name, VALUE_EXPR_FILE);                                             \
    }

namespace Vireo
{
namespace SQLEngine
{
    // Column metadata exists from the start, with a null collation, so the getters below can
    // dereference it without a check. Type metadata is left empty.
    AEValueExpr::AEValueExpr() :
        m_colMetadata(new RUR::RURColumnMetadata(SharedPtr<RUR::ICollation>())),
        m_isDynamicParameterExpr(false),
        m_isNullExpr(false),
        m_materializedExpr(nullptr)
    {
    }

    // Type and column metadata are cloned, so typing the copy anew leaves the source alone. An
    // absent type stays absent, whereas column metadata must be present because it is cloned
    // without a check. m_materializedExpr starts as null in the copy instead of being taken over.
    AEValueExpr::AEValueExpr(const AEValueExpr& in_other) :
        AENode(in_other),
        RUR::IColumn(in_other),
        UnsafeSharedObject(in_other),
        m_typeMetadata(in_other.m_typeMetadata.IsNull() ? nullptr : in_other.m_typeMetadata->Clone()),
        m_colMetadata(in_other.m_colMetadata->Clone()),
        m_isDynamicParameterExpr(in_other.m_isDynamicParameterExpr),
        m_isNullExpr(in_other.m_isNullExpr),
        m_materializedExpr(nullptr)
    {
    }

    AEValueExpr::~AEValueExpr()
    {
    }

    bool AEValueExpr::IsValueExpr() const
    {
        return true;
    }

    AEValueExpr* AEValueExpr::GetAsValueExpr()
    {
        return this;
    }

    const AEValueExpr* AEValueExpr::GetAsValueExpr() const
    {
        return this;
    }

    // Nothing to refresh by default. Expressions that derive their type from their parts, such as
    // AESimpleCase and AESubtract, override this to derive it again.
    void AEValueExpr::UpdateMetadata(RURExtDataEngineContext&)
    {
    }

    bool AEValueExpr::IsBinaryValueExpr() const
    {
        return false;
    }

    bool AEValueExpr::IsUnaryValueExpr() const
    {
        return false;
    }

    // Each use defines a const and a non-const overload that throws under the name of the cast.
    // Callers have to check the node type or a method such as IsBinaryValueExpr first; comparing
    // the result with null is no test.
    AE_VALUE_REFUSED_DOWN_CAST(AEBinaryValueExpr, GetAsBinaryValueExpr)
    AE_VALUE_REFUSED_DOWN_CAST(AEUnaryValueExpr, GetAsUnaryValueExpr)

    void AEValueExpr::GetLabel(vireo_wstring& out_label) const
    {
        out_label = m_colMetadata->m_label;
    }

    // Falls back to the plain name when the base name is null; the test is IsNull, not the length.
    // GetBaseTableName applies the same rule to the table name.
    vireo_wstring AEValueExpr::GetBaseName() const
    {
        vireo_wstring name;
        if (m_colMetadata->m_baseName.IsNull())
        {
            GetName(name);
            return name;
        }
        return m_colMetadata->m_baseName;
    }

    void AEValueExpr::GetName(vireo_wstring& out_name) const
    {
        out_name = m_colMetadata->m_name;
    }

    vireo_wstring AEValueExpr::GetBaseTableName() const
    {
        vireo_wstring name;
        if (m_colMetadata->m_baseTableName.IsNull())
        {
            GetTableName(name);
            return name;
        }
        return m_colMetadata->m_baseTableName;
    }

    void AEValueExpr::GetTableName(vireo_wstring& out_tableName) const
    {
        out_tableName = m_colMetadata->m_tableName;
    }

    void AEValueExpr::GetCatalogName(vireo_wstring& out_catalogName) const
    {
        out_catalogName = m_colMetadata->m_catalogName;
    }

    void AEValueExpr::GetSchemaName(vireo_wstring& out_schemaName) const
    {
        out_schemaName = m_colMetadata->m_schemaName;
    }

    RUR::RURUpdatable AEValueExpr::GetUpdatable() const
    {
        return m_colMetadata->m_updatable;
    }

    RUR::RURSearchable AEValueExpr::GetSearchable() const
    {
        return m_colMetadata->m_searchable;
    }

    bool AEValueExpr::IsAutoUnique() const
    {
        return m_colMetadata->m_autoUnique;
    }

    bool AEValueExpr::IsCaseSensitive() const
    {
        return m_colMetadata->m_caseSensitive;
    }

    RUR::RURNullable AEValueExpr::IsNullable() const
    {
        return m_colMetadata->m_nullable;
    }

    bool AEValueExpr::IsUnnamed() const
    {
        return m_colMetadata->m_unnamed;
    }

    bool AEValueExpr::IsSortable() const
    {
        return m_colMetadata->m_sortable;
    }

    RUR::RURCollatingCoercibility AEValueExpr::GetCollatingCoercibility() const
    {
        return m_colMetadata->m_collatingCoercibility;
    }

    SharedPtr<RUR::ICollation> AEValueExpr::GetCollation() const
    {
        return m_colMetadata->m_collation;
    }

    void AEValueExpr::LogColumn(ILogger* in_log) const
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_log, "Vireo::SQLEngine", "AEValueExpr", "LogColumn");
        VIREO_ASSERT(in_log);
        vireo_wstring name;
        GetName(name);
        // The temporary UTF-8 string lives until the end of the full statement, so the c_str
        // pointer stays valid during the call.
        in_log->LogTrace("Vireo::RUR", "RURColumn", "LogColumn", "Column name: %s",
                         ("\tName: " + name.GetAsUTF8()).c_str());
        in_log->LogTrace("Vireo::RUR", "RURColumn", "LogColumn", "Column type: %s",
                         ("\tType: " + GetMetadata()->GetTypeName().GetAsUTF8()).c_str());
    }

    void AEValueExpr::GetQColName(AEQColumnName& out_name) const
    {
        GetName(out_name.m_column);
        GetTableName(out_name.m_table);
        GetSchemaName(out_name.m_schema);
        GetCatalogName(out_name.m_catalog);
    }

    // Tells whether a possibly qualified reference can mean this column. The column name must
    // match; table, schema and catalog count just where the reference gives them. T.C matches a
    // column S.T.C, since the reference names no schema or catalog, while S2.T.C does not. A
    // column without a table name fails T.C, because T is compared with an empty string.
    bool AEValueExpr::MatchName(const AEQColumnName& in_qColName, bool in_caseSensitive,
                                bool in_quotedCaseSensitive) const
    {
        VIREO_ASSERT(in_qColName.m_column.GetLength() > 0);
        AEQColumnName own;
        GetQColName(own);
        if (0 == own.m_column.GetLength())
        {
            return false;
        }
        // Quoting is judged for each part, from the side of the reference. With in_caseSensitive
        // false and in_quotedCaseSensitive true, an unquoted abc matches ABC while a quoted abc
        // does not.
        const auto matches = [&](const vireo_wstring& in_reference, bool in_quoted, const vireo_wstring& in_own) {
            return in_own.IsEqual(in_reference, in_quoted ? in_quotedCaseSensitive : in_caseSensitive);
        };
        if (!matches(in_qColName.m_column, in_qColName.m_isColumnQuoted, own.m_column))
        {
            return false;
        }
        // The three arrays run in parallel, with table, schema and catalog at indexes 0, 1 and 2,
        // so a change of order has to be made in each of them.
        const vireo_wstring* const reference[] = { &in_qColName.m_table, &in_qColName.m_schema, &in_qColName.m_catalog };
        const bool quoted[] = { in_qColName.m_isTableQuoted, in_qColName.m_isSchemaQuoted, in_qColName.m_isCatalogQuoted };
        const vireo_wstring* const mine[] = { &own.m_table, &own.m_schema, &own.m_catalog };
        for (int i = 0; i < 3; ++i)
        {
            if ((0 != reference[i]->GetLength()) && !matches(*reference[i], quoted[i], *mine[i]))
            {
                return false;
            }
        }
        return true;
    }

    // Meant for an expression that is still unnamed: it requires m_unnamed and clears it, so the
    // call cannot simply be repeated. The label follows the name, and any earlier base name is
    // dropped.
    void AEValueExpr::SetName(const vireo_wstring& in_name)
    {
        VIREO_ASSERT(m_colMetadata->m_unnamed);
        m_colMetadata->m_name = in_name;
        m_colMetadata->m_baseName = vireo_wstring();
        m_colMetadata->m_label = in_name;
        m_colMetadata->m_unnamed = false;
    }

    // Sets the flag here and passes it on to each child; an expression without children ends the
    // recursion. Children must be present, since each is dereferenced.
    void AEValueExpr::SetDynamicParameterExpr(bool in_value)
    {
        m_isDynamicParameterExpr = in_value;
        const vireo_uint32 count = GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            AENode* child = GetChild(i);
            // Value lists get a branch of their own, as they are reached through GetAsValueList.
            // In a simple CASE the operand takes the second branch and the clause list the first.
            if (AE_NT_VALUELIST == child->GetNodeType())
            {
                child->GetAsValueList()->SetDynamicParameterExpr(in_value);
            }
            else
            {
                child->GetAsValueExpr()->SetDynamicParameterExpr(in_value);
            }
        }
    }

    // The object stays owned by this node, so the pointer has to be fetched again after anything
    // that types the node anew, such as UpdateMetadata.
    SqlTypeMetadata* AEValueExpr::GetMetadata() const
    {
        if (m_typeMetadata.IsNull())
        {
            SE_THROW_INVALID_OPR("GetMetadata", VALUE_EXPR_FILE);
        }
        return m_typeMetadata.Get();
    }

    RUR::RURColumnMetadata* AEValueExpr::GetColumnMetadata() const
    {
        if (m_colMetadata.IsNull())
        {
            SE_THROW_INVALID_OPR("GetColumnMetadata", VALUE_EXPR_FILE);
        }
        return m_colMetadata.Get();
    }

    AE_VALUE_REFUSED_DOWN_CAST(AEAggrFunction, GetAsAggrFunction)
    AE_VALUE_REFUSED_DOWN_CAST(AEBooleanValueExpr, GetAsBooleanValueExpr)
    AE_VALUE_REFUSED_DOWN_CAST(AEColumn, GetAsColumn)
    AE_VALUE_REFUSED_DOWN_CAST(AECountStarAggrFunction, GetAsCountStarAggrFunction)
    AE_VALUE_REFUSED_DOWN_CAST(AEDefault, GetAsDefault)
    AE_VALUE_REFUSED_DOWN_CAST(AELiteral, GetAsLiteral)
    AE_VALUE_REFUSED_DOWN_CAST(AEIntervalLiteral, GetAsIntervalLiteral)
    AE_VALUE_REFUSED_DOWN_CAST(AEParameter, GetAsParameter)
    AE_VALUE_REFUSED_DOWN_CAST(AEProxyColumn, GetAsProxyColumn)
    AE_VALUE_REFUSED_DOWN_CAST(AESearchedCase, GetAsSearchedCase)
    AE_VALUE_REFUSED_DOWN_CAST(AESearchedWhenClause, GetAsSearchedWhenClause)
    AE_VALUE_REFUSED_DOWN_CAST(AESimpleCase, GetAsSimpleCase)
    AE_VALUE_REFUSED_DOWN_CAST(AESimpleWhenClause, GetAsSimpleWhenClause)
    AE_VALUE_REFUSED_DOWN_CAST(AECustomAggregateFn, GetAsCustomAggregateFn)
    AE_VALUE_REFUSED_DOWN_CAST(AECustomScalarFn, GetAsCustomScalarFn)
    AE_VALUE_REFUSED_DOWN_CAST(AEScalarFn, GetAsScalarFn)
}
}
